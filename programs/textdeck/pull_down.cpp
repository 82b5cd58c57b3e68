/*
 * Runs the menu bar until an item is chosen or the user gives up. Bar::run draws, reads one event
 * and passes it to on_event, where an empty optional means carry on and a value ends the run.
 * Enter, Down, hot letters and clicks on a title all lead to choose, which returns a plain title's
 * number or has drop show the title's menu. current_ ties these together: it picks the highlighted
 * title, the menu to open and the column it hangs from.
 */
#include "programs/textdeck/pull_down.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "framework/field_editor.h"
#include "framework/windows.h"
#include "framework/popupmenu.h"
#include "programs/textdeck/menu_definition.h"

namespace qira::textdeck {

namespace {

constexpr int kBarRow = 1;
constexpr int kFirstColumn = 2;
constexpr console::Attr kBarColour = 0x70;       // black on light grey
constexpr console::Attr kBarHot = 0x74;          // the hot letters in red
constexpr console::Attr kBarCurrent = 0x1F;      // white on blue

char upper(unsigned char c) { return static_cast<char>(std::toupper(c)); }

class Bar {
public:
    // Each title takes its caption plus a blank on either side, and one more column parts it from
    // the next. "Movimenti", nine letters, starts at column 2, so the second title starts at 14.
    explicit Bar(console::Console& console) : console_(console), titles_(console_menus()[1]) {
        int col = kFirstColumn;
        for (const MenuEntry& title : titles_) {
            columns_.push_back(col);
            col += static_cast<int>(title.caption.size()) + 3;
        }
    }

    int run() {
        for (;;) {
            draw();
            const console::Event event = console_.read_event();
            if (event.type == console::Event::Type::Close) throw framework::ConsoleClosed();
            // What counts is whether a value is present, not whether it is nonzero.
            if (const std::optional<int> chosen = on_event(event)) return *chosen;
        }
    }

private:
    size_t count() const { return titles_.size(); }

    void draw() {
        console::ScreenBuffer& screen = console_.screen();
        screen.fill(kBarRow, 1, kBarRow, screen.cols(), console::Cell{' ', kBarColour});
        for (size_t i = 0; i < count(); ++i) {
            const MenuEntry& title = titles_[i];
            const console::Attr colour = i == current_ ? kBarCurrent : kBarColour;
            screen.write(kBarRow, columns_[i], " " + title.caption + " ", colour);
            // The title is written with a leading blank, so the 1-based hot position added to its
            // column lands on the letter itself. The current title is left out to keep its
            // highlight in one colour.
            if (title.hot > 0 && i != current_) framework::COLRIGA(screen, kBarRow, columns_[i] + title.hot, 1, kBarHot);
        }
    }

    // Case does not count, and the first title with the letter wins: "a" gives Archivi.
    std::optional<size_t> title_of_letter(unsigned char letter) const {
        for (size_t i = 0; i < count(); ++i) {
            const MenuEntry& title = titles_[i];
            if (title.hot > 0 && upper(static_cast<unsigned char>(title.caption[static_cast<size_t>(title.hot - 1)])) ==
                                     upper(letter))
                return i;
        }
        return std::nullopt;
    }

    std::optional<int> on_event(const console::Event& event) {
        if (event.type == console::Event::Type::MouseRelease) {
            if (event.row != kBarRow) return std::nullopt;
            for (size_t i = 0; i < count(); ++i) {
                // The two blanks around the caption belong to the click area; the parting column
                // after them does not.
                const int width = static_cast<int>(titles_[i].caption.size()) + 2;
                if (event.col >= columns_[i] && event.col < columns_[i] + width) {
                    current_ = i;
                    return choose();
                }
            }
            return std::nullopt;
        }
        if (event.type != console::Event::Type::Key) return std::nullopt;
        // Handled before the switch so that Ctrl plus a letter is not taken for a hot letter;
        // without a matching accelerator the key is ignored.
        if (event.key == console::Key::Char && (event.mods & console::ModCtrl)) {
            if (const int item = accelerator_item(static_cast<char>(event.ch))) return item;
            return std::nullopt;
        }
        switch (event.key) {
        case console::Key::Esc: return kMenuEscape;
        // count() is added first because current_ is unsigned and must not go below zero: from
        // title 0 of six, (0 + 6 - 1) % 6 gives 5.
        case console::Key::Left: current_ = (current_ + count() - 1) % count(); return std::nullopt;
        case console::Key::Right: current_ = (current_ + 1) % count(); return std::nullopt;
        case console::Key::Enter:
        case console::Key::Down: return choose();
        case console::Key::Char:
            if (const auto i = title_of_letter(event.ch)) {
                current_ = *i;
                return choose();
            }
            return std::nullopt;
        default: return std::nullopt;
        }
    }

