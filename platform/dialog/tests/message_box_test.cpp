/*
 * Runs message boxes on a scripted console and checks which answer each event gives and how a long
 * text is laid out on the screen. The short cases go through answer_to, while the layout test
 * keeps its own console because it reads the rows and the beeps afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/dialog/message_box.h"
#include "support.h"
#include "testsupport/scripted_console.h"

namespace qira::dialog {
namespace {

using console::Event;
using console::Key;
using testing::ScriptedConsole;

Answer answer_to(std::vector<Event> keys, Buttons buttons = Buttons::yes_no_cancel) {
    ScriptedConsole con(std::move(keys));
    return message_box(*con.console, "Termine", "Hai chiesto di uscire!", buttons);
}

TEST(MessageBox, EachButtonGivesItsAnswer) {
    EXPECT_EQ(answer_to({Event::key_event(Key::Enter)}), Answer::yes);
    EXPECT_EQ(answer_to({Event::key_event(Key::Tab), Event::key_event(Key::Enter)}), Answer::no);
    EXPECT_EQ(answer_to({Event::char_event('a', console::ModAlt)}), Answer::cancel);
    EXPECT_EQ(answer_to({Event::key_event(Key::Esc)}), Answer::cancel);
    // With OK as the only button there is no cancel to give, so Esc answers ok.
    EXPECT_EQ(answer_to({Event::key_event(Key::Esc)}, Buttons::ok), Answer::ok);
    Event close;
    close.type = Event::Type::Close;
    EXPECT_EQ(answer_to({close}), Answer::cancel);
}

TEST(MessageBox, LongTextWrapsAtBlanksInsideTheScreenAndBeeps) {
    ScriptedConsole con({Event::key_event(Key::Enter)});
    // The word of 90 letters is wider than the 80-column screen, so it has to be cut.
    const std::string text = "La cartella " + std::string(90, 'x') + " non puo' essere creata";
    EXPECT_EQ(message_box(*con.console, "Errore", text, Buttons::ok, true), Answer::ok);
    EXPECT_EQ(con.backend->beeps().size(), 1u);
    bool cut_word = false, rest = false;
    for (int r = 1; r <= 25; ++r) {
        const std::string row = con.window_row(r);
        // Counted in CP437, where each cell is one byte; in UTF-8 the frame characters take
        // several.
        EXPECT_EQ(console::utf8_to_cp437(row).size(), 80u);
        if (row.find(std::string(72, 'x')) != std::string::npos) cut_word = true;
        if (row.find("non puo' essere creata") != std::string::npos) rest = true;
    }
    EXPECT_TRUE(cut_word);
    EXPECT_TRUE(rest);
}

}  // namespace
}  // namespace qira::dialog
