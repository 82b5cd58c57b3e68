/*
 * Computes the order in which a list shows its rows and runs the list on the screen. The sorting
 * half returns row indexes and leaves the texts where they are. In the list half, run() opens the
 * window and loops: LISCOM turns an event into a command, run() itself handles giving up and
 * choosing, and act() carries out the rest by moving the window over the shown order and
 * repainting. Throughout, current_ equals top_ + bar_row_ - 1, with bar_row_ counted from 1 to
 * visible_; code that changes one of the three must keep this true.
 */
#include "framework/list_core.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace qira::framework {

namespace {

using console::Event;
using console::Key;

// What LISCOM hands to run(). kNone ends in a beep, while kHandled means the work is already done
// and only the scroll bar needs a repaint.
enum Command {
    kNone = 0, kUp = 1, kDown = 2, kPageUp = 3, kPageDown = 4, kGiveUp = 5, kChoose = 6,
    kHome = 7, kEnd = 8, kTypeAhead = 9, kBackspace = 10, kHandled = 11,
};

// Keys that the console reported with an extended code: everything but
// plain characters, Enter, ESC, Backspace and Tab. Alt with a character
// also arrives as an extended code.
bool extended(const Event& e) {
    switch (e.key) {
        case Key::Char: return (e.mods & console::ModAlt) != 0;
        case Key::Enter: case Key::Esc: case Key::Backspace: case Key::Tab: case Key::None:
            return false;
        default: return true;
    }
}

// Only a-z change; accented letters and other bytes stay as they are and match only themselves.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Only `text` is folded, so `prefix` must already be in upper case, as type_ahead keeps it.
bool starts_with_upper(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (upper(text[i]) != prefix[i]) return false;
    return true;
}

}  // namespace

std::vector<size_t> shown_order(std::span<const std::string> texts, std::int16_t sort) {
    std::vector<size_t> order(texts.size());
    std::iota(order.begin(), order.end(), size_t{0});
    if (sort == 0) return order;
    const bool ascending = sort > 0;
    const auto before = [&](size_t a, size_t b) { return ascending ? texts[a] < texts[b] : texts[b] < texts[a]; };
    // Equal texts count as sorted in both directions, since `before` is strict. With sort -1, "A",
    // "C", "B" give the order 1, 2, 0.
    if (!std::is_sorted(order.begin(), order.end(), before)) std::stable_sort(order.begin(), order.end(), before);
    return order;
}

namespace {

// Sorts `items` on the bits of their keys (`key(item)`) that `varying`
// marks, least significant digit first: stable, so that items of equal keys
// keep their order. A digit is 13 bits and starts at the lowest marked bit
// not yet sorted on, so that bits every key shares cost no pass (names of
// digits or letters leave the top bits of each byte alike); a digit that
// every item shares moves nothing.
template <typename T, typename Key>
void radix_sort(T* items, size_t n, std::uint64_t varying, Key key) {
    // `varying` must mark every bit in which two keys differ and that should count: a differing
    // bit below the first marked one is never looked at.
    if (varying == 0 || n < 2) return;
    constexpr int kBits = 13;
    constexpr size_t kRadix = size_t{1} << kBits;
    std::vector<int> shifts;
    for (std::uint64_t left = varying; left != 0;) {
        const int shift = __builtin_ctzll(left);
        shifts.push_back(shift);
        // Drops all bits the digit covers. With bits 8-12 and 24-28 marked, the first digit starts
        // at 8 and reaches bit 20, the second starts at 24: two passes. The test for 64 avoids a
        // shift by the full word width, which is undefined.
        left = shift + kBits >= 64 ? 0 : left & ~((std::uint64_t{1} << (shift + kBits)) - 1);
    }
    const size_t passes = shifts.size();
    // Every pass's counts in one look at the items, counted in two halves
    // (neighbours often share a digit: one count would wait on the last).
    std::vector<std::uint32_t> counts(2 * passes * kRadix);
    std::uint32_t* const other = counts.data() + passes * kRadix;
    for (size_t i = 0; i + 1 < n; i += 2) {
        const std::uint64_t k = key(items[i]), l = key(items[i + 1]);
        for (size_t p = 0; p < passes; ++p) {
            ++counts[p * kRadix + ((k >> shifts[p]) & (kRadix - 1))];
            ++other[p * kRadix + ((l >> shifts[p]) & (kRadix - 1))];
        }
    }
    if (n % 2 != 0)
        for (size_t p = 0; p < passes; ++p) ++counts[p * kRadix + ((key(items[n - 1]) >> shifts[p]) & (kRadix - 1))];
    // Counting all passes beforehand works because a pass moves items but never changes how many
    // share a digit.
    for (size_t d = 0; d < passes * kRadix; ++d) counts[d] += other[d];
    const std::unique_ptr<T[]> spare(new T[n]);  // every item written before it is read
    T* from = items;
    T* to = spare.get();
    for (size_t p = 0; p < passes; ++p) {
        std::uint32_t* next = counts.data() + p * kRadix;
        const int shift = shifts[p];
        const auto digit = [&](const T& item) { return static_cast<size_t>(key(item) >> shift) & (kRadix - 1); };
        if (next[digit(from[0])] == n) continue;
        std::uint32_t at = 0;
        // Turns each count into the first target place of its digit: counts 2, 0, 3 become 0, 2,
        // 2. Filling from there in item order is what makes the pass stable, and later passes
        // depend on that.
        for (size_t d = 0; d < kRadix; ++d) at += std::exchange(next[d], at);
        for (size_t i = 0; i < n; ++i) to[next[digit(from[i])]++] = from[i];
        std::swap(from, to);
    }
    // After an odd number of passes that moved items the result lies in the spare array, which is
    // about to be freed.
    if (from != items) std::copy(from, from + n, items);
}

// Sorts each run of items that `same` finds equal with `before`.
template <typename T, typename Same, typename Before>
void sort_runs(T* items, size_t n, Same same, Before before) {
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        while (j < n && same(items[i], items[j])) ++j;
        // Stable, so rows that `before` also finds equal keep the order in which they were added.
        if (j - i > 1) std::stable_sort(items + i, items + j, before);
        i = j;
    }
}

}  // namespace

