// End-to-end: ZEZIRERA on a real terminal inside a private tmux server,
// keyed as a user would: a list of three rows saved and printed over the
// form; a delivery note made from two lists, on which docdesk opens.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "archives/numtext.h"
#include "archives/record.h"
#include "programs/ZEZIRERA/tests/pallet_fixture.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_steps.h"
#include "testsupport/tmux_walk.h"

namespace qira::zezirera {
namespace {

namespace fs = std::filesystem;
using testing::PalletFolder;
using testsupport::TmuxSession;
using namespace std::chrono_literals;

class ZezireraTmux : public testsupport::ProgramWalk {
public:
    ZezireraTmux() : ProgramWalk("ZEZIRERA") {}

    // ZEZIRERA on `folder`, on the system's PATH alone; `environment` adds
    // NAME=value settings.
    bool open(const TmuxSession& session, const PalletFolder& folder,
              const std::vector<std::string>& environment = {}) const {
        std::vector<std::string> options{"-e", "PATH=/usr/bin:/bin"};
        for (const std::string& setting : environment) options.insert(options.end(), {"-e", setting});
        return start(session, folder, 130, 50, options);
    }
};

// A field emptied and typed over, then Enter; "=" keeps what it proposes.
void type_field(const TmuxSession& session, const std::string& text) {
    if (text == "=") return session.keys_one_by_one({"Enter"}, 80ms);
    session.keys_one_by_one({"End"}, 20ms);
    for (int i = 0; i < 10; ++i) session.keys_one_by_one({"BSpace"}, 10ms);
    if (!text.empty()) session.type(text);
    session.keys_one_by_one({"Enter"}, 80ms);
}

std::string pdf_text(const fs::path& pdf) {
    return testsupport::run_program({"pdftotext", "-layout", pdf.string(), "-"}, true);
}

// A list of three rows keyed in, saved and printed with F2 as the list over
// the form; the PDF made.
fs::path print_a_list_of_three_rows(const ZezireraTmux& walk, const PalletFolder& folder,
                                    const std::string& session_name,
                                    const std::vector<std::string>& environment = {}) {
    TmuxSession session(session_name);
    EXPECT_TRUE(walk.open(session, folder, environment));
    session.wait_for("Varieta'");
    EXPECT_TRUE(session.pane("#{pane_title}").ends_with(".ZEZIRERA DI PEDANA")) << session.pane("#{pane_title}");
    type_field(session, "");        // a new list
    // Its date typed over the proposed work date, on the DD/MM/YY cells.
    EXPECT_TRUE(testsupport::type_date(session, 6, 2, "050324"));
    type_field(session, "2");       // a local customer: the gross weight is proposed
    session.wait_for("Verdi Sas");
    type_field(session, "");        // not delivered
    type_field(session, "0");       // no consignee
    // Row 1: 10 packages of article 12, calibre AA, gross 250, packaging 1
    // (tare 15 proposed), 1.20 a kilo, the automatic lot.
    for (const char* v : {"12", "2", "10", "250", "1", "="}) type_field(session, v);
    type_field(session, "1.20");
    session.wait_for("282.00");
    session.keys_one_by_one({"F9"}, 100ms);
    session.wait_for("TAR65");
    session.keys_one_by_one({"Enter"}, 80ms);
    for (const char* v : {"12", "2", "5", "120", "0", "5", "1.20", "L2"}) type_field(session, v);
    for (const char* v : {"5", "1", "3", "60", "1", "=", "2", ""}) type_field(session, v);
    session.wait_for("   406 ");  // the net total: 235 + 115 + 56
    session.keys_one_by_one({"F2"}, 100ms);  // saved and printed as the list over the form
    const fs::path pdf = folder.work() / "out" / "LASER.PDF";
    EXPECT_TRUE(testsupport::wait_for_file(pdf)) << session.screen();
    session.wait_for("Cliente:");
    session.keys({"Escape"});
    session.wait_for_exit_to_main_menu();
    return pdf;
}

TEST_F(ZezireraTmux, AListOfThreeRowsIsSavedAndPrintedOverTheForm) {
    PalletFolder folder("zezirera-tmux-list");
    const fs::path pdf = print_a_list_of_three_rows(*this, folder, "zezirera-list");
    EXPECT_EQ(archives::trim(folder.field(archives::Indist_slot, 1, "pallet_list_count")), "1");
    EXPECT_EQ(archives::trim(folder.field(archives::Intdis_slot, 1, "pallet_customer")), "2");
    EXPECT_EQ(folder.field(archives::Intdis_slot, 1, "pallet_date"), "050324");
    EXPECT_EQ(archives::trim(folder.field(archives::Distin_slot, 1, "row_tare_kg")), "15");
    EXPECT_EQ(archives::trim(folder.field(archives::Distin_slot, 1, "row_lot")), "TAR65");
    EXPECT_EQ(archives::trim(folder.field(archives::Distin_slot, 3, "row_tare_kg")), "4");
    const std::string info = testsupport::run_program({"pdfinfo", pdf.string()}, true);
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    const std::string text = pdf_text(pdf);
    EXPECT_NE(text.find("MODULO DISTINTA"), std::string::npos) << text;  // the firm's own form comes first
    EXPECT_NE(text.find("ARANCE TAROCCO"), std::string::npos) << text;
    EXPECT_NE(text.find("LIMONI FEMMINELLO"), std::string::npos) << text;
    EXPECT_NE(text.find("TAR65"), std::string::npos) << text;
    EXPECT_NE(text.find("ZEZIRERA"), std::string::npos) << text;
}

// On a fresh install the folder holds neither the soft font nor the form:
// the print takes the suite's own, and copies nothing into the folder.
TEST_F(ZezireraTmux, FormPrintOnAFreshInstallUsesTheSuitesForm) {
    PalletFolder folder("zezirera-tmux-fresh");
    fs::remove(folder.work() / "fon612.prn");
    fs::remove(folder.work() / "ZEZIRERA.PDF");
    const fs::path pdf = print_a_list_of_three_rows(*this, folder, "zezirera-fresh");
    const std::string text = pdf_text(pdf);
    for (const char* expected : {"Destinatario", "Pedana n.", "Varieta' / descrizione", "Lotto", "Colli", "Netto Kg",
                                 "ARANCE TAROCCO", "TAR65", "ZEZIRERA", "406"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_FALSE(fs::exists(folder.work() / "ZEZIRERA.PDF"));
    EXPECT_FALSE(fs::exists(folder.work() / "fon612.prn"));
}

TEST_F(ZezireraTmux, TwoListsBecomeOneDeliveryNoteThatDocdeskOpens) {
    ASSERT_TRUE(fs::exists(fs::path(QIRA_BIN_DIR) / "docdesk"));
    PalletFolder folder("zezirera-tmux-note");
    folder.list(1, 1, "050324", 0, {{"12", "2", 10, "250", "15", 1.2F, "L1"}});
    folder.list(2, 1, "050324", 3, {{"12", "2", 10, "110", "10", 1.2F, "L1"}});
    folder.list(3, 1, "040324", 0, {{"12", "2", 1, "50", "0", 1.2F, "L1"}});
    folder.list(4, 2, "050324", 0, {{"5", "1", 1, "50", "0", 2, ""}});
    TmuxSession session("zezirera-note");
    ASSERT_TRUE(open(session, folder));
    session.wait_for("Varieta'");
    session.keys_one_by_one({"F2"}, 150ms);
    session.wait_for("GENERAZIONE DDT");
    session.wait_for("DDT n.:     6 / B");
    type_field(session, "=");  // the work date
    type_field(session, "1");
    session.wait_for("Bianchi Srl");
    type_field(session, "=");  // any consignee
    session.keys_one_by_one({"F2"}, 150ms);  // the carrier and the transport texts
    type_field(session, "1");
    session.wait_for("Trasporti Sud");
    for (const char* v : {"=", "=", "=", "=", "=", "S"}) type_field(session, v);
    session.wait_for("ARANCE TAROCCO", {}, 15s);  // docdesk on the new note

    EXPECT_EQ(archives::trim(folder.field(archives::Indfat_slot, 1, "doc_count")), "11");
    EXPECT_EQ(archives::trim(folder.field(archives::Indfat_slot, 1, "last_ddt_no")), "6");
    EXPECT_EQ(archives::trim(folder.field(archives::Indfat_slot, 1, "last_invoice_no")), "30");
    EXPECT_EQ(folder.field(archives::Tipfat_slot, 11, "doc_type"), "DD");
    EXPECT_EQ(archives::trim(folder.field(archives::Intfat_slot, 11, "doc_party")), "1");
    EXPECT_EQ(archives::trim(folder.field(archives::Intfat_slot, 11, "doc_number")), "6");
    EXPECT_EQ(archives::trim(folder.field(archives::Fattur_slot, 1001, "line_qty")), "335");
    EXPECT_EQ(archives::trim(folder.field(archives::Fattur_slot, 1001, "line_article")), "12");
    EXPECT_EQ(archives::trim(folder.field(archives::Fatdor_slot, 1001, "line_packages")), "20");
    EXPECT_EQ(archives::trim(folder.field(archives::Fattur_slot, 1002, "line_article")), "");
    for (long n : {1L, 2L}) EXPECT_EQ(folder.field(archives::Intdis_slot, n, "pallet_delivery_note_made"), "X") << n;
    for (long n : {3L, 4L}) EXPECT_EQ(folder.field(archives::Intdis_slot, n, "pallet_delivery_note_made"), " ") << n;
    EXPECT_EQ(archives::trim(folder.field(archives::Parfatac_slot, 1, "carrier_line1")), "Trasporti Sud");
    EXPECT_EQ(archives::trim(folder.field(archives::Parfatac_slot, 1, "transport_reason")), "VENDITA");
}

// Two terminals enter a new list each, both shown as list 1, and save: the
// second to save is told its number moved and neither list is lost.
TEST_F(ZezireraTmux, TwoTerminalsSavingNewListsTakeDistinctNumbers) {
    PalletFolder folder("zezirera-tmux-two");
    TmuxSession first("zezirera-two-a"), second("zezirera-two-b");
    ASSERT_TRUE(open(first, folder));
    ASSERT_TRUE(open(second, folder));
    for (const TmuxSession* s : {&first, &second}) {
        s->wait_for("Varieta'");
        for (const char* v : {"", "=", s == &first ? "1" : "3", "", "0", "12", "2", "1", "10", "0", "=", "1"})
            type_field(*s, v);
        s->wait_for(" 1\u2502  12 ARANCE TAROCCO");
    }
    for (const TmuxSession* s : {&first, &second}) {
        type_field(*s, "=");  // the lot
        s->keys_one_by_one({"F3"}, 150ms);  // saved and printed as a voucher
    }
    second.wait_for("registrata con il numero 2");
    second.keys({"Enter"});
    for (const TmuxSession* s : {&first, &second}) {
        s->wait_for("Cliente:");
        s->keys({"Escape"});
        s->wait_for_exit_to_main_menu();
    }
    EXPECT_EQ(archives::trim(folder.field(archives::Indist_slot, 1, "pallet_list_count")), "2");
    EXPECT_EQ(archives::trim(folder.field(archives::Intdis_slot, 1, "pallet_customer")), "1");
    EXPECT_EQ(archives::trim(folder.field(archives::Intdis_slot, 2, "pallet_customer")), "3");
}

// F3 and F4 at the list number: a new calibre and new packaging types, a
// weight typed with the decimal comma stored as meant; calibre 1 stays
// blank whatever is typed.
TEST_F(ZezireraTmux, CalibreAndPackagingTablesGrowBySaving) {
    PalletFolder folder("zezirera-tmux-tables");
    TmuxSession session("zezirera-tables");
    ASSERT_TRUE(open(session, folder));
    session.wait_for("Varieta'");
    session.keys_one_by_one({"F3"}, 150ms);
    session.wait_for("Descrizione calibro");
    for (const char* v : {"0", "BB", "1", "XX"}) type_field(session, v);
    session.keys_one_by_one({"Escape"}, 150ms);
    session.wait_for("Cliente:", "Descrizione calibro");
    session.keys_one_by_one({"F4"}, 150ms);
    session.wait_for("Peso Kg");
    // The second weight typed with the decimal comma, as an Italian keyboard gives it.
    for (const char* v : {"0", "BINS", "12.5", "0", "CASSETTA", "1,25"}) type_field(session, v);
    session.keys_one_by_one({"Escape"}, 150ms);
    session.wait_for("Cliente:", "Peso Kg");
    session.keys({"Escape"});
    session.wait_for_exit_to_main_menu();
    EXPECT_EQ(archives::trim(folder.field(archives::Calib_slot, 3, "calibre_name")), "BB");
    EXPECT_EQ(folder.field(archives::Calib_slot, 1, "calibre_name"), "     ");
    EXPECT_EQ(archives::trim(folder.field(archives::Indist_slot, 1, "calibre_count")), "3");
    EXPECT_EQ(archives::trim(folder.field(archives::Imbal_slot, 2, "packaging_name")), "BINS");
    EXPECT_EQ(archives::trim(folder.field(archives::Imbal_slot, 2, "packaging_weight_kg")), "12.5");
    archives::Imbal crate;
    folder.read(archives::Imbal_slot, 3, crate, archives::L_59);
    EXPECT_EQ(archives::trim(crate.packaging_name), "CASSETTA");
    EXPECT_EQ(archives::trim(crate.packaging_weight_kg.text), "1.25");
    EXPECT_FLOAT_EQ(crate.packaging_weight_kg.value, 1.25f);
    EXPECT_EQ(archives::trim(folder.field(archives::Indist_slot, 1, "packaging_count")), "3");
    EXPECT_EQ(archives::trim(folder.field(archives::Indist_slot, 1, "pallet_list_count")), "0");
}

// The marks of a date come off only for the list's customer, after a
// question; the counter cannot go below the last list; a delivered list is
// said before it is deleted.
TEST_F(ZezireraTmux, MarksCounterAndDeletionAskFirst) {
    PalletFolder folder("zezirera-tmux-marks");
    folder.list(1, 1, "050324", 0, {{"12", "2", 1, "10", "0", 1, ""}}, "X");
    folder.list(2, 2, "050324", 0, {{"12", "2", 1, "10", "0", 1, ""}}, "X");
    TmuxSession session("zezirera-marks");
    ASSERT_TRUE(open(session, folder));
    session.wait_for("Varieta'");
    for (const char* v : {"1", "=", "="}) type_field(session, v);
    session.wait_for("Bianchi Srl");
    session.keys_one_by_one({"F2"}, 150ms);
    session.wait_for("Togli le X alle Distinte della Data:");
    type_field(session, "=");
    session.wait_for("procedo [S/N]:");
    type_field(session, "S");
    session.wait_for("Distinte riaperte: 1");
    session.keys({"Enter"});
    session.wait_for("Cliente:", "Distinte riaperte");
    EXPECT_EQ(folder.field(archives::Intdis_slot, 1, "pallet_delivery_note_made"), " ");
    EXPECT_EQ(folder.field(archives::Intdis_slot, 2, "pallet_delivery_note_made"), "X");

    session.keys_one_by_one({"F1"}, 150ms);
    type_field(session, "1");
    session.wait_for("Non si puo' scendere sotto");
    session.keys({"Enter"});
    EXPECT_EQ(archives::trim(folder.field(archives::Indist_slot, 1, "pallet_list_count")), "2");

    type_field(session, "2");
    session.wait_for("Verdi Sas");
    session.keys_one_by_one({"F5"}, 150ms);
    session.wait_for("DDT gia' emesso!");
    type_field(session, "S");
    session.wait_for("Cliente:", "Sei sicuro");
    session.keys({"Escape"});
    session.wait_for_exit_to_main_menu();
    EXPECT_EQ(archives::trim(folder.field(archives::Intdis_slot, 2, "pallet_customer")), "");
    EXPECT_EQ(archives::trim(folder.field(archives::Indist_slot, 1, "pallet_list_count")), "2");
}

}  // namespace
}  // namespace qira::zezirera
