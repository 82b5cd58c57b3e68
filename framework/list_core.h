// The list machinery under the pick list and the lists built like it: the
// window fitted to the texts, the shown order, scrolling and paging, the
// selection bar with the frame arrows, the scroll bar, type-ahead of the
// first letters and the mouse hit tests. On its own it is the pick list; a
// list that differs says what Enter does and how a row looks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/windows.h"
#include "platform/console/console.h"

namespace qira::framework {

// The shown order of `texts` as indexes into it: ascending byte order for
// `sort` above 0, descending below 0 (equal texts keep their order), as
// given for 0. Texts already in that order (a sorted table) cost one pass.
std::vector<std::size_t> shown_order(std::span<const std::string> texts, std::int16_t sort);

class ListCore {
public:
    // Details in which the lists built on this one have always differed and
    // that their users rely on.
    struct Quirks {
        // The scroll-bar click test places the thumb from the current
        // position plus this: the pick list counts from the caller's first
        // index, the multi-select list from 1.
        int thumb_origin = 0;
        // A release of a button other than the left or the right one beeps,
        // or (false) is passed over while the list waits for the next event.
        bool beep_on_other_buttons = true;
    };

    // `texts` must not be empty. Positions are those of the shown order,
    // 0 at the top; `sort` above 0 shows the texts in ascending byte order,
    // below 0 descending, 0 as given. A window right column of 0 fits the
    // window to the longest text.
    ListCore(console::Console& console, std::span<const std::string> texts, std::int16_t sort,
             WindowDescriptor window, std::uint8_t scroll_bar, Attr bar, Quirks quirks);
    virtual ~ListCore() = default;
    ListCore(const ListCore&) = delete;
    ListCore& operator=(const ListCore&) = delete;

    // Opens the window and reads the user until he gives up (ESC, right
    // button, the window closed: false) or choose() closes the list (true).
    // The screen under the window is restored before returning.
    bool run(std::string_view title);

    // The position under the bar.
    int current() const { return current_; }
    // The offset in the caller's texts of what `position` shows.
    std::size_t item(int position) const { return index_[static_cast<std::size_t>(position)]; }

protected:
    // Enter, or a click on the bar's row; true closes the list.
    virtual bool choose() { return true; }
    // A row as written from the window's left inner column, and its colour
    // (the bar, when on the row, recolours it).
    virtual std::string row_text(int position) const;
    virtual Attr row_colour(int position) const;

    const std::string& text(int position) const { return texts_[item(position)]; }
    int width() const { return width_; }

    // Paints every visible row.
    void LISVIS();
    // Paints the bar and the arrows in the lower frame that tell rows lie
    // above or below the visible ones.
    void LISBAR();
    // Ends type-ahead, wiping the typed letters from the lower frame.
    void end_search();
    // What the down arrow does.
    void move_down();

private:
    int LISCOM();
    int mouse(const console::Event& e);
    void act(int command);
    void LISPREF(int length);
    void bar_off();
    void move_bar(int row);
    void show_from(int first);
    void scroll_by(int step);
    void type_ahead();

    console::Console& console_;
    ScreenBuffer& screen_;
    WindowDescriptor w_;
    std::vector<std::string> texts_;  // the caller's order; index_ gives the shown one
    std::vector<std::size_t> index_;
    std::uint8_t scroll_bar_;
    Attr bar_;
    Quirks quirks_;
    int last_;
    int width_ = 0;
    int visible_ = 0;
    int top_ = 0;
    int current_ = 0;
    int bar_row_ = 1;
    std::string search_;
    bool searching_ = false;
    char typed_ = 0;
};

}  // namespace qira::framework
