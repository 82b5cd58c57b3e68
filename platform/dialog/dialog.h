// A dialog window drawn in the terminal: a frame with a caption bar and a
// close box around a client area that holds the controls. The window runs
// its own event loop on the console: Tab and Shift+Tab move the focus,
// Enter presses the default button, ESC cancels, the close box closes,
// clicks and the wheel go to the control under the pointer.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console/console.h"
#include "platform/dialog/geometry.h"

namespace qira::dialog {

inline constexpr console::Attr kFaceAttr = console::make_attr(0, 7);      // client area
inline constexpr console::Attr kCaptionAttr = console::make_attr(15, 1);  // caption bar
inline constexpr console::Attr kFieldAttr = console::make_attr(0, 15);    // edit boxes

// Drawing on one window's client area: positions relative to its top-left
// cell, everything clipped to it.
class Canvas {
public:
    // `area` in 0-based screen cells.
    Canvas(console::ScreenBuffer& screen, Rect area) : screen_(screen), area_(area), clip_(area) {}
    int rows() const { return area_.height; }
    int cols() const { return area_.width; }
    // Code page 437 text; at most max_width cells (negative: to the edge).
    void write(int row, int col, std::string_view text, console::Attr attr, int max_width = -1);
    void fill(Rect rect, std::uint8_t ch, console::Attr attr);
    void put(int row, int col, std::uint8_t ch, console::Attr attr);
    // A sub-area (a control's rectangle), clipped to this one.
    Canvas inside(Rect rect) const;

private:
    console::ScreenBuffer& screen_;
    Rect area_;  // origin and size
    Rect clip_;  // what of it may be drawn on
};

class Control {
public:
    explicit Control(Rect rect) : rect_(rect) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const Rect& rect() const { return rect_; }
    void set_rect(Rect rect) { rect_ = rect; }

    virtual bool focusable() const { return false; }
    // Draws on a canvas of the control's own rectangle.
    virtual void draw(Canvas& canvas, bool focused) const = 0;
    // A key while the control has the focus; true when it took it.
    virtual bool key(const console::Event&) { return false; }
    // A key seen before the focused control (menu access letters and
    // accelerators); true when it took it.
    virtual bool shortcut(const console::Event&) { return false; }
    // A mouse release at (row, col) of the control's rectangle.
    virtual void click(int /*row*/, int /*col*/, bool /*double_click*/) {}
    virtual void wheel(int /*delta*/) {}
    // Where the text cursor shows while focused, in the control's cells.
    virtual std::optional<std::pair<int, int>> cursor() const { return std::nullopt; }
    // A control that takes Enter itself (a push button) is pressed by it.
    virtual bool press() { return false; }
    // What a control shows over the others (an open menu), on the whole
    // client area, and the clicks it takes there (client cells).
    virtual void draw_overlay(Canvas& /*client*/) const {}
    virtual bool overlay_click(int /*row*/, int /*col*/) { return false; }

private:
    Rect rect_;
};

enum class Result { Running, Ok, Cancel, Closed };

class Dialog {
public:
    // Client area size in cells; the frame adds a row above (the caption)
    // and below and a column on either side.
    Dialog(std::string title, int client_rows, int client_cols);

    template <class C, class... Args>
    C& add(Args&&... args) {
        auto control = std::make_unique<C>(std::forward<Args>(args)...);
        C& ref = *control;
        controls_.push_back(std::move(control));
        if (!focus_ && ref.focusable()) focus_ = &ref;
        return ref;
    }

    const std::string& title() const { return title_; }
    void set_title(std::string title) { title_ = std::move(title); }
    int client_rows() const { return client_rows_; }
    int client_cols() const { return client_cols_; }

    void focus(Control& control) { focus_ = &control; }
    Control* focused() const { return focus_; }
    // The button Enter presses when the focused control does not take it.
    void set_default(Control& button) { default_ = &button; }

    // Enter that neither the focused control nor a default button took.
    std::function<void()> on_enter;
    // ESC; without it ESC ends the window with Result::Cancel.
    std::function<void()> on_escape;

    void end(Result result) { result_ = result; }
    Result result() const { return result_; }

    // Centres the window on a screen of that size, making the client area
    // smaller where the screen cannot hold it.
    void place(int screen_rows, int screen_cols);
    // The frame's rectangle in 0-based screen cells.
    Rect frame() const { return frame_; }

    void draw(console::ScreenBuffer& screen) const;
    // One event; the console's cursor follows the focused control.
    void handle(const console::Event& event);
    // Places the window, then draws and handles events until end() or the
    // console closes. The screen under the window is put back at the end.
    Result run(console::Console& console);

private:
    Control* control_at(int row, int col) const;  // client cells
    void move_focus(int step);
    void mouse(const console::Event& event);

    std::string title_;
    int client_rows_;
    int client_cols_;
    Rect frame_;
    std::vector<std::unique_ptr<Control>> controls_;
    Control* focus_ = nullptr;
    Control* default_ = nullptr;
    Result result_ = Result::Running;
    // The last click, to tell a double-click.
    int last_row_ = -1;
    int last_col_ = -1;
    std::chrono::steady_clock::time_point last_click_{};
};

}  // namespace qira::dialog
