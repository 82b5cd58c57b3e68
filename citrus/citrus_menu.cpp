/*
 * Builds a menu as three parallel lists and passes them, with one fixed set of colours, to the
 * shared pop-up routine.
 */
#include "citrus/citrus_menu.h"

#include "framework/windows.h"
#include "framework/popupmenu.h"

namespace qira::citrus {

namespace {
constexpr char dot = '\xFA';
constexpr char line = '\xC4';
}  // namespace

void CitrusMenu::add(std::string_view text, std::uint8_t hot_position) {
    std::string caption(text);
    // Pads a short caption with dots and cuts a longer one at 26 characters.
    caption.resize(26, dot);
    captions.push_back(caption);
    hot.push_back(hot_position);
    separators.push_back(0);
}

void CitrusMenu::add_separator() {
    // A separator takes a place in all three lists, so one index still means one entry.
    captions.emplace_back(26, line);
    hot.push_back(0);
    separators.push_back(1);
}

int show_menu(console::Console& console, const CitrusMenu& menu, std::string_view title, int& current, int row,
              int column) {
    framework::WindowDescriptor window = framework::menu_window(row, column);
    const popupmenu::MenuColours colours{241, 248, 240, 15};
    return popupmenu::TENDINA(console, menu.captions, menu.hot, {}, menu.separators, 1, current, window, title, 0,
                              colours);
}

}  // namespace qira::citrus
