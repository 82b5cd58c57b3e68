/*
 * Draws a row of menu titles and the boxes that drop from them, and turns keys and clicks into the
 * actions of menu items. Four members hold the state; sub_ is an index into the open menu's items,
 * so it must not outlive a change of open_. Drawing and hit-testing share title_col, drop_down and
 * sub_box, so a change of layout there reaches both. Keys come in through shortcut, clicks through
 * overlay_click or click; run opens a submenu or hands the item to choose, which closes the menus
 * and then calls the action.
 */
#include "platform/dialog/menu_bar.h"

#include <algorithm>
#include <cctype>

#include "platform/dialog/controls.h"

namespace qira::dialog {

using console::Event;
using console::Key;

namespace {

constexpr console::Attr kBarAttr = console::make_attr(0, 7);
constexpr console::Attr kAccessAttr = console::make_attr(4, 7);
constexpr console::Attr kHighlightAttr = console::make_attr(15, 1);

// A label with its access letter in its own colour.
void write_label(Canvas& canvas, int row, int col, const std::string& label, console::Attr attr,
                 console::Attr access_attr) {
    const auto [text, access] = split_access(label);
    canvas.write(row, col, text, attr);
    if (!access) return;
    // tolower is undefined for negative values, so the cast is needed for letters above 127 where
    // char is signed.
    for (size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) == access) {
            canvas.put(row, col + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), access_attr);
            return;
        }
}

char access_of(const std::string& label) { return split_access(label).second; }

// Both must be missing: an item without a label that has an action can still be highlighted and
// run.
bool separator(const MenuItem& item) { return item.label.empty() && !item.action; }

}  // namespace

MenuBar::MenuBar(int width, std::vector<Menu> menus) : Control(Rect{0, 0, 1, width}), menus_(std::move(menus)) {}

// Column 0 stays blank and two blanks follow each title: after a four-letter title at column 1 the
// next starts at 1 + 4 + 2 = 7. The access mark takes no cell, so the lengths come from the split
// text.
int MenuBar::title_col(size_t menu) const {
    int col = 1;
    for (size_t m = 0; m < menu; ++m) col += static_cast<int>(split_access(menus_[m].title).first.size()) + 2;
    return col;
}

namespace {

int items_width(const std::vector<MenuItem>& items) {
    int width = 0;
    for (const MenuItem& item : items) {
        // The four extra cells are a blank at either side and two between label and accelerator:
        // "Save" with "F2" needs 4 + 2 + 4 = 10. draw_box places its texts by the same count.
        const int w = static_cast<int>(split_access(item.label).first.size() + item.accelerator_text.size()) + 4;
        width = std::max(width, w);
    }
    return width;
}

}  // namespace

// The box hangs from row 1, right under the bar, and starts one column left of its title. The 2
// added to height and width is the frame.
Rect MenuBar::drop_down(size_t menu) const {
    const auto& items = menus_[menu].items;
    return {1, title_col(menu) - 1, static_cast<int>(items.size()) + 2, items_width(items) + 2};
}

// Needs open_ and sub_ both set. The top frame lies one row above the parent item, so the first
// submenu item stands level with it; the left frame shares a column with the menu's right frame.
Rect MenuBar::sub_box() const {
    const Rect box = drop_down(*open_);
    const auto& items = menus_[*open_].items[*sub_].submenu;
    return {box.row + static_cast<int>(*sub_), box.col + box.width - 1, static_cast<int>(items.size()) + 2,
            items_width(items) + 2};
}

const std::vector<MenuItem>& MenuBar::shown_items() const {
    const auto& items = menus_[*open_].items;
    return sub_ ? items[*sub_].submenu : items;
}

void MenuBar::draw(Canvas& canvas, bool) const {
    canvas.fill({0, 0, 1, canvas.cols()}, ' ', kBarAttr);
    for (size_t m = 0; m < menus_.size(); ++m) {
        // An empty optional equals no index, so with no menu open every title gets the plain
        // colours.
        const bool open = open_ == m;
        write_label(canvas, 0, title_col(m), menus_[m].title, open ? kHighlightAttr : kBarAttr,
                    open ? kHighlightAttr : kAccessAttr);
    }
}

