/*
 * Runs a modal vertical menu: TENDINA turns the caller's index into a line counted from 0, a Menu
 * object sizes and opens the window, and select reads events until one of them ends the menu.
 * Inside, line numbers and the negative codes share one int, which works because lines start at 0;
 * TENDINA alone adds first_index back. The line under the bar travels by reference from TENDINA
 * through run to select, so it is known even when the result is a code. Menu holds spans and a
 * reference to the caller's window, so that data must stay alive during the call.
 */
#include "framework/popupmenu.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace qira::popupmenu {

namespace {

using console::Event;
using console::Key;
using framework::Attr;

// Folds a to z only; other code page characters are compared as they are.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// One open menu. Lines are numbered 0..n-1 here; the caller's index is
// first_ + line.
class Menu {
public:
    // Bottom and right must be known before run opens the window. With top 5, left 10 and four
    // captions of at most 12 characters, bottom is 10 and right 25: the captions fill columns 12
    // to 23, the bar 11 to 24. The sums stop at 255 because they are cast to one byte.
    Menu(console::Console& console, std::span<const std::string> captions, std::span<const std::uint8_t> hot,
         std::span<const std::string> help, std::span<const std::uint8_t> separators,
         framework::WindowDescriptor& window, std::uint8_t help_row, MenuColours colours)
        : console_(console), screen_(console.screen()), captions_(captions), hot_(hot), help_(help),
          separators_(separators), w_(window), help_row_(help_row), colours_(colours),
          n_(static_cast<int>(captions.size())) {
        size_t longest = 1;
        for (const std::string& c : captions_) longest = std::max(longest, c.size());
        width_ = static_cast<int>(longest);
        w_.bottom = static_cast<std::uint8_t>(std::min(255, w_.top + n_ + 1));
        w_.right = static_cast<std::uint8_t>(std::min(255, w_.left + width_ + 3));
    }

    // The chosen line, or a negative code; `line` ends as the line under
    // the bar (or the start line when none could take it).
    int run(std::string_view title, int& line) {
        framework::SavedScreen saved = framework::FINAPRI(screen_, w_, title);
        draw();
        const int result = select(line);
        framework::FINCHIU(screen_, std::move(saved));
        return result;
    }

private:
    bool separator(int line) const {
        return line >= 0 && static_cast<size_t>(line) < separators_.size() && separators_[static_cast<size_t>(line)];
    }
    // Column of the line's hot letter, when it has one within its caption.
    std::optional<int> hot_column(int line) const {
        if (static_cast<size_t>(line) >= hot_.size()) return std::nullopt;
        const int position = hot_[static_cast<size_t>(line)];
        if (position < 1 || static_cast<size_t>(position) > captions_[static_cast<size_t>(line)].size())
            return std::nullopt;
        // Position 1 is the caption's first character, at left + 2; position 3 with left 10 gives
        // column 14.
        return w_.left + 1 + position;
    }
    std::optional<char> hot_letter(int line) const {
        // This test also keeps the index below within the caption, since a position of 0 or past
        // its end has no column.
        if (!hot_column(line)) return std::nullopt;
        return upper(captions_[static_cast<size_t>(line)][hot_[static_cast<size_t>(line)] - 1u]);
    }
    int row_of(int line) const { return w_.top + line + 1; }

    void draw() {
        for (int line = 0; line < n_; ++line) {
            const std::string& caption = captions_[static_cast<size_t>(line)];
            if (separator(line)) {
                screen_.write(row_of(line), w_.left + 2, caption, colours_.separator);
                continue;
            }
            screen_.write(row_of(line), w_.left + 2, caption, w_.text_colour);
            // Coloured after the caption is written, which gives all of it the text colour.
            if (const auto col = hot_column(line)) framework::COLRIGA(screen_, row_of(line), *col, 1, colours_.hot);
        }
    }

    // The bar's colour covers the hot letter too, so bar_off has to put that letter's colour back
    // last.
    void bar_on(int line) {
        framework::COLRIGA(screen_, row_of(line), w_.left + 1, width_ + 2, colours_.bar);
        if (help_row_ == 0) return;
        // The row is filled before the text because the new help may be shorter than the last one,
        // or missing.
        framework::PULAREA(screen_, help_row_, 1, help_row_, 79, colours_.help);
        if (static_cast<size_t>(line) < help_.size())
            screen_.write(help_row_, 1, help_[static_cast<size_t>(line)], colours_.help);
    }

    void bar_off(int line) {
        framework::COLRIGA(screen_, row_of(line), w_.left + 1, width_ + 2, w_.text_colour);
        if (const auto col = hot_column(line)) framework::COLRIGA(screen_, row_of(line), *col, 1, colours_.hot);
    }

