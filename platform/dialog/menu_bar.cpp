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
    for (size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) == access) {
            canvas.put(row, col + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), access_attr);
            return;
        }
}

char access_of(const std::string& label) { return split_access(label).second; }

bool separator(const MenuItem& item) { return item.label.empty() && !item.action; }

}  // namespace

MenuBar::MenuBar(int width, std::vector<Menu> menus) : Control(Rect{0, 0, 1, width}), menus_(std::move(menus)) {}

int MenuBar::title_col(size_t menu) const {
    int col = 1;
    for (size_t m = 0; m < menu; ++m) col += static_cast<int>(split_access(menus_[m].title).first.size()) + 2;
    return col;
}

Rect MenuBar::drop_down(size_t menu) const {
    int width = 0;
    for (const MenuItem& item : menus_[menu].items) {
        const int w = static_cast<int>(split_access(item.label).first.size() + item.accelerator_text.size()) + 4;
        width = std::max(width, w);
    }
    return {1, title_col(menu) - 1, static_cast<int>(menus_[menu].items.size()) + 2, width + 2};
}

void MenuBar::draw(Canvas& canvas, bool) const {
    canvas.fill({0, 0, 1, canvas.cols()}, ' ', kBarAttr);
    for (size_t m = 0; m < menus_.size(); ++m) {
        const bool open = open_ == m;
        write_label(canvas, 0, title_col(m), menus_[m].title, open ? kHighlightAttr : kBarAttr,
                    open ? kHighlightAttr : kAccessAttr);
    }
}

void MenuBar::draw_overlay(Canvas& client) const {
    if (!open_) return;
    const Rect box = drop_down(*open_);
    client.fill(box, ' ', kBarAttr);
    client.fill({box.row, box.col + 1, 1, box.width - 2}, 196, kBarAttr);
    client.fill({box.row + box.height - 1, box.col + 1, 1, box.width - 2}, 196, kBarAttr);
    for (int r = box.row + 1; r < box.row + box.height - 1; ++r) {
        client.put(r, box.col, 179, kBarAttr);
        client.put(r, box.col + box.width - 1, 179, kBarAttr);
    }
    client.put(box.row, box.col, 218, kBarAttr);
    client.put(box.row, box.col + box.width - 1, 191, kBarAttr);
    client.put(box.row + box.height - 1, box.col, 192, kBarAttr);
    client.put(box.row + box.height - 1, box.col + box.width - 1, 217, kBarAttr);
    const auto& items = menus_[*open_].items;
    for (size_t i = 0; i < items.size(); ++i) {
        const int row = box.row + 1 + static_cast<int>(i);
        if (separator(items[i])) {
            client.fill({row, box.col + 1, 1, box.width - 2}, 196, kBarAttr);
            client.put(row, box.col, 195, kBarAttr);
            client.put(row, box.col + box.width - 1, 180, kBarAttr);
            continue;
        }
        const bool lit = i == current_;
        const console::Attr attr = lit ? kHighlightAttr : kBarAttr;
        client.fill({row, box.col + 1, 1, box.width - 2}, ' ', attr);
        write_label(client, row, box.col + 2, items[i].label, attr, lit ? kHighlightAttr : kAccessAttr);
        const int right = box.col + box.width - 2 - static_cast<int>(items[i].accelerator_text.size());
        client.write(row, right, items[i].accelerator_text, attr);
    }
}

void MenuBar::run(size_t menu, size_t item) {
    const MenuItem& chosen = menus_[menu].items[item];
    if (separator(chosen)) return;
    open_.reset();
    if (chosen.action) chosen.action();
}

size_t MenuBar::next_item(size_t menu, size_t from, int step) const {
    const auto& items = menus_[menu].items;
    const size_t count = items.size();
    if (count == 0) return 0;
    size_t i = step == 0 ? count - 1 : from;
    const size_t forward = step < 0 ? count - 1 : 1;
    for (size_t tries = 0; tries < count; ++tries) {
        i = (i + forward) % count;
        if (!separator(items[i])) return i;
    }
    return from;
}

bool MenuBar::key_in_menu(const Event& e) {
    const size_t count = menus_[*open_].items.size();
    switch (e.key) {
        case Key::Esc: open_.reset(); return true;
        case Key::Left:
            open_ = (*open_ + menus_.size() - 1) % menus_.size();
            current_ = next_item(*open_, 0, 0);
            return true;
        case Key::Right:
            open_ = (*open_ + 1) % menus_.size();
            current_ = next_item(*open_, 0, 0);
            return true;
        case Key::Up: current_ = next_item(*open_, current_, -1); return true;
        case Key::Down: current_ = next_item(*open_, current_, +1); return true;
        case Key::Enter: if (count) run(*open_, current_); return true;
        case Key::Char:
            for (size_t i = 0; i < count; ++i)
                if (access_of(menus_[*open_].items[i].label) && access_of(menus_[*open_].items[i].label) == std::tolower(e.ch)) {
                    run(*open_, i);
                    return true;
                }
            return true;
        default: return true;  // an open menu keeps the keyboard
    }
}

bool MenuBar::shortcut(const Event& e) {
    if (e.type != Event::Type::Key) return false;
    if (open_) return key_in_menu(e);
    if (e.is_key(Key::F10) && !menus_.empty()) {
        open_ = 0;
        current_ = 0;
        return true;
    }
    if (e.key == Key::Char && (e.mods & console::ModAlt))
        for (size_t m = 0; m < menus_.size(); ++m)
            if (access_of(menus_[m].title) == std::tolower(e.ch)) {
                open_ = m;
                current_ = 0;
                return true;
            }
    for (size_t m = 0; m < menus_.size(); ++m)
        for (size_t i = 0; i < menus_[m].items.size(); ++i) {
            const auto& accel = menus_[m].items[i].accelerator;
            if (accel && accel->type == e.type && accel->key == e.key && accel->ch == e.ch && accel->mods == e.mods) {
                run(m, i);
                return true;
            }
        }
    return false;
}

void MenuBar::click(int, int col, bool) {
    for (size_t m = 0; m < menus_.size(); ++m) {
        const int left = title_col(m);
        const int width = static_cast<int>(split_access(menus_[m].title).first.size());
        if (col >= left && col < left + width) {
            open_ = open_ == m ? std::nullopt : std::optional<size_t>(m);
            current_ = 0;
            return;
        }
    }
    open_.reset();
}

bool MenuBar::overlay_click(int row, int col) {
    if (!open_) return false;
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
