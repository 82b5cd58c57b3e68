// End-to-end: docreport on a real terminal inside a private tmux server,
// keyed as a user would. The summary of March equals the totals docdesk's
// own computation gives for its documents; the main menu's exchange-file
// request writes RICEZFT.TXT and FILCONAD.TXT into the chain's folder and
// is cleared; the list opened as a spreadsheet keeps its accents; the
// clean-up asks first.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "archives/record.h"
#include "documents/document_headers.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "programs/docreport/exchange_files.h"
#include "programs/docreport/job_cards.h"
#include "programs/docreport/tests/report_fixture.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_walk.h"
#include "testsupport/work_folder.h"

namespace qira::docreport {
namespace {

namespace fs = std::filesystem;
using testing::ReportFolder;
using testsupport::TmuxSession;
using namespace std::chrono_literals;

struct Session {
    Session(ReportFolder& folder, const std::string& name) : tmux("docreport-" + name, name) {
        folder.archive().close_all();
        tools = folder.root() / "tools";
        fs::create_directories(tools);
        // The viewer and the spreadsheet program: each keeps what it was given.
        testsupport::write_file(tools / "xdg-open", "#!/bin/sh\ncp \"$1\" \"VIEWED.$(echo \"$1\" | sed 's/.*\\.//')\"\n");
        ::chmod((tools / "xdg-open").c_str(), 0755);
    }
    // A field's text replaced by `text`, then Enter; an empty text keeps
    // what the field proposes.
    void field(const std::string& text, int width = 6) const {
        if (!text.empty()) {
            std::vector<std::string> keys(static_cast<size_t>(width), "BSpace");
            tmux.keys_one_by_one(keys, 20ms);
            tmux.type(text);
        }
        tmux.keys_one_by_one({"Enter"}, 80ms);
    }
    TmuxSession tmux;
    fs::path tools;
};

// docreport in a session's tmux, its viewer and spreadsheet program those of
// the session's tools.
class DocreportTmux : public testsupport::ProgramWalk {
protected:
    DocreportTmux() : ProgramWalk("docreport") {}

