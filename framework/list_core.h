// The list machinery under the pick list and the lists built like it: the
// window fitted to the texts, the shown order, scrolling and paging, the
// selection bar with the frame arrows, the scroll bar, type-ahead of the
// first letters and the mouse hit tests. On its own it is the pick list; a
// list that differs says what Enter does and how a row looks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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

// The same order for rows compared through keys: `keys[i]` orders as row
// i's text does (a smaller key, a smaller text), and `compare(a, b)` (below
// 0, 0, above 0) decides between rows of equal keys. A list of many rows
// sorts on the keys alone and compares only the rows whose keys tie; rows
// already in order cost one pass over the keys.
std::vector<std::size_t> keyed_order(std::span<const std::uint64_t> keys, std::int16_t sort,
                                     const std::function<int(std::size_t, std::size_t)>& compare);

// The same order made as the rows are looked at: add() gives each row's key
// in the rows' order (rows already in order are told apart as they come),
// order() then sorts. Without a sort (0) no key is needed. `compare` may be called from add() too, on the row
// just added and the one before it.
class KeyedOrder {
public:
    KeyedOrder(std::size_t rows, std::int16_t sort, std::function<int(std::size_t, std::size_t)> compare);
    void add(std::uint64_t key) {
        key ^= flip_;
        const std::size_t i = added_++;
        if (i == 0) {
            first_ = key;
        } else {
            varying_ |= key ^ first_;
            if (in_order_ && !(previous_ < key) && (previous_ != key || tie(i - 1, i) > 0)) in_order_ = false;
        }
        previous_ = key;
        if (numbers_) numbered_[i] = (key & ~kNumber) | i;
        else pairs_[i] = {key, i};
    }
    std::vector<std::size_t> order();

    struct Pair {
        std::uint64_t key;
        std::size_t index;
    };

private:
    // Up to 65,536 rows a row's number rides in the low 16 bits of its key,
    // the key's top 48 bits above it: one word a row to move about.
    static constexpr std::uint64_t kNumber = 0xFFFF;
    int tie(std::size_t a, std::size_t b) const { return ascending_ ? compare_(a, b) : compare_(b, a); }

    std::size_t rows_;
    std::int16_t sort_;
    bool ascending_;
    std::uint64_t flip_;  // descending: the keys turned over
    std::function<int(std::size_t, std::size_t)> compare_;
    bool numbers_;
    std::unique_ptr<std::uint64_t[]> numbered_;
    std::unique_ptr<Pair[]> pairs_;
    std::size_t added_ = 0;
    std::uint64_t first_ = 0, previous_ = 0, varying_ = 0;
    bool in_order_ = true;
};

// The rows of a list, asked for as they are drawn or searched: a list over
// a whole table keeps only their numbers and makes the text of the few that
// are on the screen.
class ListRows {
public:
    virtual ~ListRows() = default;
    virtual std::size_t size() const = 0;
    // Row i's text, valid until the next call.
    virtual std::string_view text(std::size_t i) const = 0;
    // The length of the longest text.
    virtual std::size_t longest() const;
    // The shown order, as shown_order gives it for the texts.
    virtual std::vector<std::size_t> order(std::int16_t sort) const;
};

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
    // The same over rows made as they are shown; `rows` must outlive the list.
    ListCore(console::Console& console, const ListRows& rows, std::int16_t sort, WindowDescriptor window,
             std::uint8_t scroll_bar, Attr bar, Quirks quirks);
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

    std::string_view text(int position) const { return rows_->text(item(position)); }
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
    void fit(std::int16_t sort);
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
    std::unique_ptr<const ListRows> own_rows_;  // the texts given, kept
    const ListRows* rows_;  // the caller's order; index_ gives the shown one
    std::vector<std::size_t> index_;
    std::uint8_t scroll_bar_;
    Attr bar_;
    Quirks quirks_;
    int last_ = 0;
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