namespace {

// A drop-down box with its items, the one under the highlight lit.
void draw_box(Canvas& client, Rect box, const std::vector<MenuItem>& items, std::optional<size_t> lit_item) {
    client.fill(box, ' ', kBarAttr);
    client.fill({box.row, box.col + 1, 1, box.width - 2}, 196, kBarAttr);
    client.fill({box.row + box.height - 1, box.col + 1, 1, box.width - 2}, 196, kBarAttr);
    for (int r = box.row + 1; r < box.row + box.height - 1; ++r) {
        client.put(r, box.col, 179, kBarAttr);
        client.put(r, box.col + box.width - 1, 179, kBarAttr);
    }
    // The corners come after the edges because the side loop and the two horizontal fills leave
    // them blank.
    client.put(box.row, box.col, 218, kBarAttr);
    client.put(box.row, box.col + box.width - 1, 191, kBarAttr);
    client.put(box.row + box.height - 1, box.col, 192, kBarAttr);
    client.put(box.row + box.height - 1, box.col + box.width - 1, 217, kBarAttr);
    for (size_t i = 0; i < items.size(); ++i) {
        const int row = box.row + 1 + static_cast<int>(i);
        if (separator(items[i])) {
            client.fill({row, box.col + 1, 1, box.width - 2}, 196, kBarAttr);
            // The ends of a separator replace the side frame cells, joining the line to the frame.
            client.put(row, box.col, 195, kBarAttr);
            client.put(row, box.col + box.width - 1, 180, kBarAttr);
            continue;
        }
        const bool lit = lit_item == i;
        const console::Attr attr = lit ? kHighlightAttr : kBarAttr;
        client.fill({row, box.col + 1, 1, box.width - 2}, ' ', attr);
        write_label(client, row, box.col + 2, items[i].label, attr, lit ? kHighlightAttr : kAccessAttr);
        // An item with a submenu shows a one-character mark in place of its accelerator text.
        const std::string right_text = items[i].submenu.empty() ? items[i].accelerator_text : std::string(1, '\x10');
        const int right = box.col + box.width - 2 - static_cast<int>(right_text.size());
        client.write(row, right, right_text, attr);
    }
}

}  // namespace

void MenuBar::draw_overlay(Canvas& client) const {
    if (!open_) return;
    draw_box(client, drop_down(*open_), menus_[*open_].items, current_);
    // Drawn after the menu, so that the submenu's frame wins in the column they share.
    if (sub_) draw_box(client, sub_box(), menus_[*open_].items[*sub_].submenu, sub_current_);
}

// The index counts in the submenu when sub_ is set, otherwise in the menu, so a caller that means
// a menu item must reset sub_ first. Submenus open one level deep: an item inside one goes
// straight to choose.
void MenuBar::run(size_t menu, size_t item) {
    const MenuItem& chosen = sub_ ? menus_[menu].items[*sub_].submenu[item] : menus_[menu].items[item];
    if (separator(chosen)) return;
    if (!sub_ && !chosen.submenu.empty()) {
        // A click or an access letter can pick an item the highlight was not on, so the highlight
        // is moved here.
        current_ = item;
        sub_ = item;
        sub_current_ = next_item(chosen.submenu, 0, 0);
        return;
    }
    choose(chosen);
}

// Also serves accelerators, when no menu is open and the resets change nothing. An item without an
// action just closes the menu. The action is copied first, so the call does not depend on the item
// still being there.
void MenuBar::choose(const MenuItem& item) {
    // Closed before the action runs: the action may open a window of its own.
    const std::function<void()> action = item.action;
    open_.reset();
    sub_.reset();
    if (action) action();
}

// Tries each item at most once, wrapping at the ends. An empty list gives 0, which is no valid
// index, so callers check for emptiness before using it; a list of separators gives `from` back.
size_t MenuBar::next_item(const std::vector<MenuItem>& items, size_t from, int step) {
    const size_t count = items.size();
    if (count == 0) return 0;
    // Step 0 starts at the last item, so the first one tried is (count - 1 + 1) % count = 0.
    size_t i = step == 0 ? count - 1 : from;
    // Going back is adding count - 1 modulo count, which keeps the unsigned index from dropping
    // below zero: with 5 items, 0 goes to (0 + 4) % 5 = 4.
    const size_t forward = step < 0 ? count - 1 : 1;
    for (size_t tries = 0; tries < count; ++tries) {
        i = (i + forward) % count;
        if (!separator(items[i])) return i;
    }
    return from;
}

