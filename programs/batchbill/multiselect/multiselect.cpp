/*
 * Runs a modal list in a window where the user marks rows, writing each mark straight into the
 * caller's array. SCELTAM checks its input, builds a MultiList and calls run, which opens the
 * window, loops and closes it again. In each pass read_action turns console events into an action
 * number and act carries it out, until the leave action ends the loop. Sorting permutes an index
 * and leaves the rows and marks in the caller's order. The painters share the window top, the bar
 * row and the current position, which must change together.
 */
#include "programs/batchbill/multiselect/multiselect.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qira::multiselect {

namespace {

using console::Event;
using console::Key;
using framework::Attr;

// No value is negative, because mouse() returns -1 to say that there is no action and read_action
// tests for that.
enum Action {
    kBeep = 0, kUp = 1, kDown = 2, kPageUp = 3, kPageDown = 4, kLeave = 5, kToggle = 6,
    kFirst = 7, kLast = 8, kTypeAhead = 9, kClearSearch = 10, kNothing = 11,
};

// Keys the console reported with an extended code: all but plain
// characters, Enter, ESC, Backspace and Tab; Alt with a character too.
bool extended(const Event& e) {
    switch (e.key) {
        // A character with Ctrl alone counts as plain, so it beeps but leaves a running search
        // open, while Alt with a character ends the search.
        case Key::Char: return (e.mods & console::ModAlt) != 0;
        case Key::Enter: case Key::Esc: case Key::Backspace: case Key::Tab: case Key::None: return false;
        default: return true;
    }
}

// Works on ASCII letters alone; other bytes pass unchanged, whatever the locale.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Folds the text but not the prefix, so the prefix must already be in upper case, as type_ahead
// stores it. An empty prefix matches every text.
bool starts_with_upper(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (upper(text[i]) != prefix[i]) return false;
    return true;
}

// One open list. Shown positions run 0..n-1; index_[p] is the row of the
// caller's arrays shown at position p.
class MultiList {
public:
    // Needs at least one row. The row texts are copied, but the marks are a view of the caller's
    // memory, which must outlive the list.
    MultiList(console::Console& console, std::span<const std::string> rows, std::span<std::int16_t> marks,
              std::int16_t sort, framework::WindowDescriptor window, std::uint8_t scroll_bar, Attr bar,
              Attr marked, std::string_view mark_text)
        : console_(console), screen_(console.screen()), w_(window), texts_(rows.begin(), rows.end()),
          index_(rows.size()), marks_(marks), scroll_bar_(scroll_bar), bar_(bar), marked_(marked),
          mark_text_(mark_text), last_(static_cast<int>(rows.size()) - 1) {
        std::iota(index_.begin(), index_.end(), size_t{0});
        // A right edge of 0 asks for a width fitted to the longest row. With left 10 and a longest
        // text of 20, right becomes 33 and the inner width 22. The cap at 255 keeps the cast from
        // wrapping.
        if (w_.right == 0) {
            size_t longest = 0;
            for (const std::string& t : texts_) longest = std::max(longest, t.size());
            w_.right = static_cast<std::uint8_t>(std::min<size_t>(255, w_.left + longest + 3));
        }
        // Positive sorts ascending, negative descending, and 0 keeps the caller's order.
        if (sort != 0) sort_shown(sort > 0);
        width_ = w_.right - w_.left - 1;
        // The two frame rows are not usable: top 5 and bottom 16 leave 10 rows, or fewer when the
        // list itself is shorter.
        visible_ = std::min(last_ + 1, w_.bottom - w_.top - 1);
    }

