#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "launcher/qira/launcher_window.h"
#include "launcher/qira/start_up.h"
#include "platform/paths/paths.h"
#include "testsupport/company.h"
#include "testsupport/scripted_console.h"
#include "testsupport/work_folder.h"

namespace qira::launcher {
namespace {

namespace fs = std::filesystem;
using console::Event;
using console::Key;
using testsupport::EnvVar;
using testsupport::read_file;
using testsupport::typed;
using testsupport::write_file;
using testsupport::operator+;

constexpr const char* kToday = "261226";
const std::string kBlankListDate(6, ' ');

std::vector<Event> keys(std::initializer_list<Key> list) {
    std::vector<Event> events;
    for (Key k : list) events.push_back(Event::key_event(k));
    return events;
}

// Clears the date box (the caret is at its end), types the date and the
// terminal, each with Enter, and presses "Avvio" with Enter.
std::vector<Event> start_with(const std::string& date, const std::string& terminal) {
    std::vector<Event> events(10, Event::key_event(Key::Backspace));
    return events + typed(date) + std::vector<Event>(4, Event::key_event(Key::Backspace)) + typed(terminal) +
           keys({Key::Enter});
}

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override { records_.codes().company = "DAT"; }

    // Runs the launcher to the end of the events; each message box the run
    // shows takes one more Enter, which the events must hold.
    int run(std::vector<Event> events, std::string today = kToday) {
        console_ = std::make_unique<testsupport::ScriptedConsole>(std::move(events), 50, 130);
        Launcher launcher(*console_->console, std::move(today), programs_);
        return launcher.run();
    }
    bool shown(std::string_view text) const { return testsupport::ever_shown(*console_->backend, text); }
    size_t beeps() const { return console_->backend->beeps().size(); }
    static std::string qterm() { return read_file(paths::map_windows_path("C:\\QIRA\\QTERM.DAT")); }
    // Company DAT's settings: the payment reminder at the start and the
    // ready article lists.
    void settings(std::string reminder, std::string lists) {
        company_.fields(archives::Param_slot, 1, {{"par_check_schedule", reminder}, {"par_ready_lists", lists}});
        records_.close_all();
    }