std::vector<size_t> keyed_order(std::span<const std::uint64_t> keys, std::int16_t sort,
                                const std::function<int(size_t, size_t)>& compare) {
    KeyedOrder order(keys.size(), sort, compare);
    if (sort != 0)
        for (const std::uint64_t key : keys) order.add(key);
    return order.order();
}

// For a descending sort each key is inverted on entry, so one ascending sort serves both
// directions and ties keep the given order, which reversing the result would not do. With a sort
// of 0 no array is allocated, so add() must not be called then; otherwise it may be called at most
// `rows` times.
KeyedOrder::KeyedOrder(size_t rows, std::int16_t sort, std::function<int(size_t, size_t)> compare)
    : rows_(rows), sort_(sort), ascending_(sort > 0), flip_(sort > 0 ? 0 : ~std::uint64_t{0}), compare_(std::move(compare)),
      numbers_(rows <= kNumber + 1) {
    if (sort == 0) return;
    if (numbers_) numbered_.reset(new std::uint64_t[rows]);
    else pairs_.reset(new Pair[rows]);
}

// A radix sort on the keys, only over the bits in which they differ; then
// the runs of equal keys sorted on the rows themselves.
std::vector<size_t> KeyedOrder::order() {
    const size_t n = sort_ == 0 ? rows_ : added_;
    std::vector<size_t> order(n);
    if (sort_ == 0 || in_order_) {
        std::iota(order.begin(), order.end(), size_t{0});
        return order;
    }
    if (numbers_) {
        std::uint64_t* items = numbered_.get();
        // The low 16 bits hold row numbers here, not key bits, so they are masked out of the sort.
        radix_sort(items, n, varying_ & ~kNumber, [](std::uint64_t item) { return item; });
        // Two items whose exclusive-or stays within the low 16 bits have the same top 48 key bits.
        // Their full keys may still have differed in the bits given up for the row number, so
        // `compare` has to settle these rows as well.
        sort_runs(
            items, n, [](std::uint64_t a, std::uint64_t b) { return (a ^ b) <= kNumber; },
            [&](std::uint64_t a, std::uint64_t b) { return tie(a & kNumber, b & kNumber) < 0; });
        for (size_t i = 0; i < n; ++i) order[i] = items[i] & kNumber;
        return order;
    }
    Pair* items = pairs_.get();
    radix_sort(items, n, varying_, [](const Pair& item) { return item.key; });
    sort_runs(
        items, n, [](const Pair& a, const Pair& b) { return a.key == b.key; },
        [&](const Pair& a, const Pair& b) { return tie(a.index, b.index) < 0; });
    for (size_t i = 0; i < n; ++i) order[i] = items[i].index;
    return order;
}

