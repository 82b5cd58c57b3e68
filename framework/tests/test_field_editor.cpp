/*
 * Drives the field editor r20000 with scripted keys and clicks, and checks the text, exit code,
 * beeps and screen it leaves. The FieldEditor is both input and output: a test sets its width,
 * mask, mode and flags, edit() runs the whole entry in one call, and the answers are then read
 * from the same object. Several inputs hold for one entry and are reset at its end, so they must
 * be set before each edit. What was visible during the entry is read from the recorded frames, not
 * from the final screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/field_editor.h"
#include "platform/console/scripted_backend.h"
#include "testsupport/scripted_console.h"

namespace qira::framework {
namespace {

using console::Event;
using console::Key;

// The position counts from 1, as the console's cursor does; the cell blocks of the recorded frames
// count from 0, so tests that read them subtract 1.
constexpr int kRow = 5;
constexpr int kCol = 10;

// A console over scripted keys with the cursor on a field at (5, 10).
struct EditorFixture : testsupport::ScriptedConsole {
    std::unique_ptr<ScreenState> screen;
    FieldEditor field;

    // The screen has 100 columns because the click position is written in columns 93 to 98, beyond
    // an 80-column screen.
    explicit EditorFixture(std::vector<Event> events) : ScriptedConsole(std::move(events), 25, 100) {
        screen = std::make_unique<ScreenState>(*console);
        // Position n of the mask lets function key Fn end the entry, and position 1 also governs
        // Up. With eleven ones nothing is masked out; a test for a refused key puts in its own
        // mask after construction.
        field.key_mask = "11111111111";
    }
    // The sign of the width chooses the kind of field: positive takes numbers, negative takes free
    // text, and the absolute value is the number of cells. Zero takes the length of the initial
    // text. The call returns when a key or click ends the entry, so the script must contain one.
    void edit(int width, std::string initial) {
        field.width = static_cast<std::int16_t>(width);
        field.initial_text = std::move(initial);
        console->set_cursor(kRow, kCol);
        r20000(*screen, field);
    }
    std::string shown(int count) const { return console->screen().row_bytes(kRow).substr(kCol - 1, count); }
    std::size_t beeps() const { return backend->beeps().size(); }
};

// The cast keeps bytes above 0x7F from turning negative where char is signed. The events in `then`
// follow the text, normally the key that ends the entry.
std::vector<Event> typed(std::string_view text, std::vector<Event> then = {}) {
    std::vector<Event> events;
    for (char c : text) events.push_back(Event::char_event(static_cast<std::uint8_t>(c)));
    events.insert(events.end(), then.begin(), then.end());
    return events;
}

Event key(Key k, std::uint8_t mods = 0) { return Event::key_event(k, mods); }
const Event kEnter = Event::key_event(Key::Enter);

TEST(FieldEditor, MaskedFieldNeverShowsWhatIsTyped) {
    EditorFixture f(typed("abc", {kEnter}));
    f.field.masked = 1;
    f.edit(-10, "");
    EXPECT_EQ(f.field.result, "abc       ");
    EXPECT_EQ(f.shown(10), "\xFE\xFE\xFE       ");
    // Searches the recorded frames as well as the final screen, because text shown between two
    // keys would be gone by the end.
    for (const auto& frame : f.backend->frames())
        EXPECT_EQ(testsupport::row_bytes(frame.cells, kRow).find("ab"), std::string::npos);
    EXPECT_EQ(f.field.masked, 0);  // the next field shows its text again
}

TEST(FieldEditor, NumericValueShownThroughItsDecimalsMask) {
    EditorFixture f(typed("12.5", {kEnter}));
    f.screen->box_foreground_2 = 4;  // the default foreground it restores
    // Because the zero is not kept, the typed 12.5 does not have to overwrite it.
    f.edit(5, "0");  // a zero starts empty
    EXPECT_EQ(f.field.exit_code, 0);
    // The result is padded on the right, while the screen shows the same value against the right
    // edge of the field.
    EXPECT_EQ(f.field.result, "12.5 ");
    EXPECT_EQ(f.shown(5), " 12.5");
    EXPECT_EQ(f.console->screen().get(kRow, kCol).attr, console::make_attr(0, 15));
    // The normal end leaves the shared variables for the next field.
    EXPECT_EQ(f.field.width, 0);
    EXPECT_EQ(f.field.initial_text, "");
    EXPECT_EQ(f.screen->colour, console::make_attr(4, 15));
    EXPECT_EQ(f.beeps(), 0u);
}

TEST(FieldEditor, DecimalCommaOrPointAndAThousandsPointRefusedAloud) {
    struct Case {
        const char* typed;
        const char* result;
        bool said;
    };
    const Case cases[] = {
        {"1234,50", "1234.50 ", false},
        {"1234.50", "1234.50 ", false},
        {"12,5", "12.5    ", false},
        // The comma after a thousands point: refused with a word, never
        // dropped; the key that closes the box is not typed.
        {"1.234,x", "1.234   ", true},
        {"12,5,x", "12.5    ", true},
    };
    // For "1.234,x" the point is taken as the decimal mark, the comma then opens the message, x
    // closes it, and Enter ends with 1.234. The message is looked for in the recorded frames since
    // it is off the screen by the end.
    for (const Case& c : cases) {
        EditorFixture f(typed(c.typed, {kEnter}));
        f.edit(8, "");
        EXPECT_EQ(f.field.result, c.result) << c.typed;
        EXPECT_EQ(testsupport::ever_shown(*f.backend, "Un solo segno decimale"), c.said) << c.typed;
    }
}

TEST(FieldEditor, ShowsTextAndEmptyCellsWhileEditing) {
    EditorFixture f({Event::char_event('7'), kEnter});
    f.edit(4, " 3 ");
    // Before the first key: the trimmed initial text and middle dots in the editing colours.
    const console::CellBlock& first = f.backend->frames().at(0).cells;
    // The initial text " 3 " loses both blanks, so the digit stands in the first cell and the cell
    // after it is an empty one, drawn as character 250.
    EXPECT_EQ(first.at(kRow - 1, kCol - 1).ch, '3');
    EXPECT_EQ(first.at(kRow - 1, kCol).ch, 250);
    EXPECT_EQ(first.at(kRow - 1, kCol - 1).attr, console::make_attr(9, 14));
    EXPECT_EQ(f.backend->frames().at(0).cursor.col, kCol);
    EXPECT_EQ(f.field.result, "7   ");  // overwrite mode replaces the first character
}

// One entry from start to end: the field's setup, the events, and the expected text, exit code and
// total of beeps. The total also shows that the accepted keys made no sound.
struct KeyCase {
    const char* name;
    int width;
    const char* initial;
    int mode;
    const char* mask;
    std::vector<Event> events;
    const char* result;
    int exit_code;
    std::size_t beeps;
};

class FieldEditorKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(FieldEditorKeys, EndsWithResultAndCode) {
    const KeyCase& c = GetParam();
    EditorFixture f(c.events);
    // The mode and mask go in before edit(), which does not return until the entry is over.
    f.field.navigation_mode = c.mode;
    f.field.key_mask = c.mask;
    f.edit(c.width, c.initial);
    EXPECT_EQ(f.field.result, c.result);
    EXPECT_EQ(f.field.exit_code, c.exit_code);
    EXPECT_EQ(f.beeps(), c.beeps);
}

// Enter gives code 0 and pads the text to the width, while Esc gives 10 and leaves it unpadded:
// "AB" with C typed over it in six cells comes back as "CB". In "1.2.x3" the second point is
// refused, x closes the message and 3 is still accepted, giving 1.23. The names become part of the
// test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldEditorKeys,
    testing::Values(
        // The refusal of a second mark is said in a box, which a key closes.
        KeyCase{"SecondPointRefused", 6, "", 0, "11111111111", typed("1.2.x3", {kEnter}), "1.23  ", 0, 2},
        KeyCase{"MinusOnlyInFront", 4, "", 0, "11111111111", typed("-5-", {kEnter}), "-5  ", 0, 1},
        KeyCase{"LettersRefusedInNumbers", 3, "", 0, "11111111111", typed("4a", {kEnter}), "4  ", 0, 1},
        KeyCase{"NothingPushedInFrontOfMinus", 4, "-5", 0, "11111111111",
                {key(Key::Ins), Event::char_event('1'), kEnter}, "-5  ", 0, 1},
        KeyCase{"BlankTextGivesEmpty", -10, "     ", 0, "11111111111", {kEnter}, "", 0, 0},
        KeyCase{"EscAlwaysAndUnpadded", -6, "AB", 0, "00000000000", typed("C", {key(Key::Esc)}), "CB", 10, 0},
        KeyCase{"F10AllowedGivesTen", -3, "", 0, "00000000010", {key(Key::F10)}, "", 10, 0},
        KeyCase{"MaskedF3BeepsF4Ends", -3, "X", 0, "11011111111", {key(Key::F3), key(Key::F4)}, "X  ", 4, 1},
        KeyCase{"ShortMaskRefusesBeyond", -3, "", 0, "11", {key(Key::F3), key(Key::F2)}, "", 2, 1},
        KeyCase{"UpNeedsMaskPositionOne", -3, "", 0, "01111111111", {key(Key::Up), key(Key::Down)}, "", 0, 1},
        KeyCase{"UpAllowed", -3, "", 0, "11111111111", {key(Key::Up)}, "", 1, 0},
        KeyCase{"TabEndsFormatted", -3, "A", 0, "11111111111", {key(Key::Tab)}, "A  ", 13, 0},
        KeyCase{"MinusInModeOneEnds", 5, "", 1, "11111111111", typed("3-"), "3", 13, 0},
        KeyCase{"PlusInModeOneEnds", -5, "", 1, "11111111111", typed("+"), "", 14, 0},
        KeyCase{"PageKeysInModeOne", -5, "", 1, "11111111111", {key(Key::PgDn)}, "", 12, 0},
        KeyCase{"PageKeysRefusedInModeZero", -5, "", 0, "11111111111", {key(Key::PgUp), key(Key::F11), kEnter}, "",
                0, 2},
        KeyCase{"F11InModeTwo", -5, "", 2, "11111111111", {key(Key::F11)}, "", 11, 0},
        KeyCase{"InsertAtFullFieldDropsLast", -5, "ABCDE", 0, "11111111111",
                {key(Key::Ins), Event::char_event('X'), kEnter}, "XABCD", 0, 0},
        KeyCase{"InsertInTheMiddle", -5, "ABC", 0, "11111111111",
                {key(Key::Right), key(Key::Ins), Event::char_event('X'), kEnter}, "AXBC ", 0, 0},
        KeyCase{"ArrowSwitchesInsertOff", -5, "ABC", 0, "11111111111",
                {key(Key::Ins), key(Key::Right), Event::char_event('X'), kEnter}, "AXC  ", 0, 0},
        KeyCase{"FullFieldRefusesMore", -2, "", 0, "11111111111", typed("ABC", {kEnter}), "AB", 0, 1},
        KeyCase{"EndAppends", -5, "AB", 0, "11111111111", {key(Key::End), Event::char_event('C'), kEnter}, "ABC  ", 0,
                0},
        KeyCase{"HomeGoesBack", -5, "AB", 0, "11111111111",
                {key(Key::End), key(Key::Home), Event::char_event('Z'), kEnter}, "ZB   ", 0, 0},
        KeyCase{"LeftAtStartAndRightPastEndBeep", -5, "A", 0, "11111111111",
                {key(Key::Left), key(Key::Right), key(Key::Right), kEnter}, "A    ", 0, 2},
        KeyCase{"CtrlDelEmpties", -5, "ABC", 0, "11111111111", {key(Key::Del, console::ModCtrl), kEnter}, "", 0, 0},
        KeyCase{"DelOnLastCharacterEmpties", -5, "A", 0, "11111111111", {key(Key::Del), kEnter}, "", 0, 0},
        KeyCase{"DelRemovesUnderCursor", -5, "ABC", 0, "11111111111", {key(Key::Right), key(Key::Del), kEnter},
                "AC   ", 0, 0},
        KeyCase{"DelPastEndBeeps", -5, "AB", 0, "11111111111", {key(Key::End), key(Key::Del), kEnter}, "AB   ", 0, 1},
        KeyCase{"BackspaceRemovesBefore", -5, "ABC", 0, "11111111111", {key(Key::End), key(Key::Backspace), kEnter},
                "AB   ", 0, 0},
        KeyCase{"BackspaceAtStartActsAsDel", -5, "ABC", 0, "11111111111", {key(Key::Backspace), kEnter}, "BC   ", 0, 0},
        KeyCase{"BackspaceOnEmptyBeeps", -5, "", 0, "11111111111", {key(Key::Backspace), kEnter}, "", 0, 1},
        KeyCase{"AltAndControlKeysRefused", -5, "", 0, "11111111111",
                {Event::char_event('a', console::ModAlt), Event::char_event('g', console::ModCtrl), kEnter}, "", 0, 2},
        KeyCase{"CtrlCAbandonsAsEsc", -5, "", 0, "11111111111", typed("ab", {Event::char_event('c', console::ModCtrl)}),
                "ab", 10, 0},
        KeyCase{"WidthZeroTakesTextLength", 0, "123", 0, "11111111111", typed("9", {key(Key::End), kEnter}), "923", 0,
                0}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(FieldEditor, TextOfNulsStartsEmptyWithItsLength) {
    EditorFixture f({kEnter});
    // The length is given explicitly because a literal would stop at its first NUL. Width 0 then
    // makes a field of three cells.
    f.edit(0, std::string(3, '\0'));
    EXPECT_EQ(f.field.result, "");
    EXPECT_EQ(f.shown(3), "   ");
}

TEST(FieldEditor, NegativeValueShownAsBlanksKeepsSign) {
    EditorFixture f(typed("-3", {kEnter}));
    // Fills the cells first, so that blanks at the end prove the editor wrote them and the cells
    // were not merely untouched.
    f.console->screen().write(kRow, kCol, "XXXX", 7);
    f.edit(4, "");
    EXPECT_EQ(f.field.result, "-3  ");
    EXPECT_EQ(f.shown(4), "    ");
}

TEST(FieldEditor, UpperCaseFlagAndImmediateEndLeavesFieldAsDrawn) {
    EditorFixture f(typed("ab", {key(Key::Esc)}));
    f.field.upper_case = 1;
    f.edit(-4, "");
    // The flag acts on the typed letters, and Esc gives them back without padding to four.
    EXPECT_EQ(f.field.result, "AB");
    EXPECT_EQ(f.field.upper_case, 0);
    // As last drawn in the editing colours, with the empty cells.
    EXPECT_EQ(f.shown(4), std::string("AB") + '\xFA' + '\xFA');
}

TEST(FieldEditor, ClickInAnotherFieldsZoneEndsNamingIt) {
    // Column 40 is the last one of the third zone, so the click also tests the zone's upper edge.
    EditorFixture f(typed("77", {Event::click(12, 40)}));
    f.field.zone_flag = 1;
    f.field.zones[0] = "8.20.10.0";
    f.field.zones[2] = "12.35.6.0";  // columns 35..40
    int chained = 0;
    f.field.CHAINP = [&] { ++chained; };
    f.edit(-5, "OLD");
    EXPECT_EQ(f.field.exit_code, 0);
    // Zones are numbered from 1 in the answer, so zones[2] is reported as 3.
    EXPECT_EQ(f.field.clicked_zone, 3);
    EXPECT_EQ(f.field.result, "OLD  ");  // the initial text, not what was typed
    EXPECT_EQ(f.shown(5), "OLD  ");
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(f.field.zone_hit, 0);
    EXPECT_EQ(f.field.width, -5);  // left for the program that moves to the clicked field
    EXPECT_EQ(f.field.initial_text, "OLD");
}

TEST(FieldEditor, ClickOutsideZonesBeepsAndShowsPosition) {
    // Column 41 is one past the zone, which covers 35 to 35 + 6 - 1 = 40. The second click falls
    // on the first column of the other zone but with the right button, so both beep and the entry
    // goes on until Enter.
    EditorFixture f({Event::click(12, 41), Event::click(8, 20, 3), kEnter});
    f.field.zone_flag = 1;
    f.field.zones[0] = "12.35.6.0";
    f.field.zones[1] = "8.20.10.0";  // a right click tests no zone
    f.field.status_row = 20;
    f.edit(-5, "A");
    EXPECT_EQ(f.beeps(), 2u);
    EXPECT_EQ(f.field.clicked_zone, 0);
    EXPECT_EQ(f.field.result, "A    ");
    // The position of the latest click stands here, the row padded to two characters and the
    // column to three.
    EXPECT_EQ(f.console->screen().row_bytes(20).substr(92, 6), " 8- 20");
    EXPECT_EQ(f.console->screen().get(20, 93).attr, console::make_attr(7, 8));
}

TEST(FieldEditor, ZoneHitGivesBackTheSavedScreen) {
    for (int mode : {1, 2}) {
        EditorFixture f({Event::click(3, 3)});
        f.console->screen().write(3, 1, "under", 7);
        // Saved before the popup is written and before the field is drawn, so the restored screen
        // has neither. That is why mode 2 leaves the field's cells blank.
        f.field.zone_screen = SALVSCH(f.console->screen());
        f.console->screen().write(3, 1, "popup", 7);
        f.field.zone_flag = 1;
        f.field.zones[0] = "3.1.5.0";
        f.field.zone_screen_mode = mode;
        f.edit(-3, "Q");
        EXPECT_EQ(f.console->screen().row_bytes(3).substr(0, 5), "under") << mode;
        EXPECT_EQ(f.field.zone_screen_mode, 0);
        EXPECT_FALSE(f.field.zone_screen.held());
        // Mode 1 repaints the field over the restored screen; mode 2 does not.
        EXPECT_EQ(f.shown(3), mode == 1 ? "Q  " : "   ") << mode;
    }
}

TEST(FieldEditor, ClosedConsoleEndsTheEdit) {
    EditorFixture f(typed("1"));  // the script runs out: the console closes
    // The exit codes stand for keys and clicks; running out of events is reported by an exception
    // instead, so the entry cannot pass for a finished one.
    EXPECT_THROW(f.edit(3, ""), ConsoleClosed);
}

}  // namespace
}  // namespace qira::framework