    testsupport::WorkAndRoot folders_{"qira-launcher"};
    archives::Archive records_;  // company DAT's files as the test writes them
    testsupport::Company company_{records_};
    LauncherPrograms programs_{"qira-promemoria-assente", "itemlists", "qira-menu-assente"};
    std::unique_ptr<testsupport::ScriptedConsole> console_;
};

TEST_F(LauncherTest, FirstStartMakesTheFoldersAndAvvioStoresDateAndTerminal) {
    EXPECT_EQ(run(start_with("150325", "1") + keys({Key::Enter, Key::Esc})), 0);
    for (std::string_view folder : fixed_folders())
        EXPECT_TRUE(fs::is_directory(paths::map_windows_path(folder))) << folder;
    EXPECT_TRUE(shown(":: Olvenio :: Rel. 2025.01a"));
    EXPECT_TRUE(shown("Data    261226"));
    EXPECT_TRUE(shown("Terminale"));
    EXPECT_TRUE(shown("[Avvio]"));

    EXPECT_EQ(read_file("DATA.DAT"), "1503252025.01a   " + kBlankListDate);
    EXPECT_EQ(qterm(), "1   ");
    EXPECT_EQ(read_file("TTY.DAT"), "C       PDAT ");
    // Without a main menu the launcher says so and stays, showing the date taken.
    EXPECT_TRUE(shown("Programma non trovato: qira-menu-assente"));
    EXPECT_TRUE(shown("Data    15.03.2025"));
    EXPECT_EQ(beeps(), 1u);
}

TEST_F(LauncherTest, EscLeavesWithoutWritingTheDayOrTheTerminal) {
    company_.work_date("010124", "2024.01a");
    records_.close_all();
    const std::string day = read_file("DATA.DAT");
    EXPECT_EQ(run(keys({Key::Esc})), 0);
    EXPECT_EQ(read_file("DATA.DAT"), day);
    EXPECT_EQ(qterm(), "");
}

TEST_F(LauncherTest, DateChecks) {
    const struct {
        const char* date;
        bool valid;
    } cases[] = {
        {"290224", true},  {"290200", true},  {"150325", true},  {"311225", true},
        {"290225", false}, {"310425", false}, {"001225", false}, {"011325", false},
        {"1a0325", false}, {"15032", false},  {"1503255", false}, {"", false},
    };
    for (const auto& k : cases) EXPECT_EQ(valid_work_date(k.date), k.valid) << k.date;
}

TEST_F(LauncherTest, WrongDateComesBackAsTodaysWithABeepOnlyWhenItsLengthWasRight) {
    // 290225 beeps, 15032 does not; both put today back; 290200 is taken.
    run(start_with("290225", "1") + start_with("15032", "1") + start_with("290200", "1") + keys({Key::Enter}));
    EXPECT_EQ(console_->backend->beeps().size(), 2u);  // 290225, then the missing main menu
    EXPECT_EQ(read_file("DATA.DAT").substr(0, 6), "290200");
}

TEST_F(LauncherTest, EnterWalksDateTerminalAvvio) {
    run(keys({Key::Enter}) + typed("7", Key::Enter) + keys({Key::Enter}));
    EXPECT_EQ(qterm(), "7   ");
    EXPECT_EQ(read_file("DATA.DAT").substr(0, 6), kToday);
}

TEST_F(LauncherTest, TerminalNumberMustBeOneToFourLettersOrDigits) {
    for (const char* refused : {"../x", "12345", "", "a b", "1;2"}) {
        run(start_with("150325", refused) + keys({Key::Enter, Key::Esc}));
        EXPECT_TRUE(shown("Numero di terminale non valido")) << refused;
        EXPECT_EQ(qterm(), "") << refused;
        EXPECT_EQ(read_file("DATA.DAT"), "") << refused;
    }
    run(start_with("150325", "A1b2") + keys({Key::Enter}));
    EXPECT_EQ(qterm(), "A1b2");
}

TEST_F(LauncherTest, FolderThatCannotBeMadeIsNamedAndNothingGoesOn) {
    // A file stands where C:\TELE should be.
    fs::create_directories(folders_.root() / "C");
    write_file(folders_.root() / "C" / "TELE", "");
    EXPECT_EQ(run(keys({Key::Enter})), 1);
    EXPECT_TRUE(shown((folders_.root() / "C" / "TELE").string()));
    EXPECT_TRUE(fs::is_directory(folders_.root() / "C" / "1OLV"));
    EXPECT_FALSE(fs::exists(folders_.root() / "C" / "QIRA" / "PDF"));
    EXPECT_FALSE(fs::exists("TTY.DAT"));
    EXPECT_FALSE(shown("[Avvio]"));
}

TEST_F(LauncherTest, BlankCompanyOfAnOldTerminalFileIsWrittenBackAsDat) {
    company_.terminal(std::string(3, '\0')).company_from_terminal();
    records_.close_all();
    run(keys({Key::Esc}));
    EXPECT_EQ(read_file("TTY.DAT").substr(9, 3), "DAT");
}

// Articles of year 24 for company DAT: none, which is enough for the lists.
void empty_article_archives(const std::string& year) {
    write_file("INDART" + year + ".DAT", "");
    write_file("ARTICO" + year + ".DAT", "");
}

TEST_F(LauncherTest, ArticleListsBuiltOncePerWorkDateForTheEnteredYear) {
    settings("N", "S");
    // Archives of the entered date's year only: the computer's year would fail.
    empty_article_archives("24");
    run(start_with("150324", "3") + keys({Key::Enter}));
    ASSERT_TRUE(fs::exists("ARTICOLI3.CSV"));
    EXPECT_EQ(read_file("DATA.DAT"), "1503242025.01a   150324");

    fs::remove("ARTICOLI3.CSV");
    run(start_with("150324", "3") + keys({Key::Enter}));
    EXPECT_FALSE(fs::exists("ARTICOLI3.CSV"));

    run(start_with("160324", "3") + keys({Key::Enter}));
    EXPECT_TRUE(fs::exists("ARTICOLI3.CSV"));
    EXPECT_EQ(read_file("DATA.DAT"), "1603242025.01a   160324");
}

TEST_F(LauncherTest, FailedListBuildIsSaidAndTriedAgainNextTime) {
    settings("N", "S");
    run(start_with("150325", "1") + keys({Key::Enter, Key::Enter}));
    EXPECT_TRUE(shown("Archivio non trovato"));
    EXPECT_EQ(read_file("DATA.DAT"), "1503252025.01a   " + kBlankListDate);
}

TEST_F(LauncherTest, ReminderIsWaitedForThenTheDayGoesOn) {
    settings("S", "N");
    // A stand-in reminder: the fixture under another name records its start.
    const fs::path bin = folders_.path() / "bin";
    fs::create_directories(bin);
    fs::create_symlink(fs::path(QIRA_BIN_DIR) / "handover_fixture", bin / "qira-promemoria");
    EnvVar path("PATH", bin.c_str());
    EnvVar record("QIRA_FIXTURE_RECORD", (folders_.path() / "reminder").c_str());
    programs_.reminder = "qira-promemoria";
    run(start_with("150325", "1") + keys({Key::Enter}));
    EXPECT_TRUE(fs::exists(folders_.path() / "reminder"));
    EXPECT_EQ(read_file("QMENU.DAT").substr(0, 1), "S");
    EXPECT_EQ(read_file("DATA.DAT").substr(0, 6), "150325");

    // Without it the day goes on as well, after saying so.
    programs_.reminder = "qira-promemoria-assente";
    write_file("QMENU.DAT", "");
    run(start_with("160325", "1") + keys({Key::Enter, Key::Enter}));
    EXPECT_TRUE(shown("Programma non trovato: qira-promemoria-assente"));
    EXPECT_EQ(read_file("QMENU.DAT"), "");
    EXPECT_EQ(read_file("DATA.DAT").substr(0, 6), "160325");
}

}  // namespace
}  // namespace qira::launcher