// Needs open_ set. Both references follow the level that has the keyboard, so Up, Down, Enter and
// the access letters work alike in a menu and in a submenu.
bool MenuBar::key_in_menu(const Event& e) {
    const std::vector<MenuItem>& items = shown_items();
    size_t& at = sub_ ? sub_current_ : current_;
    switch (e.key) {
        case Key::Esc:
            if (sub_) sub_.reset();
            else open_.reset();
            return true;
        case Key::Left:
            if (sub_) {
                sub_.reset();
                return true;
            }
            // The size is added before taking 1 away so that the first menu wraps to the last: of
            // 3 menus, 0 goes to (0 + 3 - 1) % 3 = 2.
            open_ = (*open_ + menus_.size() - 1) % menus_.size();
            current_ = next_item(menus_[*open_].items, 0, 0);
            return true;
        case Key::Right:
            if (!sub_ && !items.empty() && !items[current_].submenu.empty()) {
                run(*open_, current_);
                return true;
            }
            // From inside a submenu Right goes on to the next menu; an index left in sub_ would
            // then point into the wrong menu's items.
            sub_.reset();
            open_ = (*open_ + 1) % menus_.size();
            current_ = next_item(menus_[*open_].items, 0, 0);
            return true;
        case Key::Up: at = next_item(items, at, -1); return true;
        case Key::Down: at = next_item(items, at, +1); return true;
        case Key::Enter: if (!items.empty()) run(*open_, at); return true;
        case Key::Char:
            // The first item with the letter runs. Items without an access letter are passed over,
            // and a letter that fits none is swallowed.
            for (size_t i = 0; i < items.size(); ++i)
                if (access_of(items[i].label) && access_of(items[i].label) == std::tolower(e.ch)) {
                    run(*open_, i);
                    return true;
                }
            return true;
        default: return true;  // an open menu keeps the keyboard
    }
}

// The order matters: an open menu takes every key before F10, the title letters and the
// accelerators are looked at. An Alt letter that fits no title still gets its chance as an
// accelerator.
bool MenuBar::shortcut(const Event& e) {
    if (e.type != Event::Type::Key) return false;
    if (open_) return key_in_menu(e);
    if (e.is_key(Key::F10) && !menus_.empty()) {
        open_ = 0;
        current_ = 0;
        sub_.reset();
        return true;
    }
    if (e.key == Key::Char && (e.mods & console::ModAlt))
        for (size_t m = 0; m < menus_.size(); ++m)
            if (access_of(menus_[m].title) == std::tolower(e.ch)) {
                open_ = m;
                current_ = 0;
                sub_.reset();
                return true;
            }
    // The modifiers must be equal, not merely included: a key with Ctrl and Shift down does not
    // fit an accelerator that asks for Ctrl alone.
    const auto matches = [&](const MenuItem& item) {
        const auto& accel = item.accelerator;
        return accel && accel->type == e.type && accel->key == e.key && accel->ch == e.ch && accel->mods == e.mods;
    };
    // The first match in menu order wins, a menu item before those of its own submenu. choose is
    // called directly, since run would read sub_ and might open a submenu.
    for (const Menu& menu : menus_)
        for (const MenuItem& item : menu.items) {
            if (matches(item)) {
                choose(item);
                return true;
            }
            for (const MenuItem& sub : item.submenu)
                if (matches(sub)) {
                    choose(sub);
                    return true;
                }
        }
    return false;
}

// A second click on the open title closes it. The blanks between titles belong to none, so a click
// there closes whatever is open.
void MenuBar::click(int, int col, bool) {
    for (size_t m = 0; m < menus_.size(); ++m) {
        const int left = title_col(m);
        const int width = static_cast<int>(split_access(menus_[m].title).first.size());
        if (col >= left && col < left + width) {
            open_ = open_ == m ? std::nullopt : std::optional<size_t>(m);
            current_ = 0;
            sub_.reset();
            return;
        }
    }
    open_.reset();
    sub_.reset();
}

// Returns true when the click is used up. The submenu is tested first, as it lies over the menu's
// right frame.
bool MenuBar::overlay_click(int row, int col) {
    if (!open_) return false;
    if (sub_) {
        const Rect box = sub_box();
        // The top frame gives -1 and the bottom frame gives the item count, so the range checks
        // keep frame clicks from running an item.
        const int item = row - box.row - 1;
        if (box.contains(row, col)) {
            if (item >= 0 && item < static_cast<int>(shown_items().size())) run(*open_, static_cast<size_t>(item));
            return true;
        }
        // Closed before the menu is tested, so that run below takes the index as one of the menu's
        // own items.
        sub_.reset();
    }
    const Rect box = drop_down(*open_);
    const int item = row - box.row - 1;
    if (box.contains(row, col) && item >= 0 && item < static_cast<int>(menus_[*open_].items.size())) {
        run(*open_, static_cast<size_t>(item));
        return true;
    }
    if (row == rect().row) return false;  // the bar itself: its own click
    open_.reset();  // a click elsewhere closes the menu and does nothing more
    return true;
}

}  // namespace qira::dialog