size_t ListRows::longest() const {
    size_t longest = 0;
    for (size_t i = 0; i < size(); ++i) longest = std::max(longest, text(i).size());
    return longest;
}

std::vector<size_t> ListRows::order(std::int16_t sort) const {
    std::vector<std::string> texts;
    texts.reserve(sort != 0 ? size() : 0);
    // The texts are copied because a view from text() lasts only until the next call, while
    // sorting needs all of them together.
    for (size_t i = 0; i < size() && sort != 0; ++i) texts.emplace_back(text(i));
    if (sort != 0) return shown_order(texts, sort);
    std::vector<size_t> order(size());
    std::iota(order.begin(), order.end(), size_t{0});
    return order;
}

namespace {

// The texts a caller gives, kept by the list.
class TextRows final : public ListRows {
public:
    explicit TextRows(std::span<const std::string> texts) : texts_(texts.begin(), texts.end()) {}
    size_t size() const override { return texts_.size(); }
    std::string_view text(size_t i) const override { return texts_[i]; }
    // The kept texts are sorted directly, which saves the copy that the inherited order() makes.
    std::vector<size_t> order(std::int16_t sort) const override { return shown_order(texts_, sort); }

private:
    std::vector<std::string> texts_;
};

}  // namespace

// rows_ takes its pointer from own_rows_, which works because the class declares own_rows_ first;
// members are initialized in declaration order, not in the order written here.
ListCore::ListCore(console::Console& console, std::span<const std::string> texts, std::int16_t sort,
                   WindowDescriptor window, std::uint8_t scroll_bar, Attr bar, Quirks quirks)
    : console_(console), screen_(console.screen()), w_(window), own_rows_(std::make_unique<TextRows>(texts)),
      rows_(own_rows_.get()), scroll_bar_(scroll_bar), bar_(bar), quirks_(quirks) {
    fit(sort);
}

ListCore::ListCore(console::Console& console, const ListRows& rows, std::int16_t sort, WindowDescriptor window,
                   std::uint8_t scroll_bar, Attr bar, Quirks quirks)
    : console_(console), screen_(console.screen()), w_(window), rows_(&rows), scroll_bar_(scroll_bar), bar_(bar),
      quirks_(quirks) {
    fit(sort);
}

// The shown order, and the window fitted to the rows.
void ListCore::fit(std::int16_t sort) {
    index_ = rows_->order(sort);
    last_ = static_cast<int>(rows_->size()) - 1;
    // The 3 leaves a blank on each side of the longest text plus the frame column. With left 10
    // and a longest text of 20, right is 33 and width_ 22. Capped at 255, the most the column
    // field holds.
    if (w_.right == 0)
        w_.right = static_cast<std::uint8_t>(std::min<size_t>(255, w_.left + rows_->longest() + 3));
    width_ = w_.right - w_.left - 1;
    // Never more than the rows there are, so last_ - visible_ + 1, the top of the last page, is
    // never negative.
    visible_ = std::min(last_ + 1, w_.bottom - w_.top - 1);
}

bool ListCore::run(std::string_view title) {
    SavedScreen saved = FINAPRI(screen_, w_, title);
    // The rows come first: LISVIS paints each in its own colour and would wipe the bar.
    LISVIS();
    LISBAR();
    bool chosen = false;
    for (;;) {
        // Repainted before each wait, so every command that moves the position shows on the scroll
        // bar without doing anything for it.
        if (scroll_bar_ != 0)
            BARSCOR(screen_, w_.right, w_.top + 1, w_.bottom - 1, current_, last_ + 1, w_.frame_colour, bar_);
        const int command = LISCOM();
        if (command == kGiveUp) break;
        if (command == kChoose) {
            // A list whose choose() returns false stays open and waits for the next command.
            if (choose()) {
                chosen = true;
                break;
            }
            continue;
        }
        act(command);
    }
    FINCHIU(screen_, std::move(saved));
    return chosen;
}

std::string ListCore::row_text(int position) const {
    std::string shown = " ";
    // One column of the width goes to the leading blank; the max keeps a very narrow window from
    // turning into a huge length.
    shown += std::string_view(text(position)).substr(0, static_cast<size_t>(std::max(0, width_ - 1)));
    return shown;
}

Attr ListCore::row_colour(int) const { return w_.text_colour; }