    // The current title: its number, or its menu dropped; Left and Right in
    // the menu go on to the neighbouring title's menu.
    std::optional<int> choose() {
        // Each pass redraws the bar first, so the highlight has moved before the neighbour's menu
        // drops.
        for (;;) {
            const MenuEntry& title = titles_[current_];
            if (title.submenu == 0) return title.number;
            draw();
            const int result = drop(console_menus()[static_cast<size_t>(title.submenu)]);
            // These codes share the return value with item numbers, so no item may have a number
            // equal to either of them.
            if (result == popupmenu::menu_left) {
                current_ = (current_ + count() - 1) % count();
            } else if (result == popupmenu::menu_right) {
                current_ = (current_ + 1) % count();
            } else if (result > 0) {
                return result;
            } else {
                return std::nullopt;
            }
            // Moving onto a title without a menu only highlights it. Right from Utility stops on
            // Agenda here; another pass would return 101 at once.
            if (titles_[current_].submenu == 0) return std::nullopt;
        }
    }

    // The menu under the current title; the chosen item's number, 0 when
    // closed, or the codes of Left and Right.
    int drop(const std::vector<MenuEntry>& items) {
        size_t width = 0;
        for (const MenuEntry& item : items) {
            // At least two blanks part caption and accelerator. In menu 2 the widest item has 32 +
            // 2 + 6 = 40 characters, so "Vendita al banco" gets 40 - 16 - 6 = 18 blanks before
            // "Ctrl-B".
            size_t w = item.caption.size() + (item.accelerator.empty() ? 0 : item.accelerator.size() + 2);
            if (w > width) width = w;
        }
        std::vector<std::string> captions;
        // captions, hot and separators get one element per item, separators included, so a line
        // number leads straight back to its item.
        std::vector<std::uint8_t> hot, separators;
        for (const MenuEntry& item : items) {
            if (item.separator) {
                captions.push_back(std::string(width, '\xC4'));
            } else {
                std::string caption = item.caption;
                if (!item.accelerator.empty())
                    caption += std::string(width - caption.size() - item.accelerator.size(), ' ') + item.accelerator;
                captions.push_back(caption);
            }
            hot.push_back(static_cast<std::uint8_t>(item.hot));
            separators.push_back(item.separator ? 1 : 0);
        }
        framework::WindowDescriptor window = framework::window_at(kBarRow + 1, columns_[current_], 0, 0);
        window.style = 1;
        window.shadow = 2;
        window.shadow_colour = 8;
        window.text_colour = 0x70;
        window.frame_colour = window.title_colour = 0x70;
        popupmenu::MenuColours colours;
        colours.hot = 0x74;
        colours.separator = 0x70;
        colours.help = 0x70;
        colours.bar = 0x1F;
        int current = 1;
        const int line = popupmenu::TENDINA(console_, captions, hot, {}, separators, 1, current, window, "", 0, colours);
        if (line == popupmenu::menu_left || line == popupmenu::menu_right) return line;
        // A line outside the list becomes 0, which choose takes as a closed menu and returns to
        // the bar.
        if (line < 1 || static_cast<size_t>(line) > items.size()) return 0;
        return items[static_cast<size_t>(line - 1)].number;
    }

    console::Console& console_;
    const std::vector<MenuEntry>& titles_;
    std::vector<int> columns_;
    // Index into both titles_ and columns_, kept below count() by the modulo steps and the
    // searches. It lives as long as the Bar, so each pull_down call starts on the first title.
    size_t current_ = 0;
};

}  // namespace

int pull_down(console::Console& console) { return Bar(console).run(); }

}  // namespace qira::textdeck