    void run(std::string_view title) {
        framework::SavedScreen saved = framework::FINAPRI(screen_, w_, title);
        paint_rows();
        paint_bar();
        for (;;) {
            // Redrawn before every read, since any action may have changed the current position.
            if (scroll_bar_ != 0)
                framework::BARSCOR(screen_, w_.right, w_.top + 1, w_.bottom - 1, current_, last_ + 1,
                                   w_.frame_colour, bar_);
            const int action = read_action();
            // Leaving undoes nothing: marks toggled so far are already in the caller's array.
            if (action == kLeave) break;
            act(action);
        }
        framework::FINCHIU(screen_, std::move(saved));
    }

private:
    void sort_shown(bool ascending) {
        // Compares bytes, so case matters. Descending order swaps the operands instead of
        // reversing the result, which keeps equal texts in the caller's order both ways.
        std::stable_sort(index_.begin(), index_.end(), [&](size_t a, size_t b) {
            return ascending ? texts_[a] < texts_[b] : texts_[b] < texts_[a];
        });
    }

    bool marked(int position) const { return marks_[index_[static_cast<size_t>(position)]] != 0; }
    Attr colour_of(int position) const { return marked(position) ? marked_ : w_.text_colour; }
    const std::string& text(int position) const { return texts_[index_[static_cast<size_t>(position)]]; }

    // The row painter: every visible row with its mark and colour.
    void paint_rows() {
        // Starts at 1 because offset 0 is the frame. The row under the bar gets its plain colour
        // too, so paint_bar has to follow.
        for (int i = 1; i <= visible_; ++i) {
            const int position = top_ + i - 1;
            const int row = w_.top + i;
            const Attr colour = colour_of(position);
            std::string shown = marked(position) ? mark_text_ : std::string(" ");
            shown += std::string_view(text(position)).substr(0, static_cast<size_t>(std::max(0, width_ - 1)));
            // The text was cut to leave one column for the mark; this second cut covers a mark
            // text longer than one character.
            shown.resize(std::min(shown.size(), static_cast<size_t>(std::max(0, width_))));
            framework::PULAREA(screen_, row, w_.left + 1, row, w_.left + width_, colour);
            screen_.write(row, w_.left + 1, shown, colour);
        }
    }

    // The bar, and the arrows in the lower frame when rows lie above or
    // below the visible ones.
    void paint_bar() {
        framework::COLRIGA(screen_, w_.top + bar_row_, w_.left + 1, width_, bar_);
        // Samples the frame character beside the arrow cells, so that an arrow no longer needed is
        // replaced by the frame line.
        const std::uint8_t frame = screen_.get(w_.bottom, w_.right - 3).ch;
        const bool above = top_ > 0;
        // With 50 rows, 10 visible and top 40, the last visible position is 49, equal to last_, so
        // no lower arrow is shown.
        const bool below = top_ + visible_ - 1 < last_;
        screen_.set(w_.bottom, w_.right - 2, console::Cell{above ? std::uint8_t{24} : frame, w_.frame_colour});
        screen_.set(w_.bottom, w_.right - 1, console::Cell{below ? std::uint8_t{25} : frame, w_.frame_colour});
    }

    // Uses the bar row and current position as they stand, so it must run before either is
    // changed.
    void bar_off() {
        framework::COLRIGA(screen_, w_.top + bar_row_, w_.left + 1, width_, colour_of(current_));
    }

    void move_bar(int row) {
        bar_off();
        bar_row_ = row;
        current_ = top_ + row - 1;
        paint_bar();
    }

    // Repaints nothing when the top stays the same, so callers switch the bar off first and paint
    // it again afterwards.
    void show_from(int first) {
        if (first == top_) return;
        top_ = first;
        paint_rows();
    }

    void end_search() {
        if (searching_) {
            // Puts the frame line back over the typed text, one cell for each character, so it
            // must run before search_ is cleared.
            const auto line = static_cast<std::uint8_t>(framework::STILCOR(w_.style)[7]);
            for (size_t i = 0; i < search_.size(); ++i)
                screen_.set(w_.bottom, w_.left + 1 + static_cast<int>(i), console::Cell{line, w_.frame_colour});
        }
        searching_ = false;
        search_.clear();
    }

