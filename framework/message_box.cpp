// The window presets and the one framed message of the programs (declared
// in windows.h beside the windows they open).
#include <algorithm>

#include "framework/windows.h"

namespace qira::framework {

namespace {

std::uint8_t byte(int value) { return static_cast<std::uint8_t>(value); }

}  // namespace

WindowDescriptor window_at(int top, int left, int bottom, int right) {
    WindowDescriptor w;
    w.top = byte(top);
    w.left = byte(left);
    w.bottom = byte(bottom);
    w.right = byte(right);
    return w;
}

WindowDescriptor message_window(int top, int left, int bottom, int right) {
    WindowDescriptor w = window_at(top, left, bottom, right);
    w.title_position = 1;
    w.shadow = 2;
    w.shadow_colour = 8;
    w.text_colour = 176;
    w.frame_colour = 192;
    w.title_colour = 207;
    return w;
}

WindowDescriptor alert_window(int top, int left, int bottom, int right, int background) {
    WindowDescriptor w = window_at(top, left, bottom, right);
    w.style = 1;
    w.title_position = 2;
    w.shadow = 2;
    w.shadow_colour = 7;
    w.text_colour = console::make_attr(15, background);
    w.frame_colour = console::make_attr(14, background);
    w.title_colour = console::make_attr(0, background);
    return w;
}

WindowDescriptor plain_window(int top, int left, int bottom, int right, Attr colour) {
    WindowDescriptor w = window_at(top, left, bottom, right);
    w.style = 1;
    w.title_position = 2;
    w.text_colour = w.frame_colour = w.title_colour = colour;
    return w;
}

WindowDescriptor form_window(int top, int left, int bottom, int right) {
    WindowDescriptor w = window_at(top, left, bottom, right);
    w.style = 1;
    w.title_position = 1;
    w.text_colour = console::make_attr(0, 7);
    w.frame_colour = console::make_attr(1, 7);
    w.title_colour = console::make_attr(15, 1);
    return w;
}

std::vector<std::string> fit_lines(std::string_view text, int width, int max_lines, bool wrap) {
    std::vector<std::string> lines;
    if (width <= 0) return lines;
    const size_t room = static_cast<size_t>(width);
    auto full = [&] { return static_cast<int>(lines.size()) >= max_lines; };
    while (!full()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!wrap) {
            lines.emplace_back(line.substr(0, room));
        } else {
            do {
                if (line.size() <= room) {
                    lines.emplace_back(line);
                    break;
                }
                size_t cut = line.rfind(' ', room);
                const bool at_blank = cut != std::string_view::npos && cut > 0;
                if (!at_blank) cut = room;
                lines.emplace_back(line.substr(0, cut));
                line.remove_prefix(at_blank ? cut + 1 : cut);
            } while (!full());
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

void wait_for_key(console::Console& console) {
    for (;;) {
        const console::Event::Type type = console.read_event().type;
        if (type == console::Event::Type::Key || type == console::Event::Type::Close) return;
    }
}

void message_box(console::Console& console, const WindowDescriptor& window, std::string_view title,
                 std::string_view text, const MessageLayout& layout) {
    ScreenBuffer& screen = console.screen();
    SavedScreen saved = FINAPRI(screen, window, title);
    const int row = layout.row > 0 ? layout.row : window.top + 2;
    const int column = layout.column > 0 ? layout.column : window.left + 2;
    const int width = window.right - (column - window.left) - column + 1;
    const int spacing = std::max(1, layout.spacing);
    const int rows = row < window.bottom ? (window.bottom - 1 - row) / spacing + 1 : 0;
    const std::vector<std::string> lines = fit_lines(text, width, rows, layout.wrap);
    for (size_t i = 0; i < lines.size(); ++i)
        screen.write(row + static_cast<int>(i) * spacing, column, lines[i], window.text_colour);
    if (layout.beep) console.beep();
    wait_for_key(console);
    FINCHIU(screen, std::move(saved));
}

}  // namespace qira::framework
