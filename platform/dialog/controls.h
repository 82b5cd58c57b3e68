// The simple controls: a label, a one-line edit box, push buttons (a
// picture button shows its label), tick boxes and the status bar. Texts are code page
// 437, as the console shows them.
#pragma once

#include <functional>
#include <string>

#include "platform/dialog/dialog.h"

namespace qira::dialog {

class Label : public Control {
public:
    Label(Rect rect, std::string text, Align align = Align::Left, console::Attr attr = kFaceAttr)
        : Control(rect), text_(std::move(text)), align_(align), attr_(attr) {}
    void set_text(std::string text) { text_ = std::move(text); }
    const std::string& text() const { return text_; }
    // A centred or right-aligned label owns its whole rectangle (a title
    // block, a band) and stands in its middle row.
    void draw(Canvas& canvas, bool focused) const override;

private:
    std::string text_;
    Align align_;
    console::Attr attr_;
};

class EditBox : public Control {
public:
    EditBox(Rect rect, std::string text = {});
    const std::string& text() const { return text_; }
    void set_text(std::string text);
    // After every change of the text by the user.
    std::function<void(const std::string&)> on_change;

    bool focusable() const override { return true; }
    void draw(Canvas& canvas, bool focused) const override;
    bool key(const console::Event& event) override;
    void click(int row, int col, bool double_click) override;
    std::optional<std::pair<int, int>> cursor() const override;

private:
    void changed();
    void keep_cursor_visible();
    std::string text_;
    size_t caret_ = 0;   // insertion point
    size_t scroll_ = 0;  // first character shown
};

class Button : public Control {
public:
    // The label may mark its access letter with "&" ("&Apri"); "\n" breaks
    // it into lines.
    Button(Rect rect, std::string label, std::function<void()> on_press);
    bool focusable() const override { return true; }
    void draw(Canvas& canvas, bool focused) const override;
    bool key(const console::Event& event) override;  // Space
    bool shortcut(const console::Event& event) override;  // Alt+access letter
    void click(int row, int col, bool double_click) override;
    bool press() override;

private:
    std::string label_;  // without the "&"
    char access_ = 0;    // lower case, 0 for none
    std::function<void()> on_press_;
};

// A tick box with its caption: "[X] caption"; Space or a click turns it.
class CheckBox : public Control {
public:
    CheckBox(Rect rect, std::string caption, bool checked = false)
        : Control(rect), caption_(std::move(caption)), checked_(checked) {}
    bool checked() const { return checked_; }
    void set_checked(bool checked) { checked_ = checked; }
    bool focusable() const override { return true; }
    void draw(Canvas& canvas, bool focused) const override;
    bool key(const console::Event& event) override;  // Space
    void click(int row, int col, bool double_click) override;

private:
    std::string caption_;
    bool checked_;
};

// One line of text at the bottom of a window.
class StatusBar : public Control {
public:
    StatusBar(Rect rect, std::string text) : Control(rect), text_(std::move(text)) {}
    void set_text(std::string text) { text_ = std::move(text); }
    const std::string& text() const { return text_; }
    void draw(Canvas& canvas, bool focused) const override;

private:
    std::string text_;
};

// "&Apri" as the text shown and the access letter ('a'); "&&" is one "&".
std::pair<std::string, char> split_access(std::string_view label);

}  // namespace qira::dialog
