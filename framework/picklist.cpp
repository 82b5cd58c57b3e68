#include "framework/picklist.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace qira::framework {

namespace {

using console::Event;
using console::Key;

enum Command {
    kNone = 0, kUp = 1, kDown = 2, kPageUp = 3, kPageDown = 4, kGiveUp = 5, kChoose = 6,
    kHome = 7, kEnd = 8, kTypeAhead = 9, kBackspace = 10, kHandled = 11,
};

// Keys that the console reported with an extended code: everything but
// plain characters, Enter, ESC, Backspace and Tab. Alt with a character
// also arrives as an extended code.
bool extended(const Event& e) {
    if (e.type != Event::Type::Key) return false;
    switch (e.key) {
        case Key::Char: return (e.mods & console::ModAlt) != 0;
        case Key::Enter: case Key::Esc: case Key::Backspace: case Key::Tab: case Key::None:
            return false;
        default: return true;
    }
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// One open list. Item numbers are the caller's indexes lo..hi; the shown
// order is texts_/index_ (position k holds item lo + k).
class PickList {
public:
    PickList(console::Console& console, std::span<const std::string> items, int lo,
             std::int16_t sort, WindowDescriptor window, std::uint8_t scroll_bar, Attr bar)
        : console_(console), screen_(console.screen()), w_(window), lo_(lo),
          hi_(lo + static_cast<int>(items.size()) - 1), texts_(items.begin(), items.end()),
          index_(items.size()), scroll_bar_(scroll_bar), bar_(bar) {
        std::iota(index_.begin(), index_.end(), lo);
        if (w_.right == 0) {
            size_t longest = 0;
            for (const auto& t : texts_) longest = std::max(longest, t.size());
            w_.right = static_cast<std::uint8_t>(std::min<size_t>(255, w_.left + longest + 3));
        }
        if (sort != 0) sort_shown(sort > 0);
        width_ = w_.right - w_.left - 1;
        visible_ = std::min(hi_ - lo_ + 1, w_.bottom - w_.top - 1);
        top_item_ = current_ = lo_;
    }

    int run(std::string_view title) {
        SavedScreen saved = FINAPRI(screen_, w_, title);
        LISVIS();
        LISBAR(bar_);
        int result = -1;
        for (;;) {
            if (scroll_bar_ != 0)
                BARSCOR(screen_, w_.right, w_.top + 1, w_.bottom - 1, current_ - lo_, hi_ - lo_ + 1,
                        w_.frame_colour, bar_);
            const int command = LISCOM();
            if (command == kGiveUp) break;
            if (command == kChoose) {
                result = index_[static_cast<size_t>(current_ - lo_)];
                break;
            }
            act(command);
        }
        FINCHIU(screen_, std::move(saved));
        return result;
    }

private:
    void sort_shown(bool ascending) {
        std::vector<size_t> order(texts_.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return ascending ? texts_[a] < texts_[b] : texts_[b] < texts_[a];
        });
        std::vector<std::string> texts;
        std::vector<int> index;
        for (size_t k : order) {
            texts.push_back(texts_[k]);
            index.push_back(index_[k]);
        }
        texts_ = std::move(texts);
        index_ = std::move(index);
    }

    const std::string& text(int item) const { return texts_[static_cast<size_t>(item - lo_)]; }

    void LISVIS() {
        for (int i = 1; i <= visible_; ++i) {
            const int row = w_.top + i;
            PULAREA(screen_, row, w_.left + 1, row, w_.left + width_, w_.text_colour);
            std::string shown = " ";
            shown += std::string_view(text(top_item_ + i - 1)).substr(0, static_cast<size_t>(std::max(0, width_ - 1)));
            screen_.write(row, w_.left + 1, shown, w_.text_colour);
        }
    }

    void LISBAR(Attr colour) {
        COLRIGA(screen_, w_.top + bar_row_, w_.left + 1, width_, colour);
        const std::uint8_t frame = screen_.get(w_.bottom, w_.right - 3).ch;
        const bool before = top_item_ > lo_;
        const bool after = top_item_ + visible_ - 1 < hi_;
        screen_.set(w_.bottom, w_.right - 2, console::Cell{before ? std::uint8_t{24} : frame, w_.frame_colour});
        screen_.set(w_.bottom, w_.right - 1, console::Cell{after ? std::uint8_t{25} : frame, w_.frame_colour});
    }

    void LISPREF(int length) {
        const auto line = static_cast<std::uint8_t>(STILCOR(w_.style)[7]);
        for (int i = 0; i < length; ++i)
            screen_.set(w_.bottom, w_.left + 1 + i, console::Cell{line, w_.frame_colour});
    }

    void end_search() {
        if (searching_) LISPREF(static_cast<int>(search_.size()));
        searching_ = false;
        search_.clear();
    }

    void move_bar(int row) {
        COLRIGA(screen_, w_.top + bar_row_, w_.left + 1, width_, w_.text_colour);
        bar_row_ = row;
        current_ = top_item_ + row - 1;
        LISBAR(bar_);
    }

    // Shows `first` as the top item, redrawing the rows only when it changes.
    void show_from(int first) {
        if (first != top_item_) {
            top_item_ = first;
            LISVIS();
        }
    }

    int LISCOM() {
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

    // The command of a button release, or -1 when it is ignored.
    int mouse(const Event& e) {
        if (e.button == 3) return kGiveUp;
        if (e.button != 1) return kNone;
        if (e.row < w_.top + 1 || e.row > w_.bottom - 1 || e.col < w_.left + 1 || e.col > w_.right)
            return -1;
        if (e.col < w_.right) {
            const int row = e.row - w_.top;
            if (row == bar_row_) return kChoose;
            if (row > visible_) return -1;
            move_bar(row);
            return kHandled;
        }
        if (scroll_bar_ == 0) return -1;
        // The thumb as the click test has always placed it, from the current
        // item's own index (not its distance from lo).
        const int n = hi_ - lo_ + 1;
        const int t = std::clamp(visible_ * current_ / n + w_.top + 1, w_.top + 1, w_.bottom + 1);
        int e_row = t;
        if (scroll_bar_ == 2) e_row += std::max(0, visible_ * visible_ / n - 1);
        e_row = std::max(std::clamp(e_row, w_.top + 1, static_cast<int>(w_.bottom)), t);
        if (e.row < t) return kPageUp;
        if (e.row > e_row) return kPageDown;
        return kHandled;
    }

    void act(int command) {
        switch (command) {
            case kUp:
                if (bar_row_ > 1) move_bar(bar_row_ - 1);
                else if (current_ > lo_) scroll_by(-1);
                break;
            case kDown:
                if (bar_row_ < visible_) move_bar(bar_row_ + 1);
                else if (current_ < hi_) scroll_by(1);
                break;
            case kPageUp:
                if (top_item_ == lo_) break;
                if (top_item_ - visible_ < lo_) {
                    top_item_ = lo_;
                    current_ = lo_ + bar_row_ - 1;
                } else {
                    top_item_ -= visible_;
                    current_ -= visible_;
                }
                LISVIS();
                LISBAR(bar_);
                break;
            case kPageDown:
                if (top_item_ >= hi_ - visible_ + 1) break;
                if (hi_ < top_item_ + 2 * visible_) {
                    top_item_ = hi_ - visible_ + 1;
                    current_ = hi_ - visible_ + bar_row_;
                } else {
                    top_item_ += visible_;
                    current_ += visible_;
                }
                LISVIS();
                LISBAR(bar_);
                break;
            case kHome:
                if (current_ == lo_) break;
                COLRIGA(screen_, w_.top + bar_row_, w_.left + 1, width_, w_.text_colour);
                show_from(lo_);
                bar_row_ = 1;
                current_ = lo_;
                LISBAR(bar_);
                break;
            case kEnd:
                if (current_ == hi_) break;
                COLRIGA(screen_, w_.top + bar_row_, w_.left + 1, width_, w_.text_colour);
                show_from(hi_ - visible_ + 1);
                bar_row_ = visible_;
                current_ = hi_;
                LISBAR(bar_);
                break;
            case kTypeAhead: type_ahead(); break;
            case kBackspace: end_search(); break;
            case kHandled: break;
            default: console_.beep(); break;
        }
    }

    void scroll_by(int step) {
        top_item_ += step;
        current_ += step;
        LISVIS();
        LISBAR(bar_);
    }

    void type_ahead() {
        const char c = upper(std::string(1, typed_))[0];
        if (!searching_) search_.clear();
        search_ += c;
        searching_ = true;
        screen_.write(w_.bottom, w_.left + 1, search_, w_.frame_colour);
        int match = -1;
        for (int k = 0; k <= hi_ - lo_ && match < 0; ++k) {
            const int item = current_ + k > hi_ ? current_ + k - (hi_ - lo_ + 1) : current_ + k;
            const std::string& t = text(item);
            if (t.size() >= search_.size() && upper(t.substr(0, search_.size())) == search_) match = item;
        }
        if (match < 0) {
            end_search();
            return;
        }
        if (match == current_) return;
        COLRIGA(screen_, w_.top + bar_row_, w_.left + 1, width_, w_.text_colour);
        if (hi_ - match < visible_) {
            show_from(hi_ - visible_ + 1);
            bar_row_ = match - top_item_ + 1;
        } else {
            show_from(match);
            bar_row_ = 1;
        }
        current_ = match;
        LISBAR(bar_);
    }

    console::Console& console_;
    ScreenBuffer& screen_;
    WindowDescriptor w_;
    int lo_;
    int hi_;
    std::vector<std::string> texts_;
    std::vector<int> index_;
    std::uint8_t scroll_bar_;
    Attr bar_;
    int width_ = 0;
    int visible_ = 0;
    int top_item_ = 0;
    int current_ = 0;
    int bar_row_ = 1;
    std::string search_;
    bool searching_ = false;
    char typed_ = 0;
};

}  // namespace

int SCELTA(console::Console& console, std::span<const std::string> items, int first_index,
           std::int16_t sort, WindowDescriptor window, std::string_view title,
           std::uint8_t scroll_bar, Attr bar_colour) {
    if (items.empty()) return -1;
    PickList list(console, items, first_index, sort, window, scroll_bar, bar_colour);
    return list.run(title);
}

}  // namespace qira::framework
