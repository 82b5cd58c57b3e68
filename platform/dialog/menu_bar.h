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
// that the highlight passes over.
struct MenuItem {
    std::string label;  // "&" marks the access letter
    std::optional<console::Event> accelerator;
    std::string accelerator_text;  // shown beside the label ("F2", "Ctrl+S")
    std::function<void()> action;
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
    void run(size_t menu, size_t item);
    bool key_in_menu(const console::Event& event);
    // The next item from `from` in the direction of `step` that is not a
    // separator (the first one for step 0).
    size_t next_item(size_t menu, size_t from, int step) const;

    std::vector<Menu> menus_;
    std::optional<size_t> open_;
    size_t current_ = 0;  // item under the highlight in the open menu
};

}  // namespace qira::dialog