    // From `line` one step at a time in `step`'s direction, wrapping, to the
    // first line that is not a separator (the start line itself last).
    int reachable(int line, int step) const {
        // With four lines and the bar on 0, step -1 gives (0 - 1 + 4) % 4 = 3; adding n_ keeps the
        // remainder from going negative. The last step comes back to the start, so a lone
        // selectable line returns itself.
        for (int k = 0; k < n_; ++k) {
            line = (line + step + n_) % n_;
            if (!separator(line)) return line;
        }
        return line;
    }
    // From `line` on in `step`'s direction without wrapping; nothing past
    // the end.
    std::optional<int> first_from(int line, int step) const {
        for (; line >= 0 && line < n_; line += step)
            if (!separator(line)) return line;
        return std::nullopt;
    }

    // bar_off needs the old line and bar_on the new one, so `line` changes between the two calls.
    void move_to(int& line, int to) {
        bar_off(line);
        line = to;
        bar_on(line);
    }

    int select(int& line) {
        // A start past the last line gives menu_no_line, as does an empty menu. Beyond this test
        // at least one line can take the bar, so reachable never divides by an n_ of 0.
        const std::optional<int> start = first_from(std::max(line, 0), 1);
        if (!start) return menu_no_line;
        line = *start;
        bar_on(line);
        for (;;) {
            const Event e = console_.read_event();
            if (e.type == Event::Type::Close) return menu_escape;
            if (e.type == Event::Type::MouseRelease) {
                if (e.button == 3) return menu_escape;
                if (e.button != 1) continue;
                // Columns are tested before rows: a left click on or beyond a side of the frame
                // gives up at any height, while one between the sides but on, above or below the
                // top and bottom rows is ignored.
                if (e.col <= w_.left || e.col >= w_.right) return menu_escape;
                if (e.row <= w_.top || e.row >= w_.bottom) continue;
                const int clicked = e.row - w_.top - 1;
                if (separator(clicked)) continue;
                move_to(line, clicked);
                return line;
            }
            if (e.type != Event::Type::Key) continue;
            switch (e.key) {
                case Key::Up: move_to(line, reachable(line, -1)); continue;
                case Key::Down: move_to(line, reachable(line, 1)); continue;
                case Key::Home:
                case Key::PgUp:
                    if (const auto to = first_from(0, 1)) move_to(line, *to);
                    continue;
                case Key::End:
                case Key::PgDn:
                    if (const auto to = first_from(n_ - 1, -1)) move_to(line, *to);
                    continue;
                case Key::Enter: return line;
                case Key::Esc: return menu_escape;
                case Key::Left: return menu_left;
                case Key::Right: return menu_right;
                case Key::None: continue;
                case Key::Char:
                case Key::Backspace:
                // This break leaves only the switch and goes on to the character tests below.
                case Key::Tab: break;
                default: console_.beep(); continue;
            }
            // Backspace, Tab and Ctrl with a letter are control characters:
            // no hot letter is one.
            if (e.key != Key::Char || (e.mods & console::ModCtrl)) continue;
            if (e.mods & console::ModAlt) {
                if (upper(static_cast<char>(e.ch)) == 'X') return menu_alt_x;
                console_.beep();
                continue;
            }
            const char typed = upper(static_cast<char>(e.ch));
            for (int k = 0; k < n_; ++k) {
                // A line without a hot letter gives an empty optional, which is unequal to every
                // char. Of two lines with the same letter the first wins, and a letter that
                // matches none is dropped without a beep.
                if (separator(k) || hot_letter(k) != typed) continue;
                move_to(line, k);
                return line;
            }
        }
    }

    console::Console& console_;
    console::ScreenBuffer& screen_;
    std::span<const std::string> captions_;
    std::span<const std::uint8_t> hot_;
    std::span<const std::string> help_;
    std::span<const std::uint8_t> separators_;
    framework::WindowDescriptor& w_;
    std::uint8_t help_row_;
    MenuColours colours_;
    int n_;
    int width_ = 1;
};

}  // namespace

int TENDINA(console::Console& console, std::span<const std::string> captions,
            std::span<const std::uint8_t> hot_positions, std::span<const std::string> help_texts,
            std::span<const std::uint8_t> separators, int first_index, int& current_line,
            framework::WindowDescriptor& window, std::string_view title, std::uint8_t help_row,
            MenuColours colours) {
    Menu menu(console, captions, hot_positions, help_texts, separators, window, help_row, colours);
    int line = current_line - first_index;
    const int result = menu.run(title, line);
    if (result == menu_escape) current_line = first_index + line;
    else if (result >= 0) current_line = first_index + result;
    else current_line = result;
    return result >= 0 ? first_index + result : result;
}

}  // namespace qira::popupmenu
