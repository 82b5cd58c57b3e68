/*
 * Drives the real menu with scripted keys and clicks over archive files in a temporary folder,
 * then looks at three results: the start requests, the files left behind and the text shown. Each
 * run builds a new console and a new menu, so what passes from one run to the next goes through
 * the files. The recorded starts pile up across the runs of a test, which is why they are cleared
 * before a new count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "launcher/mainhub/main_menu.h"
#include "launcher/mainhub/start_data.h"
#include "testsupport/company.h"
#include "testsupport/scripted_console.h"
#include "testsupport/work_folder.h"

namespace qira::mainhub {
namespace {

namespace fs = std::filesystem;
using console::Event;
using console::Key;
using testsupport::read_file;

// A company folder of a machine in use: terminal 1, two companies besides
// DAT, work date 15/03/25.
class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folders_.root() / "C" / "QIRA");
        records_.codes().company = "DAT";
        company_.terminal_number("1").terminal("DAT").company_from_terminal().work_date("150325", "2025.01a");
        // Two companies is the limit the company buttons meet below: 001 and 002.
        company_.fields(archives::Indit_slot, 1,
                        {{"indit_companies", "2"}, {"indit_counter2", "0"}, {"indit_payment_terms", "0"}});
        company_.firm({.name = "Oleificio Demo"});
        testsupport::write_firm("001", {.name = "Frantoio Uno"});
    }

    // Runs the menu on the events; the starts are recorded (and their
    // records written) instead of made.
    void run(std::vector<Event> events, std::vector<std::string> args = {}, std::string today = "100526",
             bool real_start = false) {
        // The test's own files are closed first, so the menu opens them with everything written.
        records_.close_all();
        // 50 rows by 130 columns. The clicks below give row, then column, and hold only for a
        // window of this size.
        console_ = std::make_unique<testsupport::ScriptedConsole>(std::move(events), 50, 130);
        MainMenu menu(*console_->console, std::move(args), std::move(today));
        // Set after construction and before run(), replacing the default that starts real
        // programs.
        if (!real_start) menu.start = [this](const handover::StartRequest& r) {
            starts_.push_back(r);
            // Called here because the real start is not there to do it; the checks on MENU.DAT and
            // QMENU.DAT depend on it.
            if (r.before_start) r.before_start();
            return failure_;
        };
        menu.run();
        // Copied out because the menu ends with this function.
        title_ = menu.title();
    }
    // Looks back over the whole run, so a message already closed still counts.
    bool shown(std::string_view text) const { return testsupport::ever_shown(*console_->backend, text); }
    std::string tty() const { return read_file("TTY.DAT"); }

    // The folder comes first and so is removed last, after the archive and the company working in
    // it.
    testsupport::WorkAndRoot folders_{"qira-mainhub"};
    archives::Archive records_;  // company DAT's files as the test writes them
    testsupport::Company company_{records_};
    std::unique_ptr<testsupport::ScriptedConsole> console_;
    std::vector<handover::StartRequest> starts_;
    std::string failure_;
    std::string title_;
};

std::vector<Event> keys(std::initializer_list<Key> list) {
    std::vector<Event> events;
    for (Key k : list) events.push_back(Event::key_event(k));
    return events;
}

// Goes through an unsigned byte so that the character is never taken as negative.
Event ctrl(char c) { return Event::char_event(static_cast<std::uint8_t>(c), console::ModCtrl); }

TEST_F(MainMenuTest, TitleAndEnterHandsTheTerminalToTheDocumentProgram) {
    run(keys({Key::Enter}));
    EXPECT_EQ(title_, ":: Olvenio W 2025.01a :: 15.03.25 [DAT - Oleificio Demo] ~ 2025 ~  Terminale 1");
    ASSERT_EQ(starts_.size(), 1u);
    EXPECT_EQ(starts_[0].program, "docdesk");
    EXPECT_EQ(starts_[0].form, handover::StartForm::replace);
    EXPECT_TRUE(starts_[0].passed.handed_over);
    // The year "25" stands at offsets 3 and 4, the company "DAT" at 9 to 11.
    EXPECT_EQ(tty().substr(0, 13), "C  25   PDATX");
    EXPECT_EQ(read_file("MENU.DAT"), " 0   0  ");
}

TEST_F(MainMenuTest, PartyArchiveKindsFromButtonAndMenu) {
    // Ctrl+C is "Clienti" of the menu; "a&Genti" through Alt+A, G.
    run({ctrl('c'), Event::char_event('a', console::ModAlt), Event::char_event('g')});
    // Both starts come from one run: the recorder returns, so the menu goes on to the next event.
    ASSERT_EQ(starts_.size(), 2u);
    EXPECT_EQ(starts_[0].program, "partydesk");
    EXPECT_EQ(starts_[0].passed.archive_kind, handover::ArchiveKind::customers);
    EXPECT_EQ(starts_[1].passed.archive_kind, handover::ArchiveKind::agents);
    // The file is read after both starts, so it shows what the agents' start left.
    EXPECT_EQ(read_file("MENU.DAT"), " 0   4  ");
}

TEST_F(MainMenuTest, MissingProgramIsSaidAndTheMenuStaysAsItWas) {
    // The real start: the program is looked for before anything is written.
    // "auT&omezzi", the message's OK, then a look at the menu again.
    const std::string before = tty();
    // The last argument leaves handover::start in place; the empty arguments and the date are
    // spelled out only to reach it.
    run({Event::char_event('a', console::ModAlt), Event::char_event('o'), Event::key_event(Key::Enter)}, {}, "100526",
        true);
    EXPECT_TRUE(shown("Programma non trovato: vehicledesk"));
    // The caption is back in its row, so the window is still up after the message.
    EXPECT_NE(testsupport::window_row(*console_->backend, 3).find(":: Olvenio W 2025.01a"), std::string::npos);
    // An unchanged TTY.DAT and no MENU.DAT show that the failed start left no record behind.
    EXPECT_EQ(tty(), before);
    EXPECT_FALSE(fs::exists("MENU.DAT"));
}

TEST_F(MainMenuTest, ConsoleRequestsAndTheJournalsMenuRecord) {
    run({Event::char_event('u', console::ModAlt), Event::char_event('g'), ctrl('t')});
    ASSERT_EQ(starts_.size(), 2u);
    EXPECT_EQ(starts_[0].program, "textdeck");
    EXPECT_EQ(starts_[0].passed.console_request, std::make_pair(4, 10));
    // The record is 111 characters long, so this is its last four.
    EXPECT_EQ(read_file("QMENU.DAT").substr(107), " 4 2");

    starts_.clear();
    // Down passes over the separator: vendita al Banco, Produzione, prima Nota.
    run({Event::char_event('m', console::ModAlt), Event::key_event(Key::Down), Event::key_event(Key::Down),
         Event::key_event(Key::Down), Event::key_event(Key::Enter)});
    ASSERT_EQ(starts_.size(), 1u);
    EXPECT_EQ(starts_[0].program, "journaldesk");
    EXPECT_EQ(starts_[0].args, std::vector<std::string>{"/M"});
    const std::string menu = read_file("QMENU.DAT");
    // The company is handed on in the same record, at offsets 1 to 3.
    EXPECT_EQ(menu.substr(1, 3), "DAT");
    EXPECT_EQ(menu.substr(34, 2), "2 ");
}

TEST_F(MainMenuTest, CompanyHandedOverIsPaddedAndAChoiceOverridesIt) {
    company_.fields(archives::Qmenu_slot, 1, {{"handover_company", "1"}});
    // Closed before a second archive opens the same files.
    records_.close_all();
    archives::Archive archive;
    // Called without a menu, so only the reading and its writes to the files are tested.
    StartData data = read_start_data(archive, "", "");
    EXPECT_EQ(data.company, "001");
    EXPECT_EQ(data.company_name, "Frantoio Uno");
    EXPECT_EQ(tty().substr(9, 3), "001");
    // A company chosen with the buttons replaces the one handed over.
    data = read_start_data(archive, "002", "");
    EXPECT_EQ(data.company, "002");
    EXPECT_EQ(tty().substr(9, 3), "002");
    EXPECT_EQ(read_file("QMENU.DAT").substr(1, 3), "002");
}

TEST_F(MainMenuTest, CompanyButtonsChooseWithinTheCountAndStartTheMenuAgain) {
    // Next from DAT twice: 001 and, as the menu starts again on each, 002;
    // a third next finds no company after 002.
    for (const char* expected : {"001", "002", "002"}) {
        starts_.clear();
        run({Event::click(26, 72)});  // "►" of the company
        // A start is recorded the third time too: at the last company the menu still starts again,
        // with 002 unchanged.
        ASSERT_EQ(starts_.size(), 1u) << expected;
        EXPECT_EQ(starts_[0].program, "mainhub");
        EXPECT_EQ(tty().substr(9, 3), expected);
    }
    starts_.clear();
    // One step back from 002, the company the loop left in the files.
    run({Event::click(26, 58)});  // "◄"
    EXPECT_EQ(tty().substr(9, 3), "001");
}

TEST_F(MainMenuTest, YearButtons) {
    // Another year opens on its 31 December, except today's year, which opens on today. So from
    // 15/03/25 back gives 311224; forward gives 100526 when today is in 2026, but 311226 when it
    // is in 2027. The last two cases are the limits: year 00 has none before it, and no year after
    // today's can be reached, so the date stays as it was.
    const struct {
        const char* work_date;
        const char* today;
        int step;
        const char* after;
    } cases[] = {
        {"150325", "100526", -1, "311224"}, {"150325", "100526", +1, "100526"}, {"150325", "100527", +1, "311226"},
        {"150300", "100526", -1, "150300"}, {"100526", "100526", +1, "100526"},
    };
    for (const auto& k : cases) {
        // Written again for each case, since the run before may have changed it.
        company_.work_date(k.work_date, "2025.01a");
        // The year arrows: "◄" from column 48, "►" from 77, rows 42 to 44.
        run({Event::click(43, k.step < 0 ? 50 : 79), Event::key_event(Key::Esc), Event::key_event(Key::Tab),
             Event::key_event(Key::Enter)},
            {}, k.today);
        EXPECT_EQ(read_file("DATA.DAT").substr(0, 6), k.after) << k.work_date << " " << k.step;
    }
}

TEST_F(MainMenuTest, DateArgumentAtTheFirstStartMarksTheOuterLauncher) {
    // Esc asks whether to leave and Enter takes Yes, the button already selected.
    run({Event::key_event(Key::Esc), Event::key_event(Key::Enter)}, {"010625"});
    // The argument wins over both the stored 15/03/25 and the computer's date.
    EXPECT_EQ(read_file("DATA.DAT").substr(0, 6), "010625");
    // Leaving through Yes closes: the mark taken, the outer launcher looked for.
    ASSERT_EQ(starts_.size(), 1u);
    EXPECT_EQ(starts_[0].program, "outerlaunch");
    EXPECT_TRUE(starts_[0].suite_only);
    // Blank again after leaving, so the mark serves only once.
    EXPECT_EQ(read_file("QMENU.DAT").substr(4, 2), "  ");
}

// Three runs on one product line: its folder missing, its folder present, and then the plain
// question once the handover has been used up.
TEST_F(MainMenuTest, EscAsksUnlessAProductLineTakesOver) {
    // Product line 2 handed company 001 on 15/03/25.
    archives::Qmenu menu;
    menu.product_line = archives::number_field(2);
    menu.handover_company = "001";
    // The same as the work date, while run() passes 10/05/26 as today: the takeover happens
    // although the computer's date differs.
    menu.handover_date = "150325";
    company_.put(archives::Qmenu_slot, 1, menu, archives::W_90);
    // Its folder missing: said, and the menu stays.
    run({Event::key_event(Key::Esc), Event::key_event(Key::Enter), Event::key_event(Key::Esc),
         Event::key_event(Key::Tab), Event::key_event(Key::Enter)});
    EXPECT_TRUE(shown("TAGO non esiste"));
    // The failed change of folder must leave the process where it was, since the file names used
    // here are relative to it.
    EXPECT_EQ(fs::current_path(), folders_.work());

    // Written again so that this run starts from the full handover, whatever the first one left.
    company_.put(archives::Qmenu_slot, 1, menu, archives::W_90);
    fs::create_directories(folders_.root() / "C" / "TAGO");
    starts_.clear();
    run({Event::key_event(Key::Esc)});
    ASSERT_EQ(starts_.size(), 1u);
    EXPECT_EQ(starts_[0].program, "labeldesk");
    EXPECT_TRUE(starts_[0].suite_only);
    EXPECT_FALSE(shown("Hai chiesto di uscire!"));
    // The whole record is blanked, so the next Esc finds no product line and asks.
    EXPECT_EQ(read_file("QMENU.DAT"), std::string(111, ' '));
    EXPECT_EQ(fs::current_path(), folders_.work());

    // No keeps the menu; Yes ends it without starting anything.
    starts_.clear();
    // Tab moves from Yes to No, so the first three keys refuse and the last two accept. No date
    // argument was given, so no outer launcher is started either.
    run({Event::key_event(Key::Esc), Event::key_event(Key::Tab), Event::key_event(Key::Enter),
         Event::key_event(Key::Esc), Event::key_event(Key::Enter)});
    EXPECT_TRUE(shown("Hai chiesto di uscire!"));
    EXPECT_TRUE(shown("Termine del programma Olvenio?"));
    EXPECT_TRUE(starts_.empty());
}

TEST_F(MainMenuTest, OptionalButtonsFollowTheSettings) {
    // A first run without the settings, so that the labels found later are due to them.
    run({Event::key_event(Key::Esc), Event::key_event(Key::Enter)});
    EXPECT_FALSE(shown("DEROR"));
    company_.fields(archives::Param_slot, 1,
                    {{"par_mod_pomace", "S"}, {"par_mod_deliveries", "S"}, {"par_ready_lists", "S"},
                     {"par_mod_online_orders", "S"}});
    run({Event::key_event(Key::Esc), Event::key_event(Key::Enter)});
    for (const char* label : {"DEROR", "Conferimenti", "Ricarica", "Ricezione"}) EXPECT_TRUE(shown(label)) << label;
    // These belong to settings not switched on, so they must stay hidden while the others appear.
    EXPECT_FALSE(shown("CARBURANTI"));
    EXPECT_FALSE(shown("Prossimo Invio"));

    // The oil register with its send dates: a date, and none.
    company_.fields(archives::Param_slot, 1, {{"par_mod_oil_packing", "S"}});
    // Only the last send is filled in: "280225" shows as 28.02.2025, and the next send, left
    // empty, as 00.00.0000.
    company_.fields(archives::Lastdate_slot, 1, {{"last_movements_date", "280225"}});
    run({Event::key_event(Key::Esc), Event::key_event(Key::Enter)});
    EXPECT_TRUE(shown("Data Ultimo Invio"));
    EXPECT_TRUE(shown("28.02.2025"));
    EXPECT_TRUE(shown("00.00.0000"));
}

}  // namespace
}  // namespace qira::mainhub
