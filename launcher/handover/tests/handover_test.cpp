/*
 * Checks the hand-over between programs through its visible results: the exact bytes of the shared
 * files, the environment a started program sees, and the message start() returns. The file tests
 * fill a record, call the functions and compare the whole file with an expected copy edited at
 * fixed offsets, so a stray change shows as well as a missing one. The start tests run a small
 * helper program, or ask for one that cannot be found. Each test gets its own work folder and
 * archive from the shared fixture class.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "framework/terminal_config.h"
#include "launcher/handover/menu_records.h"
#include "launcher/handover/start.h"
#include "launcher/handover/terminal_records.h"
#include "testsupport/company.h"
#include "testsupport/work_folder.h"

namespace qira::handover {
namespace {

namespace fs = std::filesystem;
using testsupport::EnvVar;
using testsupport::read_file;
using testsupport::write_file;

// Helper program whose first argument picks its task: "environment" writes the named variables to
// a file, "complain" ends with code 1 and an error text.
const std::string fixture = (fs::path(QIRA_BIN_DIR) / "handover_fixture").string();

class Handover : public ::testing::Test {
protected:
    // Declared before the archive, so it is set up first and torn down last, after the archive is
    // gone.
    testsupport::WorkAndRoot folders_{"qira-handover"};
    archives::Archive archive_;
};

TEST_F(Handover, NewMachineTerminalFileGetsWhatEveryProgramReads) {
    const TerminalStart start = prepare_terminal_file(archive_);
    EXPECT_EQ(start.company, "DAT");
    EXPECT_EQ(start.folder_prefix, "");
    EXPECT_EQ(read_file("TTY.DAT"), "C       PDAT ");
    archive_.close_all();
    // A second start finds it ready and changes nothing.
    prepare_terminal_file(archive_);
    EXPECT_EQ(read_file("TTY.DAT"), "C       PDAT ");
}

TEST_F(Handover, CompanyByTheCommonRuleWrittenBackWhenItBecomesDat) {
    // "1  " shows that a code only partly filled also becomes "DAT", while letters such as "DIS"
    // are kept.
    const struct {
        std::string stored, company, written;
    } cases[] = {
        {"008", "008", "008"},
        {"DIS", "DIS", "DIS"},
        {"000", "DAT", "DAT"},
        {"   ", "DAT", "DAT"},
        {std::string(3, '\0'), "DAT", "DAT"},
        {"1  ", "DAT", "DAT"},
    };
    for (const auto& k : cases) {
        // A monochrome terminal of a prefixed folder.
        {
            // A separate archive in its own scope, destroyed before the file is read back below.
            archives::Archive terminal;
            testsupport::Company(terminal)
                .terminal(k.stored, "C:\\OLIO\\")
                .fields(archives::Tty_slot, 1, {{"tty_char", "M"}});
        }
        std::string expected = read_file("TTY.DAT");
        // Offset 9 is record 10, as records count from 1. The "M" at record 1 and the prefix must
        // come through unchanged.
        expected.replace(9, 3, k.written);
        archives::Archive archive;
        const TerminalStart start = prepare_terminal_file(archive);
        archive.close_all();
        EXPECT_EQ(start.company, k.company) << k.stored;
        EXPECT_EQ(start.folder_prefix, "C:\\OLIO\\");
        EXPECT_EQ(read_file("TTY.DAT"), expected) << k.stored;
    }
}

TEST_F(Handover, HandoverWriteReachesTheNextProgramsConfiguration) {
    prepare_terminal_file(archive_);
    archive_.codes().company = "002";
    write_handover(archive_, "2025", ArchiveKind::customers);
    archive_.close_all();
    // The year's last two digits stand at records 4 and 5, the company at 10 to 12 and the "X" at
    // 13.
    EXPECT_EQ(read_file("TTY.DAT"), "C  25   P002X");
    // The company code is the file's extension; the second field holds 2 for customers and,
    // further down, 0 for none.
    EXPECT_EQ(read_file("MENU.002"), " 0   2  ");

    // What a console program started next reads of it.
    archives::Archive next;
    framework::TerminalConfig config;
    framework::r60000(next, config);
    EXPECT_EQ(config.company_code, "002");
    EXPECT_EQ(config.year_code, "25");
    EXPECT_EQ(config.setting_13, 'X');

    archive_.codes().company = "002";
    write_handover(archive_, "2026", ArchiveKind::none);
    archive_.close_all();
    EXPECT_EQ(read_file("MENU.002"), " 0   0  ");
    EXPECT_EQ(read_file("TTY.DAT").substr(3, 2), "26");
}

TEST_F(Handover, MenuRecordRequestsChangeOnlyTheirOwnBytes) {
    // Letters in every byte rather than a record of the layout, so that any
    // byte a request changes beyond its own fields shows.
    std::string before(111, '\0');
    for (size_t i = 0; i < before.size(); ++i) before[i] = static_cast<char>('A' + i % 26);
    write_file("QMENU.DAT", before);

    write_console_request(archive_, 4, 10);
    std::string expected = before;
    // Four bytes become "1010", then the first two " 4", which leaves " 410": menu 4 padded with a
    // blank, item 10.
    expected.replace(107, 4, "1010");
    expected.replace(107, 2, " 4");
    EXPECT_EQ(read_file("QMENU.DAT"), expected);

    write_console_request(archive_, 4, 2);
    // Only the item differs from the first request; a one-digit item must overwrite both bytes, or
    // the old "1" would remain.
    expected.replace(109, 2, " 2");
    EXPECT_EQ(read_file("QMENU.DAT"), expected);

    mark_reminder_start(archive_);
    expected[0] = 'S';
    EXPECT_EQ(read_file("QMENU.DAT"), expected);
    EXPECT_FALSE(archive_.is_open(archives::Qmenu_slot));
}

TEST_F(Handover, LeavingTheMenuAndTheOuterLauncherMark) {
    // Product line 2 handed company 001 on 15/03/25, every other byte a dot
    // so that a byte changed beyond the fields asked shows.
    write_file("QMENU.DAT", std::string(archives::Qmenu_length, '.'));
    {
        archives::Archive records;
        testsupport::Company(records).fields(
            archives::Qmenu_slot, 1, {{"product_line", "2"}, {"handover_company", "001"}, {"handover_date", "150325"}});
    }
    const std::string menu = read_file("QMENU.DAT");

    write_journal_request(archive_, "003");
    write_report_exchange_request(archive_);
    mark_outer_launcher(archive_);
    // One expected record gathers the effects of all three calls, so they must not disturb each
    // other's bytes.
    std::string expected = menu;
    expected.replace(1, 3, "003");
    expected.replace(34, 2, "2 ");
    expected.replace(6, 3, "3  ");
    expected.replace(4, 2, "KV");
    EXPECT_EQ(read_file("QMENU.DAT"), expected);

    EXPECT_TRUE(take_outer_launcher_marker(archive_));
    // The first take blanks the mark at offsets 4 and 5, so a second one finds nothing.
    EXPECT_FALSE(take_outer_launcher_marker(archive_));
    expected.replace(4, 2, "  ");
    EXPECT_EQ(read_file("QMENU.DAT"), expected);

    // Returns the product line it found and blanks offsets 0 to 3 and 36 to 41; the bytes of the
    // earlier requests stay. The second call below therefore gets a blank.
    EXPECT_EQ(clear_menu_on_leaving(archive_), '2');
    expected.replace(0, 4, "    ");
    expected.replace(36, 6, "      ");
    EXPECT_EQ(read_file("QMENU.DAT"), expected);
    EXPECT_EQ(clear_menu_on_leaving(archive_), ' ');
}

TEST_F(Handover, EmptyMenuRecordGetsTheRequestInBlanks) {
    write_console_request(archive_, 4, 5);
    const std::string menu = read_file("QMENU.DAT");
    // The request ends the record: offset 107 plus two fields of two bytes makes 111.
    ASSERT_EQ(menu.size(), 111u);
    EXPECT_EQ(menu.substr(107), " 4 5");
}

TEST_F(Handover, ProductLines) {
    EXPECT_EQ(product_line('2')->program, "labeldesk");
    EXPECT_EQ(product_line('2')->folder, "\\TAGO");
    EXPECT_EQ(product_line('1')->program, "prevhub");
    EXPECT_EQ(product_line('3')->program, "textdeck");
    // The character is printed as a number, since a NUL or a blank would not show in a failure
    // message.
    for (char c : {'0', '4', ' ', 'S', '\0'}) EXPECT_FALSE(product_line(c)) << int(c);
}

TEST_F(Handover, MissingProgramWritesNothingAndSaysSo) {
    bool wrote = false;
    StartRequest request;
    request.program = "qira-programma-assente";
    request.before_start = [&] { wrote = true; };
    // The form is still the default replace. The lookup fails before any exec, so the test process
    // itself goes on.
    EXPECT_EQ(start(request), "Programma non trovato: qira-programma-assente");
    EXPECT_FALSE(wrote);

    // A name from data starts only the suite's own programs.
    request.program = fixture;
    // The same full path starts normally in the next test; here suite_only alone makes it count as
    // not found.
    request.suite_only = true;
    request.form = StartForm::wait;
    EXPECT_EQ(start(request), "Programma non trovato: " + fixture);
    EXPECT_FALSE(wrote);
}

TEST_F(Handover, PassedValuesReachOnlyTheStartedProgram) {
    // The request below passes no kind, so the started program must see this variable unset, and
    // the caller must have its "3" back afterwards.
    EnvVar left_over("QIRA_ARCHIVE_KIND", "3");
    StartRequest request;
    request.program = fixture;
    request.form = StartForm::wait;
    request.args = {"environment", "seen", "QIRA_HANDOVER", "QIRA_ARCHIVE_KIND", "QIRA_CONSOLE_REQUEST"};
    request.passed.handed_over = true;
    request.passed.console_request = {{4, 10}};
    bool wrote = false;
    request.before_start = [&] { wrote = true; };
    EXPECT_EQ(start(request), "");
    EXPECT_TRUE(wrote);
    // The kind left from an earlier start does not pass for this one's.
    EXPECT_EQ(read_file("seen"), "QIRA_HANDOVER=X\nQIRA_ARCHIVE_KIND unset\nQIRA_CONSOLE_REQUEST=4 10\n");
    EXPECT_STREQ(std::getenv("QIRA_ARCHIVE_KIND"), "3");
    EXPECT_EQ(std::getenv("QIRA_HANDOVER"), nullptr);
}

TEST_F(Handover, TakenValuesLeaveTheEnvironment) {
    {
        // "2" is the number of ArchiveKind::customers, and "4 10" splits into the pair (4, 10).
        EnvVar mark("QIRA_HANDOVER", "X"), kind("QIRA_ARCHIVE_KIND", "2"), request("QIRA_CONSOLE_REQUEST", "4 10");
        const PassedOn passed = take_passed_on();
        EXPECT_TRUE(passed.handed_over);
        EXPECT_EQ(passed.archive_kind, ArchiveKind::customers);
        EXPECT_EQ(passed.console_request, std::make_pair(4, 10));
        EXPECT_EQ(std::getenv("QIRA_HANDOVER"), nullptr);
        EXPECT_EQ(std::getenv("QIRA_ARCHIVE_KIND"), nullptr);
        EXPECT_EQ(std::getenv("QIRA_CONSOLE_REQUEST"), nullptr);
    }
    // Values no menu writes are not taken for one.
    for (const char* bad : {"", "1", "5", "x", "22", "-2"}) {
        // Each value goes into all three variables. None is a capital "X", none is a kind in use
        // ("1" is the gap between 0 and 2), and none has the blank that separates menu from item.
        EnvVar kind("QIRA_ARCHIVE_KIND", bad), mark("QIRA_HANDOVER", bad), request("QIRA_CONSOLE_REQUEST", bad);
        const PassedOn passed = take_passed_on();
        EXPECT_FALSE(passed.handed_over) << bad;
        EXPECT_FALSE(passed.archive_kind) << bad;
        EXPECT_FALSE(passed.console_request) << bad;
    }
    const PassedOn none = take_passed_on();
    EXPECT_FALSE(none.handed_over);
    EXPECT_FALSE(none.archive_kind || none.console_request);
}

TEST_F(Handover, WaitFormReportsAFailedRunWithItsErrorOutput) {
    StartRequest request;
    request.program = fixture;
    request.form = StartForm::wait;
    // With quiet set, the program's error output is expected back in the message, on a new line
    // after the text that gives the exit code.
    request.quiet = true;
    request.args = {"complain", "archivio mancante"};
    EXPECT_EQ(start(request), "Il programma " + fixture + " e' terminato con il codice 1\narchivio mancante");
}

}  // namespace
}  // namespace qira::handover
