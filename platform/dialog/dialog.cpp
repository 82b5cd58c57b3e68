/*
 * Runs a modal window in the terminal: run() saves the screen, then draws, reads an event and
 * passes it to handle() until something sets a result other than Running. Events go first to the
 * controls, and what they leave is used for focus, Enter and ESC. Three cell systems meet here:
 * the console's cells start at 1, frame cells at 0 on the caption row, and client cells lie one
 * row and one column inside the frame. Drawing goes through Canvas, which turns relative cells
 * into screen cells and clips them.
 */
#include "platform/dialog/dialog.h"

#include <algorithm>

namespace qira::dialog {

using console::Event;
using console::Key;

namespace {

constexpr auto kDoubleClick = std::chrono::milliseconds(500);
constexpr std::string_view kCloseBox = "[X]";

}  // namespace

// write() and fill() both end here, so this is the one place that clips. The cell must lie in the
// canvas's own area and also in what its parents leave visible; anything else is dropped silently.
// The screen buffer counts from 1, hence the added ones.
void Canvas::put(int row, int col, std::uint8_t ch, console::Attr attr) {
    if (row < 0 || col < 0 || row >= area_.height || col >= area_.width) return;
    const int r = area_.row + row, c = area_.col + col;
    if (!clip_.contains(r, c)) return;
    screen_.set(r + 1, c + 1, {ch, attr});
}

void Canvas::write(int row, int col, std::string_view text, console::Attr attr, int max_width) {
    const int n = max_width < 0 ? static_cast<int>(text.size())
                                : std::min<int>(max_width, static_cast<int>(text.size()));
    for (int i = 0; i < n; ++i) put(row, col + i, static_cast<std::uint8_t>(text[static_cast<size_t>(i)]), attr);
}

void Canvas::fill(Rect rect, std::uint8_t ch, console::Attr attr) {
    for (int r = rect.row; r < rect.row + rect.height; ++r)
        for (int c = rect.col; c < rect.col + rect.width; ++c) put(r, c, ch, attr);
}

// The sub-canvas keeps its full size and just its clip shrinks, so a control lays itself out the
// same when partly cut off. In a client area 20 wide, a control 10 wide at column 15 still has
// cols() of 10, but 5 of them can be drawn on.
Canvas Canvas::inside(Rect rect) const {
    Canvas sub(screen_, {area_.row + rect.row, area_.col + rect.col, rect.height, rect.width});
    const int top = std::max(clip_.row, sub.area_.row);
    const int left = std::max(clip_.col, sub.area_.col);
    const int bottom = std::min(clip_.row + clip_.height, sub.area_.row + rect.height);
    const int right = std::min(clip_.col + clip_.width, sub.area_.col + rect.width);
    // Without an overlap the differences are negative; zero makes the clip empty.
    sub.clip_ = {top, left, std::max(0, bottom - top), std::max(0, right - left)};
    return sub;
}

Dialog::Dialog(std::string title, int client_rows, int client_cols)
    : title_(std::move(title)), client_rows_(client_rows), client_cols_(client_cols),
      frame_{0, 0, client_rows + 2, client_cols + 2} {}

// On a screen of 24 by 80, a client area of 18 by 64 gets a frame of 20 by 66 at row 2, column 7.
// The reduced client size is stored, so a later call starts from it.
void Dialog::place(int screen_rows, int screen_cols) {
    client_rows_ = std::max(1, std::min(client_rows_, screen_rows - 2));
    client_cols_ = std::max(1, std::min(client_cols_, screen_cols - 2));
    frame_.height = client_rows_ + 2;
    frame_.width = client_cols_ + 2;
    frame_.row = std::max(0, (screen_rows - frame_.height) / 2);
    frame_.col = std::max(0, (screen_cols - frame_.width) / 2);
}

void Dialog::draw(console::ScreenBuffer& screen) const {
    Canvas whole(screen, frame_);
    const int w = frame_.width, h = frame_.height;
    whole.fill({0, 0, 1, w}, ' ', kCaptionAttr);
    // The title stops one cell short of the close box. In a frame 66 wide it may fill columns 1 to
    // 60, and the box takes 62 to 64.
    whole.write(0, 1, title_, kCaptionAttr, std::max(0, w - 2 - static_cast<int>(kCloseBox.size()) - 1));
    whole.write(0, w - 1 - static_cast<int>(kCloseBox.size()), kCloseBox, kCaptionAttr);
    // Code page 437 line characters: 179 is the upright, 196 the horizontal line, 192 and 217 the
    // bottom corners.
    for (int r = 1; r < h - 1; ++r) {
        whole.put(r, 0, 179, kFaceAttr);
        whole.put(r, w - 1, 179, kFaceAttr);
    }
    whole.fill({h - 1, 1, 1, w - 2}, 196, kFaceAttr);
    whole.put(h - 1, 0, 192, kFaceAttr);
    whole.put(h - 1, w - 1, 217, kFaceAttr);

    Canvas client = whole.inside({1, 1, client_rows_, client_cols_});
    client.fill({0, 0, client_rows_, client_cols_}, ' ', kFaceAttr);
    for (const auto& control : controls_) {
        Canvas c = client.inside(control->rect());
        control->draw(c, control.get() == focus_);
    }
    // A second pass, so that an open overlay also covers controls added after its owner.
    for (const auto& control : controls_) control->draw_overlay(client);
}

Control* Dialog::control_at(int row, int col) const {
    // The last added lies on top.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if ((*it)->rect().contains(row, col)) return it->get();
    return nullptr;
}

// Focus order is the order in which the controls were added, leaving out those that cannot take
// it.
void Dialog::move_focus(int step) {
    std::vector<Control*> order;
    for (const auto& c : controls_)
        if (c->focusable()) order.push_back(c.get());
    if (order.empty()) return;
    auto at = std::find(order.begin(), order.end(), focus_);
    const int n = static_cast<int>(order.size());
    const int i = at == order.end() ? 0 : static_cast<int>(at - order.begin());
    // The remainder of a negative number is negative in C++, so n is added before a second one is
    // taken: with three controls, one step back from 0 gives -1, then 2.
    focus_ = order[static_cast<size_t>(((i + step) % n + n) % n)];
}

void Dialog::mouse(const Event& event) {
    const int row = event.row - 1 - frame_.row;  // frame cells
    const int col = event.col - 1 - frame_.col;
    if (event.type == Event::Type::Wheel) {
        // The wheel works on the control under the pointer without moving the focus; over an empty
        // spot it goes to the focused control.
        Control* target = control_at(row - 1, col - 1);
        if (!target) target = focus_;
        if (target) target->wheel(event.wheel);
        return;
    }
    if (event.button != 1) return;
    const int box = frame_.width - 1 - static_cast<int>(kCloseBox.size());
    if (row == 0 && col >= box && col < box + static_cast<int>(kCloseBox.size())) {
        end(Result::Closed);
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    const bool double_click = row == last_row_ && col == last_col_ && now - last_click_ < kDoubleClick;
    last_row_ = double_click ? -1 : row;  // a third click starts anew
    last_col_ = col;
    last_click_ = now;
    // Overlays are drawn above the controls, so they are asked first; otherwise a click on an open
    // menu would reach the control beneath it.
    for (const auto& c : controls_)
        if (c->overlay_click(row - 1, col - 1)) return;
    Control* target = control_at(row - 1, col - 1);
    if (!target) return;
    // The focus moves before the click is delivered, so a click handler that sets the focus
    // elsewhere has the last word.
    if (target->focusable()) focus_ = target;
    target->click(row - 1 - target->rect().row, col - 1 - target->rect().col, double_click);
}

void Dialog::handle(const Event& event) {
    switch (event.type) {
        case Event::Type::Close: end(Result::Closed); return;
        case Event::Type::Resize: place(event.row, event.col); return;
        case Event::Type::MouseRelease:
        case Event::Type::Wheel: mouse(event); return;
        case Event::Type::Key: break;
    }
    // The order decides who gets a key: shortcuts of any control, then the focused control, then
    // the window itself. A focused control that takes Enter or Tab in key() therefore keeps it
    // from the default button or the focus change.
    for (const auto& c : controls_)
        if (c->shortcut(event)) return;
    if (focus_ && focus_->key(event)) return;
    if (event.is_key(Key::Tab)) return move_focus(1);
    if (event.is_key(Key::BackTab) || (event.key == Key::Tab && (event.mods & console::ModShift)))
        return move_focus(-1);
    if (event.is_key(Key::Enter)) {
        // A press() that returns false passes Enter on, from the focused control to the default
        // one and then to on_enter.
        if (focus_ && focus_->press()) return;
        if (default_ && default_->press()) return;
        if (on_enter) on_enter();
        return;
    }
    if (event.is_key(Key::Esc)) {
        if (on_escape) on_escape();
        else end(Result::Cancel);
    }
}

Result Dialog::run(console::Console& console) {
    const console::CellBlock under = console.screen().save();
    place(console.rows(), console.cols());
    // Reset here so that the same dialog can be run again after it has ended.
    result_ = Result::Running;
    while (result_ == Result::Running) {
        // Drawn each time over what was under it, so that a window placed
        // anew after a resize leaves nothing of itself behind.
        console.screen().restore(under);
        draw(console.screen());
        std::optional<std::pair<int, int>> at;
        if (focus_) at = focus_->cursor();
        if (at) {
            const Rect& r = focus_->rect();
            // Of the 2, one steps over the frame and one turns a 0-based cell into a 1-based one:
            // frame row 2, control row 14 and cursor row 0 give screen row 18.
            console.set_cursor(frame_.row + 2 + r.row + at->first, frame_.col + 2 + r.col + at->second);
        }
        console.show_cursor(at.has_value());
        handle(console.read_event());
    }
    console.screen().restore(under);
    console.show_cursor(false);
    console.flush();
    return result_;
}

}  // namespace qira::dialog