    bool open(const Session& s, const ReportFolder& folder) const {
        return start(s.tmux, folder, 130, 50,
                     {"-e", "QIRA_BIN_DIR=" + s.tools.string(), "-e", "PATH=" + s.tools.string() + ":/usr/bin:/bin"});
    }
};

double docdesk_total(ReportFolder& folder, long n) {
    archives::Archive& a = folder.archive();
    for (int slot : {archives::Intfat_slot, archives::Tipfat_slot, archives::Datfat_slot, archives::Fattur_slot,
                     archives::Fatdor_slot})
        a.O(slot);
    archives::Intfat i;
    archives::Tipfat t;
    archives::Datfat d;
    documents::read_headers(a, n, i, t, d);
    const double total = documents::stored_to_pay(a, n, i, t, d);
    return t.doc_type == "NC" ? -total : total;
}

TEST_F(DocreportTmux, MarchSummaryEqualsTheDocumentsTotals) {
    if (!testsupport::on_path("pdftotext")) GTEST_SKIP() << "poppler is missing";
    ReportFolder folder("docreport-tmux-summary");
    double expected = 0;
    for (long n : {1, 2, 3, 5}) expected += docdesk_total(folder, n);
    Session s(folder, "summary");
    ASSERT_TRUE(open(s, folder));
    s.tmux.wait_for("N\xC2\xB0 Documenti emessi:    6");
    s.field("010324");
    // The date typed over the proposed one shows whole on its placeholders.
    s.tmux.wait_for("[gg/mm/aa]: 01/03/24");
    const std::string from_row = s.tmux.row(4);
    const std::string after = from_row.substr(from_row.find("01/03/24") + 8, 2);
    EXPECT_TRUE(after.empty() || after[0] == ' ' || after == "\xE2\x94") << from_row;
    s.field("");  // to the work date, 31/03/24
    s.field("S", 1);
    s.field("C", 1);
    s.field("0", 5);
    s.field("0", 5);
    s.field("", 5);
    s.field("0", 5);
    s.field("S", 1);
    s.field("T", 1);
    s.field("", 5);
    s.field("N", 1);
    ASSERT_TRUE(testsupport::wait_for_file(folder.work() / "VIEWED.PDF")) << s.tmux.screen();
    const std::string text = testsupport::run_program({"pdftotext", "-layout", (folder.work() / "LASER.PDF").string(), "-"}, true);
    EXPECT_NE(text.find("Resoconto Documenti- dal: 01/03/24 al: 31/03/24"), std::string::npos) << text;
    EXPECT_NE(text.find("Bianchi Srl"), std::string::npos);
    EXPECT_EQ(text.find("Olearia Verdi"), std::string::npos);
    EXPECT_NE(text.find(framework::format_mask("####,###.##", expected)), std::string::npos)
        << framework::format_mask("####,###.##", expected) << "\n" << text;
    std::smatch totals;
    ASSERT_TRUE(std::regex_search(text, totals, std::regex("TOTALI\\.+ +([0-9.,]+) +([0-9.,]+) +([0-9.,]+)"))) << text;
    EXPECT_EQ(totals[3].str(), archives::trim(framework::format_mask("####,###.##", expected)));
    // Back on the selection; ESC hands over to the main menu.
    s.tmux.wait_for("Dalla data");
    s.tmux.keys({"Escape"});
    s.tmux.wait_for_exit_to_main_menu();
}

TEST_F(DocreportTmux, ExchangeRequestWritesTheChainsFilesOnce) {
    ReportFolder folder("docreport-tmux-exchange");
    archives::Qmenu menu;
    menu.return_mode = "3";
    menu.handover_company = "001";
    folder.put(archives::Qmenu_slot, 1, menu, archives::W_90);
    Session s(folder, "exchange");
    ASSERT_TRUE(open(s, folder));
    s.tmux.wait_for("GENERAZIONE FILCONAD");
    s.field("010324");
    s.field("");
    s.field("", 5);  // customer 1, the first proposed
    s.field("S", 1);
    s.tmux.wait_for("Documenti: 2");
    s.tmux.keys({"Enter"});
    s.tmux.wait_for("Dalla data");
    s.tmux.keys({"Escape"});
    s.tmux.wait_for_exit_to_main_menu();

    const fs::path chain = folder.root() / "C" / "1OLV";
    const std::string ricezft = testsupport::read_file(chain / "RICEZFT.TXT");
    const std::string filconad = testsupport::read_file(chain / "FILCONAD.TXT");
    ASSERT_EQ(ricezft.size(), 2u * 251);
    EXPECT_EQ(ricezft.substr(58, 21), "202403050000000008180");
    EXPECT_EQ(filconad.size(), 5u * 130);
    EXPECT_EQ(filconad.substr(0, 7), "0101001");
    EXPECT_EQ(testsupport::read_file(folder.work() / "RICEZFT.TXT"), ricezft);
    EXPECT_EQ(testsupport::read_file(folder.work() / "FILCONAD.TXT"), filconad);
    EXPECT_EQ(archives::trim(folder.field(archives::Qmenu_slot, 1, "return_mode")), "");
    EXPECT_EQ(folder.field(archives::Qmenu_slot, 1, "handover_company"), "001");
}

TEST_F(DocreportTmux, SpreadsheetListKeepsAccentsAndCleanupAsksFirst) {
    if (!fs::exists(fs::path(QIRA_BIN_DIR) / "sheetmaker")) GTEST_SKIP() << "build the sheetmaker target first";
    ReportFolder folder("docreport-tmux-list");
    archives::Party accented;
    accented.party_name = "Caff\x8A Nicol\x85";  // code page 437 e and a with grave accents
    accented.party_town = "Noto";
    folder.put(archives::Party_slot, 1, accented, archives::W_2);
    {
        Session s(folder, "list");
        ASSERT_TRUE(open(s, folder));
        fs::copy(fs::path(QIRA_BIN_DIR) / "sheetmaker", s.tools / "sheetmaker");
        s.tmux.wait_for("Dalla data");
        s.field("010324");
        s.field("");
        s.field("E", 1);
        ASSERT_TRUE(testsupport::wait_for_file(folder.work() / "VIEWED.xml")) << s.tmux.screen();
        s.tmux.wait_for_exit_to_main_menu();
        const std::string sheet = testsupport::read_file(folder.work() / "LISTA.xml");
        EXPECT_NE(sheet.find("Caff\xC3\xA8 Nicol\xC3\xA0"), std::string::npos) << sheet;
        EXPECT_NE(sheet.find("Totale Doc"), std::string::npos);
    }
    archives::Datfat digit;
    digit.doc_reason = "123";
    folder.put(archives::Datfat_slot, 4, digit, archives::W_14);
    for (const char* answer : {"N", "S"}) {
        Session s(folder, std::string("cleanup") + answer);
        ASSERT_TRUE(open(s, folder));
        s.tmux.wait_for("Dalla data");
        s.tmux.keys({"F2"});
        s.tmux.wait_for("PROCEDO [S/N]:");
        s.tmux.keys_one_by_one({"BSpace", answer, "Enter"});
        if (*answer == 'S') {
            s.tmux.wait_for("Codici puliti: 1 documenti, 1 righe");
            s.tmux.keys({"Enter"});
        }
        s.tmux.wait_for_exit_to_main_menu();
        EXPECT_EQ(archives::trim(folder.field(archives::Datfat_slot, 4, "doc_reason")), *answer == 'S' ? "" : "123");
        folder.archive().close_all();
    }
}

}  // namespace
}  // namespace qira::docreport

