#include "framework/multiselect.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "framework/list_core.h"

namespace qira::multiselect {

namespace {

using framework::Attr;

// The pick list in which Enter marks or unmarks the bar's row and moves on,
// and giving up is the only way out.
class MultiList final : public framework::ListCore {
public:
    MultiList(console::Console& console, std::span<const std::string> rows, std::span<std::int16_t> marks,
              std::int16_t sort, framework::WindowDescriptor window, std::uint8_t scroll_bar, Attr bar,
              Attr marked, std::string_view mark_text)
        // Its scroll-bar click test has always counted rows from 1, and other
        // buttons than the left and the right pass without a beep.
        : ListCore(console, rows, sort, window, scroll_bar, bar,
                   Quirks{.thumb_origin = 1, .beep_on_other_buttons = false}),
          marks_(marks), marked_(marked), mark_text_(mark_text) {}

private:
    bool marked(int position) const { return marks_[item(position)] != 0; }

    bool choose() override {
        std::int16_t& mark = marks_[item(current())];
        mark = mark == 0 ? -1 : 0;
        end_search();
        LISVIS();
        LISBAR();
        move_down();
        return false;
    }

    // The mark text stands where the pick list leaves a blank; a long one
    // must not run past the window.
    std::string row_text(int position) const override {
        std::string shown = marked(position) ? mark_text_ : std::string(" ");
        shown += std::string_view(text(position)).substr(0, static_cast<size_t>(std::max(0, width() - 1)));
        shown.resize(std::min(shown.size(), static_cast<size_t>(std::max(0, width()))));
        return shown;
    }

    Attr row_colour(int position) const override {
        return marked(position) ? marked_ : ListCore::row_colour(position);
    }

    std::span<std::int16_t> marks_;
    Attr marked_;
    std::string mark_text_;
};

}  // namespace

void SCELTAM(console::Console& console, std::span<const std::string> rows, std::span<std::int16_t> marks,
             std::int16_t sort, framework::WindowDescriptor window, std::string_view title,
             std::uint8_t scroll_bar, framework::Attr bar_colour, framework::Attr marked_colour,
             std::string_view mark_text) {
    if (marks.size() != rows.size())
        throw std::invalid_argument("SCELTAM: " + std::to_string(marks.size()) + " segni per " +
                                    std::to_string(rows.size()) + " righe");
    if (rows.empty()) return;
    MultiList list(console, rows, marks, sort, window, scroll_bar, bar_colour, marked_colour, mark_text);
    list.run(title);
}

}  // namespace qira::multiselect
