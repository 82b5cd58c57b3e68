/*
 * Checks parse() against a table of notations and send_keys() against a scripted console. The
 * helpers key, ch and wait build the expected steps, so a row reads as text and result. Steps are
 * compared as whole lists, so a wrong order, a lost modifier or an extra step fails the row.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "launcher/macro/macro.h"
#include "testsupport/scripted_console.h"

namespace qira::macro {
namespace {

using console::Event;
using console::Key;
using console::ModAlt;
using console::ModCtrl;

Step key(Key k, std::uint8_t mods = 0) { return {Event::key_event(k, mods), {}, false}; }
Step ch(char c, std::uint8_t mods = 0) { return {Event::char_event(static_cast<std::uint8_t>(c), mods), {}, false}; }
Step wait(std::chrono::milliseconds ms) { return {Event{}, ms, true}; }

TEST(Macro, TheNotationsCases) {
    using std::chrono::milliseconds;
    // The rows fix the edge cases as well: a modifier before a group covers all of it and ends
    // with it, so in "^(a{ENTER})b" the b is plain; parentheses without a modifier are characters;
    // an unknown name or a bad count gives no step.
    const struct {
        const char* text;
        std::vector<Step> steps;
    } cases[] = {
        {"{TAB}", {key(Key::Tab)}},
        {"{TAB 3}", {key(Key::Tab), key(Key::Tab), key(Key::Tab)}},
        {"{tab}", {key(Key::Tab)}},
        {"+{TAB}", {key(Key::BackTab)}},
        {"+a", {ch('A')}},
        {"A", {ch('A')}},
        {"+A", {ch('A')}},
        {"++", {ch('+')}},
        {"^(ac)", {ch('a', ModCtrl), ch('c', ModCtrl)}},
        {"^(a{ENTER})b", {ch('a', ModCtrl), key(Key::Enter, ModCtrl), ch('b')}},
        {"%f", {ch('f', ModAlt)}},
        {"(x)", {ch('('), ch('x'), ch(')')}},
        {"{CHR 65}", {ch('A')}},
        {"{CHR 300}", {}},
        {"{}}", {ch('}')}},
        {"{+}{{}", {ch('+'), ch('{')}},
        {"~{ENTER}", {key(Key::Enter), key(Key::Enter)}},
        {"{LEFT 2}{F12}{DEL}", {key(Key::Left), key(Key::Left), key(Key::F12), key(Key::Del)}},
        {"{SLEEP 250}{PAUSE 2}{SLEEP}", {wait(milliseconds(250)), wait(milliseconds(2000)), wait(milliseconds(1))}},
        {"{LMOUSECLICK 80 32}{RMOUSECLICK 0 0}{MMOUSECLICK -1 5}",
         {{Event::click(3, 11, 1), {}, false}, {Event::click(1, 1, 3), {}, false}}},
        {"{APPACTIVATE No Such Window}", {}},
        {"{WIN}{CAPSLOCK}{NOTHING}{F16}", {}},
        {"{TAB x}", {}},
        {"{", {ch('{')}},
        {"", {}},
    };
    // A row that fails does not stop the others, and its text is printed to tell which one it was.
    for (const auto& k : cases) EXPECT_EQ(parse(k.text), k.steps) << k.text;
}

TEST(Macro, SentKeysAreReadBeforeTheTerminalsOwn) {
    // The z is waiting before send_keys() is called, so reading it last shows that sent keys go
    // ahead.
    testsupport::ScriptedConsole con({Event::char_event('z')});
    send_keys(*con.console, "{TAB}x");
    EXPECT_EQ(con.console->read_event(), Event::key_event(Key::Tab));
    EXPECT_EQ(con.console->read_event(), Event::char_event('x'));
    EXPECT_EQ(con.console->read_event(), Event::char_event('z'));
}

}  // namespace
}  // namespace qira::macro