void ListCore::LISVIS() {
    for (int i = 1; i <= visible_; ++i) {
        const int position = top_ + i - 1;
        const int row = w_.top + i;
        const Attr colour = row_colour(position);
        // Done over the full width, since a short text would not cover what a longer one left in
        // the row.
        PULAREA(screen_, row, w_.left + 1, row, w_.left + width_, colour);
        screen_.write(row, w_.left + 1, row_text(position), colour);
    }
}

void ListCore::LISBAR() {
    COLRIGA(screen_, w_.top + bar_row_, w_.left + 1, width_, bar_);
    // The frame character beside the two arrow cells, put back where no arrow is due. With 30
    // rows, 10 visible and top_ 20, 20 + 10 - 1 = 29 is the last position, so the down arrow goes.
    const std::uint8_t frame = screen_.get(w_.bottom, w_.right - 3).ch;
    const bool above = top_ > 0;
    const bool below = top_ + visible_ - 1 < last_;
    screen_.set(w_.bottom, w_.right - 2, console::Cell{above ? std::uint8_t{24} : frame, w_.frame_colour});
    screen_.set(w_.bottom, w_.right - 1, console::Cell{below ? std::uint8_t{25} : frame, w_.frame_colour});
}

void ListCore::LISPREF(int length) {
    const auto line = static_cast<std::uint8_t>(STILCOR(w_.style)[7]);
    for (int i = 0; i < length; ++i)
        screen_.set(w_.bottom, w_.left + 1 + i, console::Cell{line, w_.frame_colour});
}

void ListCore::end_search() {
    // Needs the length of the typed letters, so it must run before they are cleared.
    if (searching_) LISPREF(static_cast<int>(search_.size()));
    searching_ = false;
    search_.clear();
}

// Goes through act(), so it scrolls at the last visible row and does nothing on the last position.
void ListCore::move_down() { act(kDown); }

void ListCore::bar_off() {
    COLRIGA(screen_, w_.top + bar_row_, w_.left + 1, width_, row_colour(current_));
}

void ListCore::move_bar(int row) {
    // Must come first: it finds the row and its colour from the old bar_row_ and current_.
    bar_off();
    bar_row_ = row;
    current_ = top_ + row - 1;
    LISBAR();
}

// Shows `first` as the top position, redrawing the rows only when it changes.
void ListCore::show_from(int first) {
    if (first == top_) return;
    top_ = first;
    LISVIS();
}

int ListCore::LISCOM() {
    for (;;) {
        const Event e = console_.read_event();
        switch (e.type) {
            case Event::Type::Close: return kGiveUp;
            case Event::Type::MouseRelease: {
                const int command = mouse(e);
                if (command >= 0) return command;
                continue;
            }
            case Event::Type::Key: break;
            default: continue;  // wheel, resize
        }
        if (e.key == Key::None) continue;
        // Cursor and function keys end type-ahead before they act. Enter, Tab and the mouse leave
        // it running.
        if (extended(e)) end_search();
        switch (e.key) {
            case Key::Up: return kUp;
            case Key::Down: return kDown;
            case Key::PgUp: return kPageUp;
            case Key::PgDn: return kPageDown;
            case Key::Esc: return kGiveUp;
            case Key::Enter: return kChoose;
            case Key::Home: return kHome;
            case Key::End: return kEnd;
            case Key::Backspace: return kBackspace;
            case Key::Char:
                if (e.mods & (console::ModAlt | console::ModCtrl)) return kNone;
                if (e.ch >= 32 && e.ch <= 126) {
                    typed_ = static_cast<char>(e.ch);
                    return kTypeAhead;
                }
                return kNone;
            default: return kNone;
        }
    }
}

