#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/console/console.h"
#include "platform/console/scripted_backend.h"

namespace qira::console {
namespace {

// A small program on the console: a single-line box, then each event read
// written on row 7 until the window is closed.
std::vector<Event> run_box_program(Console& con) {
    const Attr a = make_attr(15, 1);
    ScreenBuffer& s = con.screen();
    s.write(2, 3, "\xDA\xC4\xC4\xC4\xBF", a);
    s.write(3, 3, "\xB3 \x82 \xB3", a);
    s.write(4, 3, "\xC0\xC4\xC4\xC4\xD9", a);
    con.set_title("Prova");
    std::vector<Event> seen;
    for (;;) {
        Event e = con.read_event();
        if (e.type == Event::Type::Close) return seen;
        seen.push_back(e);
        s.write(7, 1, "evento " + std::to_string(seen.size()), 7);
    }
}

TEST(ScriptedConsole, ProgramDrawsBoxAndReadsKeysAndMouse) {
    auto owned = std::make_unique<ScriptedBackend>(std::vector<Event>{
        Event::key_event(Key::F5),
        Event::char_event('x', ModAlt),
        Event::click(10, 20),
        Event::wheel_event(-1, 10, 20),
    });
    ScriptedBackend& backend = *owned;
    Console con(std::move(owned));

    const std::vector<Event> seen = run_box_program(con);

    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen[0].is_key(Key::F5));
    EXPECT_TRUE(seen[1].is_char('x'));
    EXPECT_EQ(seen[1].mods, ModAlt);
    EXPECT_EQ(seen[2].type, Event::Type::MouseRelease);
    EXPECT_EQ(seen[2].row, 10);
    EXPECT_EQ(seen[2].col, 20);
    EXPECT_EQ(seen[2].button, 1);
    EXPECT_EQ(seen[3].type, Event::Type::Wheel);
    EXPECT_EQ(seen[3].wheel, -1);

