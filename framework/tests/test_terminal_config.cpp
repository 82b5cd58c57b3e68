/*
 * These tests feed r60000 small TTY.DAT files and check both the configuration it fills in and the
 * bytes it leaves on disk. Tty builds a record by position, and read_config writes it, runs r60000
 * and hands back the result. Each test that touches the file makes its WorkFolder first, since
 * TTY.DAT is a relative name. The last test needs no file and checks the default colours alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "archives/archive.h"
#include "framework/terminal_config.h"
#include "platform/console/scripted_backend.h"
#include "testsupport/work_folder.h"

namespace qira::framework {
namespace {

using testsupport::WorkFolder;

// A TTY.DAT of 37 positions; `at` places text from a 1-based position.
struct Tty {
    std::string bytes = std::string(37, ' ');
    // Overwrites in place, so the record stays 37 bytes long as long as the text ends by position
    // 37; text running past the end would lengthen it. Returning *this lets the calls chain.
    Tty& at(int position, std::string_view text) {
        bytes.replace(static_cast<std::size_t>(position - 1), text.size(), text);
        return *this;
    }
};

TerminalConfig read_config(const std::string& tty, std::string override_switch = {}) {
    WorkFolder::write("TTY.DAT", tty);
    archives::Archive archive;
    TerminalConfig config;
    // The override has to be in place before r60000 runs, because the company code is settled
    // during that call.
    config.company_switch_override = std::move(override_switch);
    r60000(archive, config);
    // r60000 is expected to return with number 10 still open. The archive is destroyed when this
    // helper returns, so callers read TTY.DAT back only after that.
    EXPECT_TRUE(archive.is_open(10));
    return config;
}

TEST(TerminalConfig, ReadsEveryPositionAndWritesBackOnlyTheDisplayMode) {
    WorkFolder folder;
    // Positions 15 to 34 are one 20-byte field: 9 characters of path, 5 blanks and 6 zero bytes.
    // The test expects both kinds of padding to be gone from folder_prefix. The padding is passed
    // as a std::string because a plain literal would stop at its first zero byte.
    std::string tty = Tty{}
                          .at(1, "X")
                          .at(2, "a")
                          .at(3, "b")
                          .at(4, "26")
                          .at(8, "Z")
                          .at(9, "P")
                          .at(10, "008")
                          .at(13, "q")
                          .at(14, ".")
                          .at(15, std::string("/srv/reg/") + std::string(5, ' ') + std::string(6, '\0'))
                          .at(35, "r")
                          .at(36, "\x34\xFF")
                          .bytes;
    TerminalConfig c = read_config(tty);
    EXPECT_EQ(c.display_mode, 'C');
    EXPECT_EQ(c.setting_2, 'a');
    EXPECT_EQ(c.setting_3, 'b');
    EXPECT_EQ(c.year_code, "26");
    EXPECT_EQ(c.next_year, 27);
    EXPECT_EQ(c.setting_8, 'C');
    EXPECT_EQ(c.company_code, "008");
    EXPECT_EQ(c.setting_13, 'q');
    EXPECT_EQ(c.flag_14, 1);
    EXPECT_EQ(c.folder_prefix, "/srv/reg/");
    EXPECT_EQ(c.setting_35, 'r');
    // The bytes 0x34 and 0xFF at positions 36 and 37 are read low byte first and signed, giving
    // 0xFF34, which is -204.
    EXPECT_EQ(c.value_36, static_cast<std::int16_t>(0xFF34));
    std::string expected = tty;
    expected[0] = 'C';  // the record 8 correction stays in memory
    EXPECT_EQ(WorkFolder::read("TTY.DAT"), expected);
}

// Both 'M' and 'E' are accepted values, so nothing is corrected and the file must come back byte
// for byte. The ',' at position 14 gives flag 0, where '.' gave 1 in the test above.
TEST(TerminalConfig, KeepsDisplayModeM) {
    WorkFolder folder;
    std::string tty = Tty{}.at(1, "M").at(8, "E").at(14, ",").bytes;
    TerminalConfig c = read_config(tty);
    EXPECT_EQ(c.display_mode, 'M');
    EXPECT_EQ(c.setting_8, 'E');
    EXPECT_EQ(c.flag_14, 0);
    EXPECT_EQ(WorkFolder::read("TTY.DAT"), tty);
}

struct CompanyCase {
    const char* company_switch;
    const char* override_switch;
    // A std::string, unlike its neighbours, so that the case of three zero bytes keeps its length;
    // through a const char* it would arrive as empty text.
    std::string code;
    const char* expected;
};

class TerminalCompanyCode : public testing::TestWithParam<CompanyCase> {};

TEST_P(TerminalCompanyCode, FollowsTheSwitchAndTheCodeRules) {
    const CompanyCase& p = GetParam();
    WorkFolder folder;
    TerminalConfig c = read_config(Tty{}.at(1, "C").at(9, p.company_switch).at(10, p.code).bytes, p.override_switch);
    EXPECT_EQ(c.company_code, p.expected) << p.company_switch << " " << p.code;
}

// The last three cases show that a non-empty override wins over position 9: code 123 under switch
// W gives DAT, but 123 once P overrides it, and under switch P it gives DAT once W overrides it.
INSTANTIATE_TEST_SUITE_P(Cases, TerminalCompanyCode,
                         testing::Values(CompanyCase{"P", "", "008", "008"}, CompanyCase{"F", "", "000", "DAT"},
                                         CompanyCase{"M", "", "DIS", "DIS"}, CompanyCase{"X", "", "ABC", "DAT"},
                                         CompanyCase{"P", "", "DAT", "DAT"}, CompanyCase{"P", "", "8  ", "DAT"},
                                         CompanyCase{"P", "", std::string(3, '\0'), "DAT"},
                                         CompanyCase{"W", "", "123", "DAT"}, CompanyCase{"W", "P", "123", "123"},
                                         CompanyCase{"P", "W", "123", "DAT"}));

TEST(TerminalConfig, MissingFileGetsTheDefaults) {
    WorkFolder folder;
    archives::Archive archive;
    TerminalConfig c;
    r60000(archive, c);
    EXPECT_EQ(c.display_mode, 'C');
    EXPECT_EQ(c.setting_8, 'C');
    EXPECT_EQ(c.company_code, "DAT");
    EXPECT_EQ(c.folder_prefix, "");
    // A missing year leaves 1 here, which matches a year of 0 plus one, just as "26" gives 27.
    EXPECT_EQ(c.next_year, 1);
    EXPECT_EQ(c.flag_14, 0);
    EXPECT_EQ(c.value_36, 0);
    // The archive is still alive at this point, so the corrected byte must already be visible to a
    // second reader of the file.
    EXPECT_EQ(WorkFolder::read("TTY.DAT"), "C");  // created, with the corrected display mode
}

TEST(TerminalConfig, ShortAndGarbageFilesAreCorrected) {
    WorkFolder folder;
    // A two-byte file supplies positions 1 and 2 only. The rest falls back to defaults, and the
    // file is not padded out to 37 bytes.
    TerminalConfig short_file = read_config("M2");
    EXPECT_EQ(short_file.display_mode, 'M');
    EXPECT_EQ(short_file.setting_2, '2');
    EXPECT_EQ(short_file.company_code, "DAT");
    EXPECT_EQ(WorkFolder::read("TTY.DAT"), "M2");

    std::string garbage;
    // The cast wraps modulo 256: the bytes start at 0x80, reach 0xFE at i = 18 and go on from 0x05
    // at i = 19. Sixty bytes also make the file longer than the 37 positions.
    for (int i = 0; i < 60; ++i) garbage += static_cast<char>(0x80 + i * 7);
    TerminalConfig g = read_config(garbage);
    EXPECT_EQ(g.display_mode, 'C');
    EXPECT_EQ(g.setting_8, 'C');
    EXPECT_EQ(g.company_code, "DAT");
    std::string written = WorkFolder::read("TTY.DAT");
    EXPECT_EQ(written[0], 'C');
    // Only the first byte may change, so the bytes beyond position 37 have to survive the write
    // too.
    EXPECT_EQ(written.substr(1), garbage.substr(1));
}

TEST(TerminalConfig, DefaultColourScheme) {
    ColourScheme scheme = default_colour_scheme();
    EXPECT_EQ(scheme.named[3], 3);
    EXPECT_EQ(scheme.error_background(), 12);
    EXPECT_EQ(scheme.screens.front(), (ColourPair{14, 5}));
    EXPECT_EQ(scheme.screens.back(), (ColourPair{14, 9}));

    console::Console console(std::make_unique<console::ScriptedBackend>());
    ScreenState screen(console);
    // These start at values other than the expected ones, so the checks below fail if
    // set_default_colours leaves a field alone.
    screen.box_foreground_1 = 7;
    screen.box_foreground_2 = 5;
    FieldEditor field;
    field.finished_background = 3;
    set_default_colours(field, screen);
    EXPECT_EQ(field.finished_background, 15);
    EXPECT_EQ(screen.box_foreground_1, 0);
    EXPECT_EQ(screen.box_foreground_2, 0);
}

}  // namespace
}  // namespace qira::framework