// The command of a button release, or -1 when it is passed over.
int ListCore::mouse(const Event& e) {
    // The right button gives up wherever the pointer is, even outside the window.
    if (e.button == 3) return kGiveUp;
    // The answer -1 keeps LISCOM waiting, whereas a command returns to run().
    if (e.button != 1) return quirks_.beep_on_other_buttons ? kNone : -1;
    if (e.row < w_.top + 1 || e.row > w_.bottom - 1 || e.col < w_.left + 1 || e.col > w_.right) return -1;
    if (e.col < w_.right) {
        const int row = e.row - w_.top;
        if (row == bar_row_) return kChoose;
        if (row > visible_) return -1;
        move_bar(row);
        return kHandled;
    }
    if (scroll_bar_ == 0) return -1;
    const int n = last_ + 1;
    // Example with top 5, bottom 16, 40 rows, 10 visible, position 20 and origin 0: 10 * 20 / 40 +
    // 6 = row 11. Under scroll_bar_ 2 the thumb is 10 * 10 / 40 = 2 rows long and ends at 12, so a
    // click in row 10 pages up and one in row 13 pages down. The division needs at least one row
    // in the list.
    const int thumb = std::clamp(visible_ * (current_ + quirks_.thumb_origin) / n + w_.top + 1, w_.top + 1,
                                 w_.bottom + 1);
    int thumb_end = thumb;
    if (scroll_bar_ == 2) thumb_end += std::max(0, visible_ * visible_ / n - 1);
    thumb_end = std::max(std::clamp(thumb_end, w_.top + 1, static_cast<int>(w_.bottom)), thumb);
    if (e.row < thumb) return kPageUp;
    if (e.row > thumb_end) return kPageDown;
    return kHandled;
}

void ListCore::act(int command) {
    switch (command) {
        case kUp:
            if (bar_row_ > 1) move_bar(bar_row_ - 1);
            else if (current_ > 0) scroll_by(-1);
            break;
        case kDown:
            if (bar_row_ < visible_) move_bar(bar_row_ + 1);
            else if (current_ < last_) scroll_by(1);
            break;
        case kPageUp:
            if (top_ == 0) break;
            // Less than a full page lies above, so the first page is shown. The bar stays in its
            // window row, and current_ follows from that.
            if (top_ - visible_ < 0) {
                top_ = 0;
                current_ = bar_row_ - 1;
            } else {
                top_ -= visible_;
                current_ -= visible_;
            }
            LISVIS();
            LISBAR();
            break;
        case kPageDown:
            if (top_ >= last_ - visible_ + 1) break;
            // A full step would pass the end, so the last page is shown instead. With last_ 24, 10
            // visible and top_ 10, 24 < 30 gives top_ 15; a bar in row 3 then stands on 24 - 10 +
            // 3 = 17.
            if (last_ < top_ + 2 * visible_) {
                top_ = last_ - visible_ + 1;
                current_ = last_ - visible_ + bar_row_;
            } else {
                top_ += visible_;
                current_ += visible_;
            }
            LISVIS();
            LISBAR();
            break;
        case kHome:
            if (current_ == 0) break;
            // Needed although show_from may repaint: when the top stays the same it draws nothing,
            // and the old bar would remain beside the new one.
            bar_off();
            show_from(0);
            bar_row_ = 1;
            current_ = 0;
            LISBAR();
            break;
        case kEnd:
            if (current_ == last_) break;
            bar_off();
            show_from(last_ - visible_ + 1);
            bar_row_ = visible_;
            current_ = last_;
            LISBAR();
            break;
        case kTypeAhead: type_ahead(); break;
        // Drops the whole search, not just its last letter.
        case kBackspace: end_search(); break;
        case kHandled: break;
        default: console_.beep(); break;
    }
}

void ListCore::scroll_by(int step) {
    top_ += step;
    current_ += step;
    LISVIS();
    LISBAR();
}

// Looks for the typed letters from the bar's position on, wrapping round;
// a miss starts the search again with the next letter.
void ListCore::type_ahead() {
    if (!searching_) search_.clear();
    search_ += upper(typed_);
    searching_ = true;
    screen_.write(w_.bottom, w_.left + 1, search_, w_.frame_colour);
    int match = -1;
    for (int k = 0; k <= last_ && match < 0; ++k) {
        // Starting at the bar's own row lets a longer search stay on a row that still matches; the
        // remainder wraps from the last position to the first.
        const int position = (current_ + k) % (last_ + 1);
        if (starts_with_upper(text(position), search_)) match = position;
    }
    if (match < 0) {
        end_search();
        return;
    }
    if (match == current_) return;
    bar_off();
    // A match on the last page shows that page full: with last_ 24, 10 visible and match 20, the
    // top is 15 and the bar in row 6. An earlier match becomes the top row, even if it was already
    // visible.
    if (last_ - match < visible_) {
        show_from(last_ - visible_ + 1);
        bar_row_ = match - top_ + 1;
    } else {
        show_from(match);
        bar_row_ = 1;
    }
    current_ = match;
    LISBAR();
}

}  // namespace qira::framework
