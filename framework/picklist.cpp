#include "framework/picklist.h"

#include "framework/list_core.h"

namespace qira::framework {

namespace {

template <typename Items>
int pick(console::Console& console, const Items& items, int first_index, std::int16_t sort,
         WindowDescriptor window, std::string_view title, std::uint8_t scroll_bar, Attr bar_colour) {
    if (items.size() == 0) return -1;
    // The scroll-bar click test has always placed the thumb from the current
    // item's own index, not from its distance from the first one.
    ListCore list(console, items, sort, window, scroll_bar, bar_colour,
                  ListCore::Quirks{.thumb_origin = first_index, .beep_on_other_buttons = true});
    if (!list.run(title)) return -1;
    return first_index + static_cast<int>(list.item(list.current()));
}

}  // namespace

int SCELTA(console::Console& console, std::span<const std::string> items, int first_index,
           std::int16_t sort, WindowDescriptor window, std::string_view title,
           std::uint8_t scroll_bar, Attr bar_colour) {
    return pick(console, items, first_index, sort, window, title, scroll_bar, bar_colour);
}

int SCELTA(console::Console& console, const ListRows& items, int first_index, std::int16_t sort,
           WindowDescriptor window, std::string_view title, std::uint8_t scroll_bar, Attr bar_colour) {
    return pick(console, items, first_index, sort, window, title, scroll_bar, bar_colour);
}

}  // namespace qira::framework
