/*
 * Builds a dialog sized to its wrapped text and a centred row of buttons, runs it, and returns the
 * answer of the button pressed. The button callbacks write the answer and end the dialog with Ok;
 * another result counts as the escape answer.
 */
#include "platform/dialog/message_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dialog/controls.h"
#include "platform/dialog/dialog.h"

namespace qira::dialog {

namespace {

// The text's lines, each cut at blanks to at most `width` characters (a
// word longer than that is cut where it must be).
std::vector<std::string> wrapped(std::string_view text, size_t width) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= lets an empty text give one empty line, and a text ending in a newline a last empty
    // one.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        do {
            if (line.size() <= width) {
                lines.emplace_back(line);
                break;
            }
            // The search includes position `width`, so a word ending exactly at the limit stays
            // whole: "hello world" at width 5 is cut at 5 into "hello" and "world".
            size_t cut = line.rfind(' ', width);
            if (cut == std::string_view::npos || cut == 0) cut = width;
            lines.emplace_back(line.substr(0, cut));
            line = line.substr(cut);
            while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        } while (!line.empty());
        start = end + 1;
    }
    return lines;
}

struct Choice {
    const char* label;
    Answer answer;
};

}  // namespace

Answer message_box(console::Console& console, std::string_view title, std::string_view text, Buttons buttons,
                   bool beep) {
    const std::vector<Choice> choices = buttons == Buttons::ok
                                            ? std::vector<Choice>{{"&OK", Answer::ok}}
                                            : std::vector<Choice>{{"&S\x8d", Answer::yes},
                                                                  {"&No", Answer::no},
                                                                  {"&Annulla", Answer::cancel}};
    constexpr int kButtonWidth = 10;
    // The last button has no gap after it: three take 3 * 12 - 2 = 34 columns, one takes 10.
    constexpr int kGap = 2;
    const int buttons_width = static_cast<int>(choices.size()) * (kButtonWidth + kGap) - kGap;
    const size_t most = static_cast<size_t>(std::max(20, console.cols() - 8));
    const std::vector<std::string> lines = wrapped(text, most);
    // The title is not wrapped, so a long one widens the window.
    size_t longest = title.size() + 6;
    for (const std::string& line : lines) longest = std::max(longest, line.size());
    const int cols = std::max(static_cast<int>(longest), buttons_width) + 4;
    // One blank row above the text, one between text and buttons, the button row, and one blank
    // below: 3 lines make 7 rows, with the buttons on row 5.
    const int rows = static_cast<int>(lines.size()) + 4;

    Dialog window{std::string(title), rows, cols};
    for (size_t i = 0; i < lines.size(); ++i)
        window.add<Label>(Rect{1 + static_cast<int>(i), 2, 1, cols - 4}, lines[i]);
    const Answer on_escape = buttons == Buttons::ok ? Answer::ok : Answer::cancel;
    Answer answer = on_escape;
    int col = (cols - buttons_width) / 2;
    for (const Choice& choice : choices) {
        // window and answer are captured by reference, which holds because both live until run has
        // returned.
        window.add<Button>(Rect{rows - 2, col, 1, kButtonWidth}, choice.label, [&window, &answer, choice] {
            answer = choice.answer;
            window.end(Result::Ok);
        });
        col += kButtonWidth + kGap;
    }
    if (beep) console.beep();
    if (window.run(console) != Result::Ok) answer = on_escape;
    return answer;
}

}  // namespace qira::dialog