namespace qira::docreport {
namespace {

// The in/out card counts March's invoices and notes against the goods
// received; a new job card takes number 1 at its save, a second one typed
// with the decimal comma stores its amounts as meant, and a change left
// with ESC is saved only when the user says so.
TEST_F(DocreportTmux, InOutCardAndJobCards) {
    ReportFolder folder("docreport-tmux-cards");
    Session s(folder, "cards");
    ASSERT_TRUE(open(s, folder));
    s.tmux.wait_for("Dalla data");
    s.tmux.keys({"F8"});
    s.tmux.wait_for("SCHEDA ENTRATA/USCITA");
    s.field("010324");
    s.field("310324");
    s.tmux.wait_for("Entrate (FT/DD) :    3 documenti");
    ASSERT_TRUE(s.tmux.shows("Uscite  (CA/AU) :    1 documenti")) << s.tmux.screen();
    s.tmux.keys({"Enter"});
    s.tmux.wait_for("Dalla data");

    s.tmux.keys({"F9"});
    s.tmux.wait_for("Partita:");
    s.field("0", 4);
    for (const char* amount : {"1000", "250.5", "", "", "", "1500", "", "", "", ""}) s.field(amount, 12);
    s.tmux.wait_for("249.50");  // the profit, shown before the save
    s.field("900", 12);         // the first cost changed, then left with ESC
    s.tmux.keys_one_by_one({"Escape"});
    s.tmux.wait_for("Salvo le modifiche [S/N]:");
    s.tmux.keys_one_by_one({"BSpace", "N", "Enter"});
    s.tmux.wait_for("Partita:");
    // A second card typed with the decimal comma, as an Italian keyboard gives it.
    s.field("0", 4);
    for (const char* amount : {"12,5", "", "", "", "", "0,75", "", "", "", ""}) s.field(amount, 12);
    s.tmux.wait_for("-11.75");
    s.tmux.keys_one_by_one({"Escape"});
    s.tmux.wait_for("Partita:");
    s.tmux.keys({"Escape"});
    s.tmux.wait_for_exit_to_main_menu();
    EXPECT_EQ(archives::trim(folder.field(kJobCardCounter, 1, "job_card_count")), "2");
    archives::Parti first, second;
    folder.read(kJobCards, 1, first, archives::L_41);
    folder.read(kJobCards, 2, second, archives::L_41);
    EXPECT_EQ(archives::trim(first.card_values[0].text), "1000.00");
    EXPECT_EQ(archives::trim(second.card_values[0].text), "12.50");
    EXPECT_EQ(archives::trim(second.card_values[5].text), "0.75");
    EXPECT_FLOAT_EQ(second.card_values[0].value, 12.5f);
    EXPECT_FLOAT_EQ(second.card_values[5].value, 0.75f);
}

}  // namespace
}  // namespace qira::docreport
