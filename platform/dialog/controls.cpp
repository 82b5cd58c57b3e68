/*
 * Draws the dialog's controls into a Canvas and turns keys and clicks into changes of their state.
 * Key handlers return true when the event is used up and false when it is left to the caller.
 * Drawing is const and paints from the current state, so a change shows at the next draw. In the
 * edit box, caret and scroll position are kept in step by keep_cursor_visible(); a button's space,
 * Alt+letter and click all end in press().
 */
#include "platform/dialog/controls.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace qira::dialog {

using console::Event;
using console::Key;

namespace {

constexpr console::Attr kButtonAttr = console::make_attr(0, 15);
constexpr console::Attr kButtonFocusAttr = console::make_attr(15, 1);
constexpr console::Attr kStatusAttr = console::make_attr(0, 7);

}  // namespace

// "&Salva && esci" gives "Salva & esci" and 's'. Only the first marked letter counts, in lower
// case; an '&' at the very end stays as text.
std::pair<std::string, char> split_access(std::string_view label) {
    std::string text;
    char access = 0;
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '&' && i + 1 < label.size()) {
            ++i;
            if (label[i] != '&' && !access)
                access = static_cast<char>(std::tolower(static_cast<unsigned char>(label[i])));
        }
        text += label[i];
    }
    return {text, access};
}

void Label::draw(Canvas& canvas, bool) const {
    if (align_ == Align::Left) return canvas.write(0, 0, text_, attr_, canvas.cols());
    canvas.fill({0, 0, canvas.rows(), canvas.cols()}, ' ', attr_);
    // Five characters in 20 columns leave a room of 15: column 7 when centred, 15 when set right.
    // Longer text starts at column 0.
    const int room = std::max(0, canvas.cols() - static_cast<int>(text_.size()));
    canvas.write(canvas.rows() / 2, align_ == Align::Centre ? room / 2 : room, text_, attr_, canvas.cols());
}

EditBox::EditBox(Rect rect, std::string text) : Control(rect), text_(std::move(text)), caret_(text_.size()) {
    keep_cursor_visible();
}

// Does not call on_change: only edits made by key go through changed().
void EditBox::set_text(std::string text) {
    text_ = std::move(text);
    caret_ = text_.size();
    scroll_ = 0;
    keep_cursor_visible();
}

void EditBox::changed() {
    keep_cursor_visible();
    if (on_change) on_change(text_);
}

// Keeps scroll_ <= caret_ < scroll_ + width. At width 10 with scroll_ 0, a caret at 10 moves
// scroll_ to 1 and stands in the last column, 9.
void EditBox::keep_cursor_visible() {
    const size_t width = static_cast<size_t>(std::max(1, rect().width));
    if (caret_ < scroll_) scroll_ = caret_;
    if (caret_ >= scroll_ + width) scroll_ = caret_ - width + 1;
}

void EditBox::draw(Canvas& canvas, bool) const {
    canvas.fill({0, 0, canvas.rows(), canvas.cols()}, ' ', kFieldAttr);
    // substr throws when its start lies past the end, hence the min.
    canvas.write(0, 0, std::string_view(text_).substr(std::min(scroll_, text_.size())), kFieldAttr, canvas.cols());
}

std::optional<std::pair<int, int>> EditBox::cursor() const {
    return std::make_pair(0, static_cast<int>(caret_ - scroll_));
}

bool EditBox::key(const Event& e) {
    if (e.type != Event::Type::Key) return false;
    switch (e.key) {
        case Key::Char:
            // Ctrl and Alt combinations are refused, so they stay free for shortcuts such as a
            // button's.
            if (e.mods & (console::ModCtrl | console::ModAlt) || e.ch < 0x20) return false;
            text_.insert(caret_++, 1, static_cast<char>(e.ch));
            changed();
            return true;
        case Key::Backspace:
            // At the start of the text nothing changes and on_change is not called, but the key
            // still counts as used. Del does the same at the end.
            if (caret_ > 0) {
                text_.erase(--caret_, 1);
                changed();
            }
            return true;
        case Key::Del:
            if (caret_ < text_.size()) {
                text_.erase(caret_, 1);
                changed();
            }
            return true;
        // Caret moves leave the switch by break: they may scroll but do not call on_change.
        case Key::Left: if (caret_ > 0) --caret_; break;
        case Key::Right: if (caret_ < text_.size()) ++caret_; break;
        case Key::Home: caret_ = 0; break;
        case Key::End: caret_ = text_.size(); break;
        default: return false;
    }
    keep_cursor_visible();
    return true;
}

void EditBox::click(int, int col, bool) {
    caret_ = std::min(text_.size(), scroll_ + static_cast<size_t>(std::max(0, col)));
}

Button::Button(Rect rect, std::string label, std::function<void()> on_press)
    : Control(rect), on_press_(std::move(on_press)) {
    std::tie(label_, access_) = split_access(label);
}

void Button::draw(Canvas& canvas, bool focused) const {
    const console::Attr attr = focused ? kButtonFocusAttr : kButtonAttr;
    canvas.fill({0, 0, canvas.rows(), canvas.cols()}, ' ', attr);
    const int width = canvas.cols();
    std::vector<std::string> lines;
    // A label without a newline, even an empty one, gives one line; a newline at the end gives a
    // last empty line.
    for (size_t start = 0;;) {
        const size_t end = label_.find('\n', start);
        lines.push_back(label_.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // One line in brackets where they fit; several lines, or one that fills
    // the button, stand on its colour alone.
    if (lines.size() == 1 && static_cast<int>(lines[0].size()) + 2 <= width) lines[0] = "[" + lines[0] + "]";
    const int top = lines.size() == 1 ? canvas.rows() / 2
                                      : std::max(0, (canvas.rows() - static_cast<int>(lines.size())) / 2);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int col = std::max(0, (width - static_cast<int>(lines[i].size())) / 2);
        canvas.write(top + static_cast<int>(i), col, lines[i], attr, width);
    }
}

bool Button::key(const Event& e) {
    if (e.is_char(' ')) return press();
    return false;
}

bool Button::shortcut(const Event& e) {
    if (!access_ || e.type != Event::Type::Key || e.key != Key::Char || !(e.mods & console::ModAlt)) return false;
    // access_ is already lower case, so lowering the typed letter makes Alt+S and Alt+s alike.
    if (std::tolower(e.ch) != access_) return false;
    return press();
}

void Button::click(int, int, bool) { press(); }

// True even without a handler: the key was meant for this button.
bool Button::press() {
    if (on_press_) on_press_();
    return true;
}

void CheckBox::draw(Canvas& canvas, bool focused) const {
    const console::Attr attr = focused ? kButtonFocusAttr : kFaceAttr;
    canvas.write(0, 0, std::string(checked_ ? "[X] " : "[ ] ") + caption_, attr, canvas.cols());
}

bool CheckBox::key(const Event& e) {
    if (!e.is_char(' ')) return false;
    checked_ = !checked_;
    return true;
}

void CheckBox::click(int, int, bool) { checked_ = !checked_; }

void StatusBar::draw(Canvas& canvas, bool) const {
    // Clears the whole bar first, so a shorter text leaves nothing of a longer one.
    canvas.fill({0, 0, canvas.rows(), canvas.cols()}, ' ', kStatusAttr);
    canvas.write(0, 0, text_, kStatusAttr, canvas.cols());
}

}  // namespace qira::dialog
