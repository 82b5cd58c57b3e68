/*
 * Runs small programs built on ConsoleProgram against scripted keys and a temporary work folder.
 * run() loads the start-up files, then calls run_step() from step 0, each return value naming the
 * next step until kExitStep, and leaves through r9000() and r9010(). A Jump thrown by a step
 * changes the course, and a missing folder either asks the user or ends run() with the error,
 * depending on traps_errors(). The date tests skip run() and call the field directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "archives/datafile.h"
#include "framework/program.h"
#include "platform/console/scripted_backend.h"
#include "testsupport/scripted_console.h"
#include "testsupport/work_folder.h"

namespace qira::framework {
namespace {

namespace fs = std::filesystem;
using console::Event;
using console::Key;
using testsupport::WorkFolder;

// A working folder with the start-up files of company 008 and its own
// QIRA_ROOT, without C:\QIRA unless asked.
class ProgramTest : public testing::Test {
protected:
    void SetUp() override {
        // The company code, 008, follows the P and picks the files ending in .008.
        WorkFolder::write("TTY.DAT", "C       P008");
        WorkFolder::write("DATA.DAT", "211226 7.3.1     ");
        WorkFolder::write("DIKTA.008", "Oleificio Prova" + std::string(1054 - 15, ' '));
        WorkFolder::write("INDIT.DAT", "   3   0  12");
        std::string param(302, ' ');
        // An S as the 50th character means a single archive, which start-up turns into archive
        // code DAT.
        param[49] = 'S';
        WorkFolder::write("PARAM.008", param);
    }
    // C:\QIRA is looked up below QIRA_ROOT. Making the file also makes that folder, so start-up
    // raises no question about it. Blanks around the number are dropped: " 7  " becomes 7.
    static void make_terminal_file(std::string_view number) {
        fs::create_directories("root/C/QIRA");
        WorkFolder::write("root/C/QIRA/QTERM.DAT", number);
    }

    // work_ must stay declared before root_, whose initial value uses its path.
    WorkFolder work_;
    testsupport::EnvVar root_{"QIRA_ROOT", (work_.path() / "root").c_str()};
};

// A program whose step 1 writes into a folder that may be missing.
class TestProgram : public ConsoleProgram {
public:
    TestProgram(console::Console& console, bool traps) : ConsoleProgram(console, {}), traps_(traps) {
        main_menu.clear();
    }
    bool traps_;
    std::vector<int> steps;
    int exits = 0;
    int handed_over = 0;

    const TerminalConfig& config() const { return terminal; }
    const archives::Archive& files() const { return archive; }
    const std::string& date() const { return work.work_date; }
    const std::string& year() const { return year_code; }
    const std::string& company_name() const { return company.company_name; }
    const ConstantTables& constant_tables() const { return tables; }
    const std::string& terminal_no() const { return terminal_number; }
    const FieldEditor& editor() const { return field; }
    const RoutineTrace& routine() const { return trace; }
    int screen_rows() const { return screen.screen_rows; }

protected:
    bool traps_errors() const override { return traps_; }
    // Step 0 jumps to 1, step 1 creates a file and goes on to 2, and step 2 ends the program. The
    // step is recorded before anything can throw, so failed attempts count too.
    int run_step(int step) override {
        steps.push_back(step);
        trace.enter("STEP");
        if (step == 0) throw Jump{1};
        if (step == 1) {
            // Opening creates a missing file but not its folder; without NUOVA it throws
            // DataFileError.
            archives::DataFile file("NUOVA/MOVIM.DAT", 10);
            return 2;
        }
        return kExitStep;
    }
    void r9000() override {
        ++exits;
        ConsoleProgram::r9000();
    }
    void r9010() override { ++handed_over; }
};

using testsupport::ScriptedConsole;

TEST_F(ProgramTest, StartUpLoadsTheCompanyAndRunsTheSteps) {
    make_terminal_file(" 7  ");
    fs::create_directory("NUOVA");
    ScriptedConsole r;
    TestProgram p(*r.console, false);
    EXPECT_EQ(p.run(), 0);
    EXPECT_EQ(p.config().company_code, "008");
    EXPECT_EQ(p.date(), "211226");
    EXPECT_EQ(p.year(), "26");
    EXPECT_EQ(p.company_name().substr(0, 15), "Oleificio Prova");
    EXPECT_EQ(p.constant_tables().work_year, 26);
    EXPECT_EQ(p.terminal_no(), "7");
    EXPECT_EQ(p.files().codes().company, "008");
    EXPECT_EQ(p.files().codes().archive, "DAT");  // single archive in the settings
    EXPECT_EQ(p.files().codes().year, "26");
    EXPECT_EQ(p.editor().editing_background, 14);
    EXPECT_EQ(p.screen_rows(), 25);
    EXPECT_EQ(p.steps, (std::vector<int>{0, 1, 2}));  // 0 jumped to 1
    EXPECT_EQ(p.exits, 1);
    EXPECT_EQ(p.handed_over, 1);
    EXPECT_EQ(p.routine().number, 9000);
}

// S and Enter answer the question about the missing folder. Step 1 then starts again from its top,
// hence the second 1 in the list, so whatever a step does before such a failure is done twice.
TEST_F(ProgramTest, MissingFolderCreatedAndTheStepRunsAgain) {
    make_terminal_file("1");
    ScriptedConsole r({Event::char_event('S'), Event::key_event(Key::Enter)});
    TestProgram p(*r.console, true);
    p.run();
    EXPECT_TRUE(fs::is_directory("NUOVA"));
    EXPECT_TRUE(fs::exists("NUOVA/MOVIM.DAT"));
    EXPECT_EQ(p.steps, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(p.exits, 1);
    EXPECT_EQ(r.backend->beeps().size(), 1u);
}

// N creates nothing and does not repeat the step, but r9000() and r9010() still run once each.
TEST_F(ProgramTest, AnswerNoLeavesThroughTheExitRoutine) {
    make_terminal_file("1");
    ScriptedConsole r({Event::char_event('N'), Event::key_event(Key::Enter)});
    TestProgram p(*r.console, true);
    p.run();
    EXPECT_FALSE(fs::exists("NUOVA"));
    EXPECT_EQ(p.steps, (std::vector<int>{0, 1}));
    EXPECT_EQ(p.exits, 1);
    EXPECT_EQ(p.handed_over, 1);
}

TEST_F(ProgramTest, MissingTerminalFolderAtStartUp) {
    // C:\QIRA is missing: the trap offers it while the terminal number is read.
    fs::create_directory("NUOVA");
    // The failure comes before step 0, so the answer repeats no step. NUOVA exists already, which
    // keeps step 1 from asking as well.
    ScriptedConsole r({Event::char_event('S'), Event::key_event(Key::Enter)});
    TestProgram p(*r.console, true);
    p.run();
    EXPECT_TRUE(fs::is_directory("root/C/QIRA"));
    EXPECT_EQ(p.steps, (std::vector<int>{0, 1, 2}));
}

// Without the trap the exception passes out through run(), and r9000() is not called.
TEST_F(ProgramTest, WithoutTheTrapTheErrorGoesOut) {
    make_terminal_file("1");
    ScriptedConsole r;
    TestProgram p(*r.console, false);
    EXPECT_THROW(p.run(), archives::DataFileError);
    EXPECT_EQ(p.exits, 0);
}

// The date field every program edits its dates with, over an old date on
// screen and a text right after its eight cells.
class DateFieldProgram : public ConsoleProgram {
public:
    using ConsoleProgram::ConsoleProgram;
    // Draws an old date in columns 10 to 17 with a bar in column 18, then edits over it; the bar
    // shows whether the field writes past its eight cells.
    int date(std::string initial, int navigation_mode = 0) {
        show(5, 10, "15/03/25|", 0, 7);
        return edit_date(5, 10, std::move(initial), 0, 7, navigation_mode);
    }
    const std::string& typed() const { return edited(); }

protected:
    int run_step(int) override { return kExitStep; }
};

struct DateCase {
    const char* name;
    std::vector<Event> keys;
    const char* shown;   // the eight cells and the text after them
    const char* handed;  // edited(), as the field's check sees it
    int check;           // r21000 of it
};

class DateFieldCases : public testing::TestWithParam<DateCase> {};

using testsupport::operator+;

const Event kClear = Event::key_event(Key::Del, console::ModCtrl);

// Emptying the field first leaves just the given text, which may be shorter than six digits: 10125
// becomes 010125, with one zero put in front.
std::vector<Event> cleared_then(std::string_view text) {
    return std::vector<Event>{kClear} + testsupport::typed(text);
}

TEST_P(DateFieldCases, TypedOverTheOldDateShowsWholeOnItsPlaceholders) {
    const DateCase& c = GetParam();
    ScriptedConsole r(c.keys);
    DateFieldProgram p(*r.console, {});
    EXPECT_EQ(p.date("150325"), kExitEnter);
    // While the six digits are edited the old date's last two cells are gone.
    EXPECT_EQ(testsupport::row_bytes(r.backend->frames().at(0).cells, 5, 16, 3), "  |");
    const std::string dots(2, static_cast<char>(250));
    const std::string blank = dots + "/" + dots + "/" + dots + "|";
    const std::string shown = c.shown;
    // The row's text starts at column 1, so offset 9 is column 10, and nine characters reach the
    // bar in column 18.
    EXPECT_EQ(r.console->screen().row_bytes(5).substr(9, 9), shown == "blank" ? blank : shown);
    EXPECT_EQ(p.typed(), c.handed);
    // Enter ends the field even on an impossible date; telling it apart is left to r21000(), which
    // gives 1 for 290225 and 0 for 290224. An empty date also gives 0.
    EXPECT_EQ(r21000(p.typed()), c.check);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DateFieldCases,
    testing::Values(DateCase{"KeptAsItWas", {Event::key_event(Key::Enter)}, "15/03/25|", "150325", 0},
                    DateCase{"EndOfJanuary", testsupport::typed("310125"), "31/01/25|", "310125", 0},
                    DateCase{"LeapDay", testsupport::typed("290224"), "29/02/24|", "290224", 0},
                    DateCase{"NoLeapDayIn25", testsupport::typed("290225"), "29/02/25|", "290225", 1},
                    DateCase{"EndOfApril", testsupport::typed("300425"), "30/04/25|", "300425", 0},
                    DateCase{"NoThirtyFirstOfApril", testsupport::typed("310425"), "31/04/25|", "310425", 1},
                    DateCase{"NoThirtySecond", testsupport::typed("320125"), "32/01/25|", "320125", 1},
                    DateCase{"EndOfTheYear", testsupport::typed("311225"), "31/12/25|", "311225", 0},
                    DateCase{"ShortFilledInFront", cleared_then("10125"), "01/01/25|", "010125", 0},
                    DateCase{"ClearedIsBlank", cleared_then(""), "blank", "", 0},
                    DateCase{"ZeroIsBlank", cleared_then("0"), "blank", "", 0}),
    [](const testing::TestParamInfo<DateCase>& info) { return info.param.name; });

// Where the form pages with PgUp and PgDn, a page key ends the date field
// and the old date is drawn back whole.
TEST(DateField, PageKeysEndItWhereTheFormPages) {
    ScriptedConsole r({Event::key_event(Key::PgDn)});
    DateFieldProgram p(*r.console, {});
    // With 1 as navigation mode PgDn ends the field, and the caller still gets the six digits
    // unchanged.
    EXPECT_EQ(p.date("150325", 1), kExitPageDown);
    EXPECT_EQ(r.console->screen().row_bytes(5).substr(9, 9), "15/03/25|");
    EXPECT_EQ(p.typed(), "150325");
}

}  // namespace
}  // namespace qira::framework