    // The input reader: one event as an action; a click on another row
    // moves the bar itself.
    int read_action() {
        for (;;) {
            const Event e = console_.read_event();
            if (e.type == Event::Type::Close) return kLeave;
            if (e.type == Event::Type::MouseRelease) {
                const int action = mouse(e);
                if (action >= 0) return action;
                continue;
            }
            if (e.type != Event::Type::Key || e.key == Key::None) continue;
            // Cursor and other extended keys end the search here; Enter and Backspace end it
            // through their own actions.
            if (extended(e)) end_search();
            switch (e.key) {
                case Key::Up: return kUp;
                case Key::Down: return kDown;
                case Key::PgUp: return kPageUp;
                case Key::PgDn: return kPageDown;
                case Key::Home: return kFirst;
                case Key::End: return kLast;
                case Key::Esc: return kLeave;
                case Key::Enter: return kToggle;
                case Key::Backspace: return kClearSearch;
                case Key::Char:
                    if (e.mods & (console::ModAlt | console::ModCtrl)) return kBeep;
                    if (e.ch < 32 || e.ch > 126) return kBeep;
                    // The action number cannot carry the character, so it is left here for
                    // type_ahead.
                    typed_ = static_cast<char>(e.ch);
                    return kTypeAhead;
                default: return kBeep;
            }
        }
    }

    // The action of a button release, or -1 when the reader waits again.
    int mouse(const Event& e) {
        if (e.button == 3) return kLeave;
        if (e.button != 1) return -1;
        // The right frame column is let through because the scroll bar lies there.
        if (e.row < w_.top + 1 || e.row > w_.bottom - 1 || e.col < w_.left + 1 || e.col > w_.right) return -1;
        if (e.col < w_.right) {
            const int row = e.row - w_.top;
            // A click on the bar toggles its row; a click on another row just moves the bar, so
            // marking it takes a second click.
            if (row == bar_row_) return kToggle;
            if (row > visible_) return -1;
            move_bar(row);
            return kNothing;
        }
        if (scroll_bar_ == 0) return -1;
        const int n = last_ + 1;
        // With top 5, bottom 16, 10 visible of 50 rows and current 24, the thumb starts at 10 * 25
        // / 50 + 6 = 11. Bar style 2 lengthens it by 10 * 10 / 50 - 1 = 1, to row 12. Clicks above
        // it page up, clicks below it page down. n is never 0, as SCELTAM turns empty lists away.
        const int thumb = std::clamp(visible_ * (current_ + 1) / n + w_.top + 1, w_.top + 1, w_.bottom + 1);
        int thumb_end = thumb;
        if (scroll_bar_ == 2) thumb_end += std::max(0, visible_ * visible_ / n - 1);
        thumb_end = std::max(std::clamp(thumb_end, w_.top + 1, static_cast<int>(w_.bottom)), thumb);
        if (e.row < thumb) return kPageUp;
        if (e.row > thumb_end) return kPageDown;
        return kNothing;
    }

    void act(int action) {
        switch (action) {
            case kUp:
                // The bar moves inside the window first; the list scrolls when the bar is already
                // on the edge row.
                if (bar_row_ > 1) move_bar(bar_row_ - 1);
                else if (current_ > 0) scroll_by(-1);
                break;
            case kDown:
                if (bar_row_ < visible_) move_bar(bar_row_ + 1);
                else if (current_ < last_) scroll_by(1);
                break;
            case kPageUp:
                if (top_ == 0) break;
                // Less than a full page above: the list stops at the top and the bar keeps its
                // row. From top 7 with bar row 3, current becomes 2.
                if (top_ - visible_ < 0) {
                    top_ = 0;
                    current_ = bar_row_ - 1;
                } else {
                    top_ -= visible_;
                    current_ -= visible_;
                }
                paint_rows();
                paint_bar();
                break;
            case kPageDown:
                if (top_ >= last_ - visible_ + 1) break;
                // Less than a full page below: the last page is shown. With last 49, 10 visible,
                // top 35 and bar row 3, top becomes 40 and current 42.
                if (last_ < top_ + 2 * visible_) {
                    top_ = last_ - visible_ + 1;
                    current_ = last_ - visible_ + bar_row_;
                } else {
                    top_ += visible_;
                    current_ += visible_;
                }
                paint_rows();
                paint_bar();
                break;
            case kFirst:
                if (current_ == 0) break;
                bar_off();
                show_from(0);
                bar_row_ = 1;
                current_ = 0;
                paint_bar();
                break;
            case kLast:
                if (current_ == last_) break;
                bar_off();
                show_from(last_ - visible_ + 1);
                bar_row_ = visible_;
                current_ = last_;
                paint_bar();
                break;
            case kToggle: {
                std::int16_t& mark = marks_[index_[static_cast<size_t>(current_)]];
                // Any non-zero mark counts as set and is cleared to 0; a new mark is stored as -1.
                mark = mark == 0 ? -1 : 0;
                end_search();
                paint_rows();
                paint_bar();
                // Steps down after toggling, so that repeated Enter marks successive rows; on the
                // last row the bar stays.
                act(kDown);
                break;
            }
            case kTypeAhead: type_ahead(); break;
            case kClearSearch: end_search(); break;
            case kNothing: break;
            default: console_.beep(); break;
        }
    }