    const std::string text = backend.text();
    EXPECT_NE(text.find("\n  ┌───┐\n  │ é │\n  └───┘\n"), std::string::npos) << text;
    EXPECT_EQ(backend.shown().get(2, 3), (Cell{0xDA, make_attr(15, 1)}));
    EXPECT_EQ(backend.title(), "Prova");
    // One frame per event read plus the one before the Close; the last one
    // shows the last event written.
    EXPECT_EQ(backend.frames().size(), 5u);
    EXPECT_EQ(backend.row_text(7).substr(0, 8), "evento 4");
}

TEST(ScriptedConsole, UsedUpScriptKeepsGivingClose) {
    auto owned = std::make_unique<ScriptedBackend>();
    ScriptedBackend& backend = *owned;
    Console con(std::move(owned));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(con.read_event().type, Event::Type::Close);
    backend.type("ok");
    EXPECT_TRUE(con.read_event().is_char('o'));
    EXPECT_TRUE(con.read_event().is_char('k'));
    EXPECT_EQ(con.read_event().type, Event::Type::Close);
    con.beep();
    EXPECT_EQ(backend.beeps(), (std::vector<std::size_t>{6}));  // after six frames
}

TEST(ScreenBuffer, WritesOutsideAreClipped) {
    ScreenBuffer s(3, 4);
    s.write(1, 3, "abcdef", 7);   // runs past the right edge
    s.write(0, 1, "zz", 7);       // above the top
    s.write(2, -1, "xyz", 7);     // starts left of column 1
    s.fill(3, 3, 9, 9, Cell{'#', 7});
    EXPECT_EQ(s.row_bytes(1), "  ab");
    EXPECT_EQ(s.row_bytes(2), "z   ");
    EXPECT_EQ(s.row_bytes(3), "  ##");
    EXPECT_EQ(s.get(4, 1), Cell{});
    const CellBlock outside = s.read_rect(3, 3, 4, 5);
    EXPECT_EQ(outside.at(0, 0).ch, '#');
    EXPECT_EQ(outside.at(1, 2), Cell{});
}

TEST(ScreenBuffer, NestedSavesRestoreExactly) {
    ScreenBuffer s(5, 10);
    s.write(1, 1, "base line", make_attr(14, 1));
    const CellBlock before_first = s.save();
    s.fill(1, 1, 3, 5, Cell{0xDB, make_attr(4, 2)});
    const CellBlock before_second = s.save();
    s.fill(2, 2, 5, 10, Cell{'.', make_attr(0, 7)});

    s.restore(before_second);
    EXPECT_EQ(s.save().cells, before_second.cells);
    s.restore(before_first);
    EXPECT_EQ(s.save().cells, before_first.cells);
}

TEST(ScreenBuffer, OnlyChangedCellsBecomeDirty) {
    ScreenBuffer s(2, 3);
    s.mark_presented();
    s.write(1, 1, "  ", 7);  // same as the blank cells already there
    EXPECT_FALSE(s.any_dirty());
    s.set_attr(2, 3, 0x1F);
    EXPECT_TRUE(s.dirty(2, 3));
    EXPECT_FALSE(s.dirty(2, 2));
    s.resize(3, 3);
    EXPECT_TRUE(s.dirty(1, 1));
    EXPECT_EQ(s.get(2, 3).attr, 0x1F);  // kept across the resize
}

// A mirror of another size takes only the cells dirty in the source, each
// at its own place; what lies outside either buffer is left as it was.
TEST(ScreenBuffer, MirrorTakesOnlyTheDirtyCellsThatFit) {
    ScreenBuffer source(2, 4);
    source.write(1, 1, "abcd", 7);
    source.write(2, 1, "efgh", 7);
    ScreenBuffer mirror(3, 3);
    mirror.write(3, 1, "xyz", 7);
    mirror.take_changes(source);
    EXPECT_EQ(mirror.row_text(1), "abc");
    EXPECT_EQ(mirror.row_text(2), "efg");
    EXPECT_EQ(mirror.row_text(3), "xyz");

    source.mark_presented();
    mirror.set_char(1, 1, 'Q');  // not dirty in the source: kept
    source.set_char(2, 2, 'F');
    mirror.mark_presented();
    mirror.take_changes(source);
    EXPECT_EQ(mirror.row_text(1), "Qbc");
    EXPECT_EQ(mirror.row_text(2), "eFg");
    EXPECT_TRUE(mirror.dirty(2, 2));
    EXPECT_FALSE(mirror.dirty(1, 2));
}

TEST(ScriptedConsole, TooSmallWindowIsReportedOnTheBottomRowOnly) {
    auto owned = std::make_unique<ScriptedBackend>(std::vector<Event>{}, 25, 80);
    ScriptedBackend& backend = *owned;
    Console con(std::move(owned));

    EXPECT_FALSE(con.set_size(50, 130));
    EXPECT_EQ(con.rows(), 50);  // the program's screen keeps the size it asked
    EXPECT_EQ(con.cols(), 130);
    con.screen().write(25, 1, "mio testo", 7);
    con.flush();
    EXPECT_EQ(backend.row_text(25).substr(0, 60),
              "Finestra troppo piccola: richiesti 130x50, disponibili 80x25");
    EXPECT_EQ(con.screen().row_bytes(25).substr(0, 9), "mio testo");

    // Granted: the note goes, and the row the buffer no longer covers is
    // blanked rather than left showing it.
    EXPECT_TRUE(con.set_size(24, 80));
    con.flush();
    EXPECT_EQ(con.rows(), 24);
    EXPECT_EQ(backend.row_text(25), std::string(80, ' '));
}

TEST(Cp437, EveryByteRoundTripsThroughUtf8) {
    for (int b = 1; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(byte)), byte) << b;
    }
    EXPECT_EQ(cp437_to_utf8(std::string(1, '\0')), " ");
}

TEST(Cp437, Utf8ToCodePage) {
    struct Case { const char* utf8; const char* cp437; };
    const Case cases[] = {
        {"àèéìòù", "\x85\x8A\x82\x8D\x95\x97"},
        {"20°C ½", "20\xF8" "C \xAB"},
        {"€ È", "? ?"},            // outside the code page
        {"a\xC3", "a?"},          // cut sequence
        {"\xC3(b", "?(b"},        // broken sequence
        {"\xE0\x80\xAF", "???"},  // overlong form
    };
    for (const Case& c : cases) EXPECT_EQ(utf8_to_cp437(c.utf8), c.cp437) << c.utf8;
}

}  // namespace
TEST(Cp437, TextLeavingTheScreenKeepsItsControlCodes) {
    struct Case {
        std::string cp437;
        bool plain_boxes;
        std::string utf8;
    };
    const Case cases[] = {
        {"Gentile cliente,\r\n\tla fattura\f\x1B" "E", false, "Gentile cliente,\r\n\tla fattura\f\x1B" "E"},
        {"citt\x85;qualit\x85\r\n", false, "citt\xC3\xA0;qualit\xC3\xA0\r\n"},
        {"\xDA\xC4\xC2\xBF\r\n\xB3" "a\xB3\xBA\r\n\xC0\xCD\xC1\xD9", true, "+-++\r\n|a||\r\n+=++"},
        {"\xFA\xFA\xB0\xDB \x85", true, "..## \xC3\xA0"},
        {"\xDA\xC4\xFA", false, "\xE2\x94\x8C\xE2\x94\x80\xC2\xB7"},
    };
    for (const Case& c : cases) EXPECT_EQ(cp437_text_to_utf8(c.cp437, c.plain_boxes), c.utf8) << c.cp437;
}

}  // namespace qira::console
