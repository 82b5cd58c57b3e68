// The console menu's menus as their definition texts give them: items
// separated by "|", a caption with "&" before its hot letter, optionally
// "\t" and an accelerator caption, then "=n" (an item that returns n) or
// " > n" (an item that opens menu n); "-" alone is a separator line. Empty
// items (a definition ending in " | ") are dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qira::textdeck {

struct MenuEntry {
    std::string caption;      // without the "&"
    int hot = 0;              // 1-based position of the hot letter in caption; 0 none
    std::string accelerator;  // "Ctrl-F", or empty
    int number = 0;           // the number a leaf returns
    int submenu = 0;          // the menu an entry opens
    bool separator = false;
};

std::vector<MenuEntry> parse_menu(std::string_view definition);

// The five menus of the console menu, 1 the bar; index 0 unused.
const std::vector<std::vector<MenuEntry>>& console_menus();

// The item number that Ctrl plus `letter` (lower case) chooses, 0 none.
int accelerator_item(char letter);

}  // namespace qira::textdeck
