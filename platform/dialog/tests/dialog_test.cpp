/*
 * Runs dialogs against a scripted console and checks the result, the log of callbacks and the
 * screen text. Form is the window most tests share; its callbacks append to log, so the order of
 * entries shows the order of events. Frames and control rectangles count from 0, while clicks and
 * window_row count from 1. Placement and the edit box are also tested directly, without a console.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialog/controls.h"
#include "platform/dialog/dialog.h"
#include "support.h"

namespace qira::dialog {
namespace {

using console::Event;
using console::Key;
using testing::ScriptedConsole;

// A window of an edit box and two buttons, "OK" the default, that records
// what happened.
struct Form {
    Dialog dialog{"Prova", 5, 30};
    EditBox* name = nullptr;
    std::vector<std::string> log;
    // The callbacks hold `this`, so a Form has to stay where it was built while its dialog is in
    // use.
    Form() {
        dialog.add<Label>(Rect{0, 0, 1, 6}, "Nome:");
        name = &dialog.add<EditBox>(Rect{0, 6, 1, 20});
        name->on_change = [this](const std::string& t) { log.push_back("testo " + t); };
        Button& ok = dialog.add<Button>(Rect{2, 2, 1, 10}, "&OK", [this] {
            log.push_back("OK");
            dialog.end(Result::Ok);
        });
        // This button does not end the dialog, so a script can go on after pressing it.
        dialog.add<Button>(Rect{2, 14, 1, 12}, "&Salva", [this] { log.push_back("Salva"); });
        dialog.set_default(ok);
    }
    Result run(std::vector<Event> events) {
        ScriptedConsole con(std::move(events));
        return dialog.run(*con.console);
    }
};

// The 5 by 30 client area gains a frame cell on each side, 7 by 32, and lands at row (25 - 7) / 2
// = 9 and column (80 - 32) / 2 = 24.
TEST(Dialog, DrawsCaptionCloseBoxAndFrameCentred) {
    Form form;
    ScriptedConsole con({Event::key_event(Key::Esc)});
    form.dialog.run(*con.console);
    // 7 rows by 32 columns centred on 25 by 80: rows 10 to 16, columns 25 to 56.
    EXPECT_EQ(form.dialog.frame(), (Rect{9, 24, 7, 32}));
    EXPECT_EQ(con.window_row(10), std::string(24, ' ') + " Prova                      [X] " + std::string(24, ' '));
    EXPECT_EQ(con.window_row(11), std::string(24, ' ') + "│Nome: " + std::string(24, ' ') + "│" + std::string(24, ' '));
    EXPECT_EQ(con.window_row(13), std::string(24, ' ') + "│     [OK]       [Salva]       │" + std::string(24, ' '));
    std::string bottom = std::string(24, ' ') + "└";
    for (int i = 0; i < 30; ++i) bottom += "─";
    EXPECT_EQ(con.window_row(16), bottom + "┘" + std::string(24, ' '));
    // The window leaves the screen as it found it.
    EXPECT_EQ(con.backend->text().find_first_not_of('\n'), std::string::npos);
}

TEST(Dialog, EnterPressesTheDefaultButtonFromAnEditBox) {
    Form form;
    ScriptedConsole con;
    con.backend->type("ab");
    // Backspace changes the text too, hence the third "testo" entry before "OK".
    con.backend->push({Event::key_event(Key::Backspace), Event::key_event(Key::Enter)});
    EXPECT_EQ(form.dialog.run(*con.console), Result::Ok);
    EXPECT_EQ(form.log, (std::vector<std::string>{"testo a", "testo ab", "testo a", "OK"}));
    EXPECT_EQ(form.name->text(), "a");
}

// The focus starts in the edit box, so two Tabs pass OK and reach Salva. Enter then presses Salva
// although OK is the default; BackTab goes back to OK, which ends the run.
TEST(Dialog, TabMovesTheFocusAndEnterPressesTheFocusedButton) {
    Form form;
    EXPECT_EQ(form.run({Event::key_event(Key::Tab), Event::key_event(Key::Tab), Event::key_event(Key::Enter),
                        Event::key_event(Key::BackTab), Event::key_event(Key::Enter)}),
              Result::Ok);
    EXPECT_EQ(form.log, (std::vector<std::string>{"Salva", "OK"}));
}

TEST(Dialog, EscCancelsCloseBoxAndCloseEventClose) {
    EXPECT_EQ(Form().run({Event::key_event(Key::Esc)}), Result::Cancel);
    // The close box is at the right end of the caption: screen row 10,
    // columns 53 to 55.
    EXPECT_EQ(Form().run({Event::click(10, 54)}), Result::Closed);
    Event close;
    close.type = Event::Type::Close;
    EXPECT_EQ(Form().run({close}), Result::Closed);
    Form escaped;
    bool heard = false;
    // With on_escape set, the handler decides the result: Closed here, where a plain Esc gives
    // Cancel.
    escaped.dialog.on_escape = [&] { heard = true; escaped.dialog.end(Result::Closed); };
    EXPECT_EQ(escaped.run({Event::key_event(Key::Esc)}), Result::Closed);
    EXPECT_TRUE(heard);
}

// Client column 0 is screen column 26, so Salva's rectangle covers columns 40 to 51 and OK's 28 to
// 37; both clicks fall inside.
TEST(Dialog, MouseAndAccessLettersPressButtons) {
    Form form;
    // "[Salva]" is on screen row 13 from column 41; "[OK]" from column 31.
    EXPECT_EQ(form.run({Event::click(13, 42), Event::char_event('s', console::ModAlt), Event::click(13, 32)}),
              Result::Ok);
    EXPECT_EQ(form.log, (std::vector<std::string>{"Salva", "Salva", "OK"}));
}

TEST(Dialog, ResizeCentresTheWindowAgain) {
    Form form;
    form.dialog.place(25, 80);
    console::Event resize;
    resize.type = console::Event::Type::Resize;
    // A resize event carries the new screen size in row and col: (15 - 7) / 2 = 4 and (40 - 32) /
    // 2 = 4.
    resize.row = 15;
    resize.col = 40;
    form.dialog.handle(resize);
    EXPECT_EQ(form.dialog.frame(), (Rect{4, 4, 7, 32}));
}

// With its frame the window would be 42 by 122. It is cut to 25 by 80, and the frame takes 2 from
// each, leaving 23 by 78 for the client area.
TEST(Dialog, TooLargeWindowShrinksToTheScreen) {
    Dialog big("Grande", 40, 120);
    big.place(25, 80);
    EXPECT_EQ(big.frame(), (Rect{0, 0, 25, 80}));
    EXPECT_EQ(big.client_rows(), 23);
    EXPECT_EQ(big.client_cols(), 78);
}

TEST(Button, LinesOfALabelStandCentredWithoutBrackets) {
    Dialog dialog{"Prova", 5, 30};
    dialog.add<Button>(Rect{0, 0, 4, 12}, "GESTIONE\n\nDEROR", nullptr);
    // Ten letters fill the ten columns, so no brackets are drawn, while "Vendita" with brackets
    // takes nine and keeps them.
    dialog.add<Button>(Rect{0, 14, 1, 10}, "Produzione", nullptr);
    dialog.add<Button>(Rect{2, 14, 1, 10}, "Vendita", nullptr);
    ScriptedConsole con({Event::key_event(Key::Esc)});
    dialog.run(*con.console);
    // Client area from screen row 11, column 26.
    const auto cells = [&](int row) { return console::utf8_to_cp437(con.window_row(row)).substr(25, 24); };
    // The row is converted to one byte per cell before cutting, as frame characters take several
    // bytes in UTF-8 and would shift the columns.
    EXPECT_EQ(cells(11), "  GESTIONE    Produzione");
    EXPECT_EQ(cells(12).substr(0, 12), std::string(12, ' '));
    EXPECT_EQ(cells(13), "   DEROR      [Vendita] ");
}

TEST(EditBox, CursorKeysEditInTheMiddleAndScroll) {
    EditBox box(Rect{0, 0, 1, 4});
    box.key(Event::char_event('a'));
    box.key(Event::char_event('c'));
    box.key(Event::key_event(Key::Left));
    box.key(Event::char_event('b'));
    EXPECT_EQ(box.text(), "abc");
    box.key(Event::key_event(Key::Home));
    box.key(Event::key_event(Key::Del));
    EXPECT_EQ(box.text(), "bc");
    box.key(Event::key_event(Key::End));
    for (const char c : std::string("defg")) box.key(Event::char_event(static_cast<std::uint8_t>(c)));
    // Six characters in four cells: the caret stays in sight.
    EXPECT_EQ(box.cursor(), std::make_pair(0, 3));
    // False tells the caller that the box did not take the key: a character with Ctrl is not
    // typed, and Enter is left to others.
    EXPECT_FALSE(box.key(Event::char_event('x', console::ModCtrl)));
    EXPECT_FALSE(box.key(Event::key_event(Key::Enter)));
}

}  // namespace
}  // namespace qira::dialog
