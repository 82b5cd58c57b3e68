// End-to-end: partydesk on a real terminal inside a private tmux server:
// the first customer on an empty folder, a name with a comma found through
// the search tool, two terminals adding customers at once, and the hand-back
// to docdesk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "archives/record.h"
#include "programs/partydesk/tests/party_folder.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_steps.h"
#include "testsupport/tmux_walk.h"
#include "testsupport/usage.h"

namespace qira::partydesk {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;

class PartyDeskTmux : public testsupport::ProgramWalk, protected PartyFolder {
protected:
    PartyDeskTmux() : ProgramWalk("partydesk") {}

    bool start(const TmuxSession& session, const std::vector<std::string>& options = {}) const {
        return ProgramWalk::start(session, folders, 132, 52, options);
    }
};

TEST_F(PartyDeskTmux, FirstCustomerThenACommaNameFoundThroughTheSearch) {
    TmuxSession session("partydesk-first", "party");
    ASSERT_TRUE(start(session));
    ASSERT_TRUE(session.shows("1GESTIONE CLIENTI")) << session.screen();
    EXPECT_NE(session.row(3).find("[    0]"), std::string::npos) << session.row(3);

    session.keys_one_by_one({"Enter", "Enter"});
    ASSERT_TRUE(session.shows("DelIdDoc")) << session.screen();
    session.type("ROSSI MARIO");
    session.keys_one_by_one({"Enter", "F2"});
    ASSERT_TRUE(session.shows("[    1]")) << session.screen();
    EXPECT_EQ(party(1).party_name, archives::fit("ROSSI MARIO", 40));
    EXPECT_EQ(party(1).party_alt_code, "ROSSI MARI");
    EXPECT_EQ(count(1), "1    ");
    EXPECT_EQ(fs::file_size(name(22, "ALCLIE")), 1000u);

    session.keys_one_by_one({"Enter", "Enter"});
    ASSERT_TRUE(session.shows("DelIdDoc")) << session.screen();
    session.type("BIANCHI, LUCA");
    session.keys_one_by_one({"Enter", "F2"});
    ASSERT_TRUE(session.shows("[    2]")) << session.screen();

    // The search lists the name without its comma, first by its code; its
    // row, selected from the start, gives record 2.
    session.keys_one_by_one({"F9"});
    ASSERT_TRUE(session.shows("BIANCHI LUCA")) << session.screen();
    session.keys_one_by_one({"Enter"});
    ASSERT_TRUE(session.shows("BIANCHI, LUCA")) << session.screen();
    EXPECT_NE(session.row(3).find("Codice:     2"), std::string::npos) << session.row(3);
    session.keys_one_by_one({"Escape"});
    ASSERT_TRUE(session.shows("Ric Id")) << session.screen();
    session.keys_one_by_one({"Escape"});
    session.wait_for_exit_to_main_menu();
}

TEST_F(PartyDeskTmux, TwoTerminalsAddingCustomersAtOnceTakeDistinctNumbers) {
    TmuxSession one("partydesk-one", "one"), two("partydesk-two", "two");
    ASSERT_TRUE(start(one));
    ASSERT_TRUE(start(two));
    ASSERT_TRUE(one.shows("1GESTIONE CLIENTI")) << one.screen();
    ASSERT_TRUE(two.shows("1GESTIONE CLIENTI")) << two.screen();
    // Both open a new card (each sees record 1 as the next) before either saves.
    for (TmuxSession* s : {&one, &two}) {
        s->keys_one_by_one({"Enter", "Enter"});
        ASSERT_TRUE(s->shows("DelIdDoc")) << s->screen();
    }
    one.type("PRIMO");
    two.type("SECONDO");
    one.keys_one_by_one({"Enter", "F2"});
    two.keys_one_by_one({"Enter", "F2"});
    // Whichever saved first took 1, the other 2: the selection shows the
    // count each saw last.
    ASSERT_TRUE(one.shows("GESTIONE", "DelIdDoc") && two.shows("GESTIONE", "DelIdDoc"));
    for (int i = 0; i < 250 && count(1) != "2    "; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(count(1), "2    ");
    const std::set<std::string> names{archives::trim(party(1).party_name), archives::trim(party(2).party_name)};
    EXPECT_EQ(names, (std::set<std::string>{"PRIMO", "SECONDO"}));
}

TEST_F(PartyDeskTmux, StartedFromDocdeskItOpensTheCustomersAndHandsBack) {
    // The menu left the suppliers; docdesk asks for a return.
    fields(archives::Menu_slot, 1, {{"console_menu_state", "   0"}, {"archive_mode", "   3"}});
    fields(archives::Qmenu_slot, 1, {{"return_mode", "1"}});
    TmuxSession session("partydesk-back", "back");
    ASSERT_TRUE(start(session));
    ASSERT_TRUE(session.shows("1GESTIONE CLIENTI")) << session.screen();
    EXPECT_EQ(record(90, 1, 111).substr(6, 3), "   ");  // taken at once
    session.keys_one_by_one({"Enter", "Enter"});
    ASSERT_TRUE(session.shows("DelIdDoc")) << session.screen();
    session.type("VERDI SRL");
    session.keys_one_by_one({"Enter", "F2"});
    ASSERT_TRUE(session.shows("[    1]")) << session.screen();
    EXPECT_EQ(archives::trim(party(1).party_name), "VERDI SRL");
    session.keys_one_by_one({"Escape"});
    // docdesk takes over the terminal, and the request stays blank.
    session.wait_for("Ultimo Doc");
    EXPECT_NE(session.pane("#{pane_title}").find(".fattura."), std::string::npos);
    EXPECT_EQ(record(90, 1, 111).substr(6, 3), "   ");
}

// An advance booked in the customer's credit, then the customer's notes
// card printed: its PDF goes to the printer (a stand-in for lp).
TEST_F(PartyDeskTmux, AdvanceBookedAndNotesPrinted) {
    write_party(1, 1, "ROSSI MARIO");
    party_count(1, 1);
    const fs::path tools = folders.path() / "tools";
    fs::create_directories(tools);
    const fs::path printer = tools / "lp";
    std::ofstream(printer) << "#!/bin/sh\ncp \"$1\" PRINTED.PDF\n";
    fs::permissions(printer, fs::perms::owner_all);
    TmuxSession session("partydesk-side", "side");
    ASSERT_TRUE(start(session, {"-e", "QIRA_BIN_DIR=" + tools.string()}));
    ASSERT_TRUE(session.shows("1GESTIONE CLIENTI")) << session.screen();

    session.keys_one_by_one({"F2"});
    ASSERT_TRUE(session.shows("ACCONTI")) << session.screen();
    session.keys_one_by_one({"Enter", "1", "Enter"});
    ASSERT_TRUE(session.shows("ROSSI MARIO")) << session.screen();
    // The date typed over the proposed work date, on its DD/MM/YY cells.
    ASSERT_TRUE(testsupport::type_date(session, 20, 5, "290224"));
    session.type("100");
    session.keys_one_by_one({"Enter", "A", "Enter"});
    session.type("ACCONTO");
    session.keys_one_by_one({"Enter"});
    for (int i = 0; i < 250 && record(1, 1, 10).substr(5, 5) != "1    "; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(record(1, 1, 10).substr(5, 5), "1    ");
    EXPECT_EQ(archives::trim(party(1).party_turnover2.text), "100");
    EXPECT_EQ(record(archives::PartyAdvance_slot, 1, archives::PartyAdvance_length, "ACCCLI").substr(5, 6), "290224");
    session.keys_one_by_one({"Escape"});
    ASSERT_TRUE(session.shows("Ric Id")) << session.screen();

    session.keys_one_by_one({"1", "Enter"});
    ASSERT_TRUE(session.shows("Destinaz")) << session.screen();
    session.keys_one_by_one({"F2"});
    ASSERT_TRUE(session.shows("Tot Note")) << session.screen();
    session.type("CONCIME");
    session.keys_one_by_one({"Enter", "5", "0", "Enter", "2", "2", "Enter", "Enter", "X", "Enter", "Enter"});
    ASSERT_TRUE(session.shows("61.00")) << session.screen();
    session.keys_one_by_one({"F9"});
    ASSERT_TRUE(testsupport::wait_for_file("PRINTED.PDF")) << session.screen();
    if (testsupport::on_path("pdftotext")) {
        const std::string text = testsupport::run_program({"pdftotext", "-layout", "PRINTED.PDF", "-"}, true);
        EXPECT_NE(text.find("ROSSI MARIO"), std::string::npos) << text;
        EXPECT_NE(text.find("CONCIME"), std::string::npos) << text;
    }
    ASSERT_TRUE(session.shows("Tot Note")) << session.screen();
    session.keys_one_by_one({"Escape", "Escape"});
    ASSERT_TRUE(session.shows("Ric Id")) << session.screen();
    session.keys_one_by_one({"Escape"});
    session.wait_for_exit_to_main_menu();
}

// F6 at the customers' selection: the suppliers are searched, the first
// Enter picks the first row, and that supplier is the one copied.
TEST_F(PartyDeskTmux, ASupplierIsCopiedAsACustomerFromTheFirstRowOfTheSearch) {
    write_party(1, 1, "OLEARIA DEL GOLFO SPA");
    write_party(1, 2, "VERDI SRL");
    write_party(1, 3, "ROSSI MARIO");
    write_party(2, 1, "BIANCHI, LUCA");
    party_count(1, 3);
    party_count(2, 1);
    TmuxSession session("partydesk-copy", "copy");
    ASSERT_TRUE(start(session));
    ASSERT_TRUE(session.shows("1GESTIONE CLIENTI")) << session.screen();
    session.keys_one_by_one({"F6"});
    ASSERT_TRUE(session.shows("BIANCHI LUCA")) << session.screen();
    session.keys_one_by_one({"Enter"});
    ASSERT_TRUE(session.shows("PROCEDO [S/N]")) << session.screen();
    EXPECT_TRUE(session.shows("n.    1 BIANCHI, LUCA")) << session.screen();
    EXPECT_TRUE(session.shows("con il n.    4")) << session.screen();
    session.keys_one_by_one({"S", "Enter"});
    ASSERT_TRUE(session.shows("[    4]")) << session.screen();
    EXPECT_EQ(archives::trim(party(4).party_name), "BIANCHI, LUCA");
    EXPECT_EQ(archives::trim(party(4).party_default_supplier.text), "1");
    EXPECT_EQ(archives::trim(party(1, "FORNIT").party_default_supplier.text), "4");
    EXPECT_EQ(archives::trim(party(1).party_name), "OLEARIA DEL GOLFO SPA");
    EXPECT_EQ(archives::trim(party(1).party_default_supplier.text), "");
    EXPECT_EQ(count(1), "4    ");
}

// With the oil-register fields the card draws their box and captions, the
// ISTAT field offers its foreign list and the automatic pass, nation and
// macro-area their lists, and a sex typed in lower case is taken.
TEST_F(PartyDeskTmux, TheOilRegisterFieldsHaveTheirCaptionsAndKeys) {
    fields(archives::Param_slot, 1, {{"par_mod_oil_packing", "S"}});
    write_party(1, 1, "ROSSI MARIO");
    party_count(1, 1);
    TmuxSession session("partydesk-oil", "oil");
    ASSERT_TRUE(start(session));
    ASSERT_TRUE(session.shows("1GESTIONE CLIENTI")) << session.screen();
    session.keys_one_by_one({"1", "Enter"});
    ASSERT_TRUE(session.shows("Destinaz")) << session.screen();
    const std::string card = session.screen();
    for (const char* caption : {"Registro Olio", "[ ] Inviato il", "Istat         :", "Codice Stato  :",
                                "Codice Nazione:", "Sesso  [M/F/X]:", "Macroarea     :", "Codice Sian",
                                "Luogo di Nascita", "Prezzi di Trasporto al Kg."})
        EXPECT_NE(card.find(caption), std::string::npos) << caption << "\n" << card;
    // The code, the registry code, the name lines, address, town, postal
    // code, province, the sent mark and its date: then the ISTAT code.
    session.keys_one_by_one(std::vector<std::string>(10, "Enter"));
    ASSERT_TRUE(session.shows("Istat Auto")) << session.screen();
    EXPECT_TRUE(session.shows("Ric Esteri")) << session.screen();
    session.keys_one_by_one({"Enter", "Enter"});
    ASSERT_TRUE(session.shows("Ricerca", "Istat Auto")) << session.screen();
    session.keys_one_by_one({"Enter", "f", "Enter"});
    ASSERT_TRUE(session.shows("Ricerca", "Istat Auto")) << session.screen();
    session.keys_one_by_one({"F2"});
    ASSERT_TRUE(session.shows("Ric Id")) << session.screen();
    for (int i = 0; i < 250 && party(1).party_sex != "F"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(party(1).party_sex, "F");
}

// The subject file made while the import screen is open is the one the
// supplier rebuild finds and loads.
TEST_F(PartyDeskTmux, TheSupplierRebuildReadsTheSubjectFileWhenItStarts) {
    TmuxSession session("partydesk-rebuild", "rebuild");
    ASSERT_TRUE(start(session));
    ASSERT_TRUE(session.shows("1GESTIONE CLIENTI")) << session.screen();
    session.keys_one_by_one({"F4"});
    ASSERT_TRUE(session.shows("Procedo con l'Importazione")) << session.screen();
    std::ofstream(folders.work() / "ESPORTADATI.CSV", std::ios::binary)
        << "IT0000001,01234567890,V,OLEIFICIO SRL,VIA ULIVI 2,1,X,BARI,072,BA,IT\r\n";
    session.keys_one_by_one({"F4"});
    ASSERT_TRUE(session.shows("Procedo con il caricamento")) << session.screen();
    EXPECT_TRUE(session.shows("N. Records:     1")) << session.screen();
    session.keys_one_by_one({"BSpace", "BSpace", "S", "I", "Enter"});
    ASSERT_TRUE(session.shows("FORNITORI SOSTITUITI")) << session.screen();
    EXPECT_EQ(archives::trim(party(1, "FORNIT").party_name), "OLEIFICIO SRL");
    EXPECT_EQ(count(2), "1    ");
}

TEST(PartyDesk, AnswersHelpAndWrongArguments) {
    testsupport::expect_usage_answers((fs::path(QIRA_BIN_DIR) / "partydesk").string(), {"uno"});
}

}  // namespace
}  // namespace qira::partydesk
