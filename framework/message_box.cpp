// The window presets and the one framed message of the programs (declared
// in windows.h beside the windows they open).
#include <algorithm>

#include "framework/windows.h"

namespace qira::framework {

namespace {

// Keeps the low eight bits, so a coordinate has to lie in 0 to 255: 256 would become 0.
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

// The three colours are fixed attribute bytes, so unlike alert_window this preset takes no
// background.
WindowDescriptor message_window(int top, int left, int bottom, int right) {
    WindowDescriptor w = window_at(top, left, bottom, right);
    w.style = 1;
    w.title_position = 1;
    w.shadow = 2;
    w.shadow_colour = 8;
    w.text_colour = 176;
    w.frame_colour = 192;
    w.title_colour = 207;
    return w;
}

// One background serves all three colours, so passing 0, 14 or 15 would make the title, the frame
// or the text vanish into it.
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

WindowDescriptor list_window(int top, int left, int bottom, int right, int style) {
    WindowDescriptor w = window_at(top, left, bottom, right);
    w.style = byte(style);
    w.title_position = 2;
    w.shadow_colour = 7;
    w.text_colour = console::make_attr(0, 15);
    w.frame_colour = w.title_colour = console::make_attr(0, 7);
    return w;
}

WindowDescriptor pick_window(int top, int left, int bottom, int right) {
    WindowDescriptor w = window_at(top, left, bottom, right);
    w.style = 1;
    w.title_position = 1;
    w.shadow = 2;
    w.shadow_colour = 7;
    w.text_colour = w.frame_colour = w.title_colour = console::make_attr(0, 15);
    return w;
}

// Sets the top left corner alone; bottom and right stay 0, so the size is not settled here.
WindowDescriptor menu_window(int top, int left) {
    WindowDescriptor w = window_at(top, left, 0, 0);
    w.style = 1;
    w.title_position = 5;
    w.shadow = 2;
    w.shadow_colour = 8;
    w.text_colour = console::make_attr(0, 15);
    w.frame_colour = console::make_attr(8, 15);
    w.title_colour = console::make_attr(1, 15);
    return w;
}

namespace {

bool is_path(std::string_view word) { return word.find_first_of("/\\") != std::string_view::npos; }

}  // namespace

// Cuts the middle out of a long path and keeps the file name with its separator where it can.
// "/data/archive/stock.dat" at width 20 leaves 17 characters beside the dots: the name takes 10,
// the head 7, giving "/data/a.../stock.dat". A very long name loses its own front, so that some of
// the head still shows.
std::string shorten_path(std::string_view path, int width) {
    if (width <= 0) return {};
    const size_t room = static_cast<size_t>(width);
    if (path.size() <= room) return std::string(path);
    // Too narrow for dots with text on both sides, so just the end of the path is kept.
    if (room < 5) return std::string(path.substr(path.size() - room));
    const size_t keep = room - 3;
    const size_t separator = path.find_last_of("/\\");
    const size_t name = separator == std::string_view::npos ? 0 : path.size() - separator;
    const size_t tail = std::max(keep / 2, std::min(name, keep - std::min(keep, size_t{4})));
    const size_t head = keep - tail;
    return std::string(path.substr(0, head)) + "..." + std::string(path.substr(path.size() - tail));
}

// Wraps each newline-separated paragraph by itself. An empty paragraph, or an empty text, gives
// one empty line; a width of 0 or less gives no lines.
std::vector<std::string> fit_lines(std::string_view text, int width) {
    std::vector<std::string> lines;
    if (width <= 0) return lines;
    const size_t room = static_cast<size_t>(width);
    for (;;) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        for (;;) {
            if (line.size() <= room) {
                lines.emplace_back(line);
                break;
            }
            // The search includes position room itself, because a word ending right there still
            // fits: at width 12 "Archivio non trovato" breaks at the blank in position 12 into
            // "Archivio non" and "trovato". A blank at position 0 does not count, as it would
            // produce an empty line.
            size_t cut = line.rfind(' ', room);
            if (cut != std::string_view::npos && cut > 0) {
                lines.emplace_back(line.substr(0, cut));
                line.remove_prefix(cut + 1);
                continue;
            }
            // No usable blank within the width: a path is shortened to one line, other text is
            // chopped at the width and its rest goes round again.
            const std::string_view word = line.substr(0, line.find(' '));
            if (!is_path(word)) {
                lines.emplace_back(line.substr(0, room));
                line.remove_prefix(room);
                continue;
            }
            lines.push_back(shorten_path(word, width));
            // Drops the path and the blank after it; min covers a path that ends the line, where
            // there is no blank to drop.
            line.remove_prefix(std::min(line.size(), word.size() + 1));
            if (line.empty()) break;
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Mouse events are read and passed over. Close has to end the wait as well as a key, since the
// caller could not go on otherwise.
void wait_for_key(console::Console& console) {
    for (;;) {
        const console::Event::Type type = console.read_event().type;
        if (type == console::Event::Type::Key || type == console::Event::Type::Close) return;
    }
}

namespace {

// The first shown line after a scroll key, or -1 for a key that closes.
int scrolled(const console::Event& event, int first, int shown, int total) {
    // Highest value the first line may take: 20 lines with 6 shown give 14. It is 0 when
    // everything fits.
    const int last_first = std::max(0, total - shown);
    if (event.type == console::Event::Type::Wheel) return std::clamp(first - event.wheel, 0, last_first);
    if (event.type != console::Event::Type::Key) return first;
    switch (event.key) {
        case console::Key::Up: return std::max(0, first - 1);
        case console::Key::Down: return std::min(last_first, first + 1);
        case console::Key::PgUp: return std::max(0, first - shown);
        case console::Key::PgDn: return std::min(last_first, first + shown);
        case console::Key::Home: return 0;
        case console::Key::End: return last_first;
        default: return -1;
    }
}

}  // namespace

void message_box(console::Console& console, const WindowDescriptor& window, std::string_view title,
                 std::string_view text, const MessageLayout& layout) {
    ScreenBuffer& screen = console.screen();
    int row = layout.row > 0 ? layout.row : window.top + 2;
    const int column = layout.column > 0 ? layout.column : window.left + 2;
    // Keeps the same margin on the right as on the left: with left 10, right 50 and column 12 the
    // width is 37, so text ends in column 48.
    const int width = window.right - (column - window.left) - column + 1;
    // At least 1, since shown is computed below by dividing by it.
    const int spacing = std::max(1, layout.spacing);
    const std::vector<std::string> lines = fit_lines(text, width);
    const int total = static_cast<int>(lines.size());

    // Room for every line: the lower frame line goes down, then the window
    // goes up, as far as the screen lets it.
    WindowDescriptor w = window;
    // With top 10, bottom 16, first text row 12, 20 lines at spacing 1 and a 25-row screen, the
    // wanted bottom is 32. The bottom stops at 25 and the window rises by the missing 7, to top 3
    // and text row 5, and all 20 lines fit.
    const int wanted_bottom = row + (total - 1) * spacing + 1;
    int bottom = std::max<int>(w.bottom, std::min(wanted_bottom, screen.rows()));
    const int rise = std::clamp(wanted_bottom - bottom, 0, std::max(0, w.top - 1));
    w.bottom = byte(bottom);
    w.top = byte(w.top - rise);
    // The text moves up with the frame, and shown must be worked out after this from the final
    // rows.
    row -= rise;
    const int shown = row < w.bottom ? std::min(total, (w.bottom - 1 - row) / spacing + 1) : 0;

    SavedScreen saved = FINAPRI(screen, w, title);
    if (layout.beep) console.beep();
    int first = 0;
    for (;;) {
        for (int i = 0; i < shown; ++i) {
            const int at = row + i * spacing;
            // Blanks the full width first, or a shorter line would leave the tail of the one shown
            // there before scrolling.
            screen.fill(at, column, at, column + width - 1, {' ', w.text_colour});
            screen.write(at, column, lines[static_cast<size_t>(first + i)], w.text_colour);
        }
        if (shown < total)
            BARSCOR(screen, w.right, w.top + 1, w.bottom - 1, first, total - shown, w.frame_colour, w.frame_colour);
        const console::Event event = console.read_event();
        if (event.type == console::Event::Type::Close) break;
        // With nothing to scroll any key closes the box. Otherwise the scroll keys move the text
        // and other keys close it, while mouse events never do.
        if (shown >= total) {
            if (event.type == console::Event::Type::Key) break;
            continue;
        }
        const int next = scrolled(event, first, shown, total);
        if (next < 0) break;
        first = next;
    }
    FINCHIU(screen, std::move(saved));
}

}  // namespace qira::framework
