#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/dialog/date_picker.h"
#include "platform/dialog/menu_bar.h"
#include "support.h"

namespace qira::dialog {
namespace {

using console::Event;
using console::Key;
namespace chr = std::chrono;

// A window with "File" (Apri, Esci on Ctrl+Q) and "Aiuto" (Info) menus.
struct MenuWindow {
    Dialog dialog{"Menu", 10, 40};
    MenuBar* bar = nullptr;
    std::vector<std::string> log;
    MenuWindow() {
        Event ctrl_q = Event::char_event('q', console::ModCtrl);
        bar = &dialog.add<MenuBar>(40, std::vector<Menu>{
            {"&File", {{"&Apri", std::nullopt, "", [this] { log.push_back("Apri"); }, {}},
                       {"&Esci", ctrl_q, "Ctrl+Q", [this] { log.push_back("Esci"); dialog.end(Result::Ok); }, {}}}},
            {"&Aiuto", {{"&Info", std::nullopt, "", [this] { log.push_back("Info"); }, {}}}},
        });
    }
    Result run(std::vector<Event> events) {
        testing::ScriptedConsole con(std::move(events));
        return dialog.run(*con.console);
    }
};

TEST(MenuBar, AccessLettersArrowsEnterAndAccelerators) {
    MenuWindow w;
    EXPECT_EQ(w.run({Event::char_event('f', console::ModAlt), Event::key_event(Key::Enter),   // Apri
                     Event::key_event(Key::F10), Event::key_event(Key::Right), Event::char_event('i'),  // Info
                     Event::char_event('a', console::ModAlt), Event::key_event(Key::Esc),  // opened, closed
                     Event::char_event('f', console::ModAlt), Event::key_event(Key::Up), Event::key_event(Key::Down),
                     Event::key_event(Key::Esc), Event::char_event('q', console::ModCtrl)}),
              Result::Ok);
    EXPECT_EQ(w.log, (std::vector<std::string>{"Apri", "Info", "Esci"}));
}

TEST(MenuBar, ClicksOpenTheMenuAndChooseAnItem) {
    MenuWindow w;
    // The window's client area starts at screen row 8, column 21; "File"
    // is at client column 1, its items below it from client row 2.
    EXPECT_EQ(w.run({Event::click(8, 23), Event::click(10, 24), Event::click(8, 23), Event::click(15, 40),
                     Event::click(8, 23), Event::click(11, 24)}),
              Result::Ok);
    EXPECT_EQ(w.log, (std::vector<std::string>{"Apri", "Esci"}));  // the click beside the menu chose nothing
}

TEST(MenuBar, OpenMenuIsDrawnOverTheWindow) {
    MenuWindow w;
    testing::ScriptedConsole con({Event::key_event(Key::F10), Event::key_event(Key::Esc), Event::key_event(Key::Esc)});
    w.dialog.run(*con.console);
    const auto& frames = con.backend->frames();
    ASSERT_GE(frames.size(), 3u);
    const console::CellBlock& open = frames[1].cells;  // after F10
    std::string row;
    for (int c = 20; c < 40; ++c) row += static_cast<char>(open.at(10, c).ch);
    EXPECT_EQ(console::cp437_to_utf8(row), "│ Esci  Ctrl+Q │    ");
}

TEST(MenuBar, SeparatorsAreDrawnAsLinesAndPassedOver) {
    Dialog dialog{"Menu", 10, 40};
    std::vector<std::string> log;
    const auto item = [&](std::string label) {
        return MenuItem{label, std::nullopt, "", [&log, label] { log.push_back(label); }, {}};
    };
    dialog.add<MenuBar>(40, std::vector<Menu>{{"&File", {item("&Apri"), MenuItem{}, item("&Salva")}}});
    // Down from Apri lands on Salva, Up from there on Apri again; a click on
    // the line chooses nothing and leaves the menu open.
    testing::ScriptedConsole con({Event::key_event(Key::F10), Event::key_event(Key::Down), Event::key_event(Key::Enter),
                                  Event::key_event(Key::F10), Event::key_event(Key::Down), Event::key_event(Key::Up),
                                  Event::key_event(Key::Enter), Event::key_event(Key::F10), Event::click(11, 24),
                                  Event::key_event(Key::Enter)});
    dialog.run(*con.console);
    EXPECT_EQ(log, (std::vector<std::string>{"&Salva", "&Apri", "&Apri"}));
    const console::CellBlock& open = con.backend->frames()[1].cells;
    std::string row;
    for (int c = 20; c < 31; ++c) row += static_cast<char>(open.at(10, c).ch);
    EXPECT_EQ(console::cp437_to_utf8(row), "├─────────┤");
}

TEST(MenuBar, SubmenuOpensBesideItsItem) {
    Dialog dialog{"Menu", 12, 60};
    std::vector<std::string> log;
    const auto item = [&](std::string label, std::optional<Event> accel = std::nullopt) {
        return MenuItem{label, accel, "", [&log, label] { log.push_back(label); }, {}};
    };
    const Event ctrl_k = Event::char_event('k', console::ModCtrl);
    MenuItem lots{"&Lotti", std::nullopt, "", nullptr, {item("&Carico"), MenuItem{}, item("&Scarico", ctrl_k)}};
    dialog.add<MenuBar>(60, std::vector<Menu>{{"&Utility", {item("&Copie"), lots, item("&News")}}});
    // Right opens the submenu of Lotti, Down passes its line; Enter on Lotti
    // opens it too, ESC closes only it; its access letter opens it, and an
    // accelerator inside it works with the menu closed.
    testing::ScriptedConsole con({Event::key_event(Key::F10), Event::key_event(Key::Down), Event::key_event(Key::Right),
                                  Event::key_event(Key::Down), Event::key_event(Key::Enter),
                                  Event::key_event(Key::F10), Event::key_event(Key::Down), Event::key_event(Key::Enter),
                                  Event::key_event(Key::Esc), Event::key_event(Key::Down), Event::key_event(Key::Enter),
                                  Event::key_event(Key::F10), Event::char_event('l'), Event::char_event('c'), ctrl_k});
    dialog.run(*con.console);
    EXPECT_EQ(log, (std::vector<std::string>{"&Scarico", "&News", "&Carico", "&Scarico"}));
    // Drawn to the right of the menu, at the row of its item.
    const console::CellBlock& open = con.backend->frames()[3].cells;
    std::string row;
    for (int c = 0; c < 60; ++c) row += static_cast<char>(open.at(9, c).ch);
    EXPECT_NE(console::cp437_to_utf8(row).find("Lotti ► │ Carico"), std::string::npos) << console::cp437_to_utf8(row);
}

TEST(DatePicker, DaysMonthsAndTheMonthEnd) {
    DatePicker picker(Rect{0, 0, 1, 11}, chr::year(2024) / 1 / 31);
    std::vector<chr::year_month_day> seen;
    picker.on_change = [&](chr::year_month_day d) { seen.push_back(d); };
    picker.key(Event::key_event(Key::PgUp));  // 31 January + a month: 29 February of a leap year
    picker.key(Event::key_event(Key::Up));
    picker.wheel(-1);
    picker.key(Event::key_event(Key::Down));
    picker.key(Event::key_event(Key::PgDn));
    EXPECT_EQ(seen, (std::vector<chr::year_month_day>{chr::year(2024) / 2 / 29, chr::year(2024) / 3 / 1,
                                                     chr::year(2024) / 2 / 29, chr::year(2024) / 2 / 28,
                                                     chr::year(2024) / 1 / 28}));
    console::ScreenBuffer screen(3, 20);
    Canvas canvas(screen, {0, 0, 1, 11});
    picker.draw(canvas, false);
    EXPECT_EQ(console::cp437_to_utf8(screen.row_bytes(1).substr(0, 11)), "28/01/2024▼");
}

}  // namespace
}  // namespace qira::dialog