    // Has no bounds check of its own; act calls it when a row exists in that direction.
    void scroll_by(int step) {
        top_ += step;
        current_ += step;
        paint_rows();
        paint_bar();
    }

    void type_ahead() {
        if (!searching_) search_.clear();
        search_ += upper(typed_);
        searching_ = true;
        screen_.write(w_.bottom, w_.left + 1, search_, w_.frame_colour);
        int match = -1;
        for (int k = 0; k <= last_ && match < 0; ++k) {
            // Starts at the current row, which therefore stays selected while it still matches the
            // longer prefix, and wraps round: with 5 rows and current 3 the order is 3, 4, 0, 1,
            // 2.
            const int position = (current_ + k) % (last_ + 1);
            if (starts_with_upper(text(position), search_)) match = position;
        }
        // A failed character drops the whole typed text, so the next one starts a new search.
        if (match < 0) {
            end_search();
            return;
        }
        if (match == current_) return;
        bar_off();
        // A match on the last page keeps that page full: with last 49, 10 visible and match 45,
        // top is 40 and the bar row 6. Any earlier match goes to the first row.
        if (last_ - match < visible_) {
            show_from(last_ - visible_ + 1);
            bar_row_ = match - top_ + 1;
        } else {
            show_from(match);
            bar_row_ = 1;
        }
        current_ = match;
        paint_bar();
    }

    console::Console& console_;
    console::ScreenBuffer& screen_;
    framework::WindowDescriptor w_;
    std::vector<std::string> texts_;  // the caller's order; index_ gives the shown one
    std::vector<size_t> index_;
    std::span<std::int16_t> marks_;
    std::uint8_t scroll_bar_;
    Attr bar_;
    Attr marked_;
    std::string mark_text_;
    int last_;
    int width_ = 0;
    int visible_ = 0;
    // Between actions current_ == top_ + bar_row_ - 1 holds; top_ and current_ count from 0,
    // bar_row_ from 1.
    int top_ = 0;
    int current_ = 0;
    int bar_row_ = 1;
    std::string search_;
    bool searching_ = false;
    char typed_ = 0;
};

}  // namespace

void SCELTAM(console::Console& console, std::span<const std::string> rows, std::span<std::int16_t> marks,
             std::int16_t sort, framework::WindowDescriptor window, std::string_view title,
             std::uint8_t scroll_bar, framework::Attr bar_colour, framework::Attr marked_colour,
             std::string_view mark_text) {
    // Marks are found by row number, so both arrays must have the same length.
    if (marks.size() != rows.size())
        throw std::invalid_argument("SCELTAM: " + std::to_string(marks.size()) + " segni per " +
                                    std::to_string(rows.size()) + " righe");
    // No window is opened for an empty list, and the divisions by the row count rely on this
    // return.
    if (rows.empty()) return;
    MultiList list(console, rows, marks, sort, window, scroll_bar, bar_colour, marked_colour, mark_text);
    list.run(title);
}

}  // namespace qira::multiselect
