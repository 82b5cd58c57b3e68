// A menu bar on the top row of a window: menus opened by a click on their
// title, by Alt plus the title's access letter or by F10; in an open menu
// Up, Down, Left, Right, Enter, ESC and the items' access letters; every
// item's accelerator key works while the menu is closed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"

namespace qira::dialog {

// An item without label and action is a separator: a line across the menu
// that the highlight passes over. An item with a submenu opens it to its
// right (Right, Enter, a click, its access letter); Left and ESC close it.
struct MenuItem {
    std::string label;  // "&" marks the access letter
    std::optional<console::Event> accelerator;
    std::string accelerator_text;  // shown beside the label ("F2", "Ctrl+S")
    std::function<void()> action;
    std::vector<MenuItem> submenu;
};

struct Menu {
    std::string title;  // "&" marks the access letter
    std::vector<MenuItem> items;
};

class MenuBar : public Control {
public:
    MenuBar(int width, std::vector<Menu> menus);

    std::optional<size_t> open_menu() const { return open_; }

    void draw(Canvas& canvas, bool focused) const override;
    void draw_overlay(Canvas& client) const override;
    bool shortcut(const console::Event& event) override;
    void click(int row, int col, bool double_click) override;
    bool overlay_click(int row, int col) override;

private:
    int title_col(size_t menu) const;
    Rect drop_down(size_t menu) const;  // client cells, frame included
    Rect sub_box() const;               // the open submenu's, frame included
    const std::vector<MenuItem>& shown_items() const;  // the open submenu's, or the menu's
    // Runs the item of the open submenu or menu, or opens its submenu.
    void run(size_t menu, size_t item);
    void choose(const MenuItem& item);
    bool key_in_menu(const console::Event& event);
    // The next item of `items` from `from` in the direction of `step` that is
    // not a separator (the first one for step 0).
    static size_t next_item(const std::vector<MenuItem>& items, size_t from, int step);

    std::vector<Menu> menus_;
    std::optional<size_t> open_;
    size_t current_ = 0;  // item under the highlight in the open menu
    std::optional<size_t> sub_;  // the item whose submenu is open
    size_t sub_current_ = 0;
};

}  // namespace qira::dialog
