/*
 * Builds the fixed-position tag string of an entry step, splits such a string back into one
 * caption per key, and paints the captions as a side panel or a bottom bar. FUNK drives the
 * drawing: it paints the empty layout, has TAGFU fill the captions in the shared state, then
 * writes those that are not blank. The order matters, since the empty layout would wipe captions
 * written before it and the drawing reads what TAGFU left. The free text is no caption: it is read
 * straight from the tag string, from character 143 on.
 */
#include "framework/legend.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "archives/record.h"

namespace qira::framework {

namespace {

// `text` left-aligned in `width` columns, blank-padded or cut.
void append_fitted(std::string& to, std::string_view text, size_t width) {
    const size_t n = std::min(text.size(), width);
    to.append(text.data(), n);
    // n is at most `width`, so the blank count cannot wrap below zero. The fixed length keeps the
    // tags that follow at their positions: a caption of 6 characters in 10 columns gets 4 blanks.
    to.append(width - n, ' ');
}

}  // namespace

// The parts add up to 170: nine F-keys of 12 characters (tag, 10 of caption, "|") make 108, F11
// and F12 bring it to 132, the two short tags of 5 each to 142, and the free text of 28 ends it.
// Readers of the string rely on these positions, so a width changed here must change there too.
std::string function_tags(std::initializer_list<std::pair<int, std::string_view>> keys,
                          std::string_view page, std::string_view plus, std::string_view free_text) {
    auto caption = [&](int key) -> std::string_view {
        // The first entry wins when a key is given twice.
        for (const auto& [k, text] : keys)
            if (k == key) return text;
        return {};
    };
    std::string tags;
    tags.reserve(170);
    auto tag = [&](char key, std::string_view text, size_t width) {
        tags += key;
        append_fitted(tags, text, width);
        tags += '|';
    };
    for (int key = 1; key <= 9; ++key) tag(static_cast<char>('0' + key), caption(key), 10);
    tag('.', caption(11), 10);
    tag(':', caption(12), 10);
    tag(',', page, 3);
    tag('+', plus, 3);
    append_fitted(tags, free_text, 28);
    return tags;
}

namespace {

using console::make_attr;

constexpr int kTagLength = 170;
constexpr int kPanelColumn = 91;

// Characters `first`..`first + count - 1` (1-based) of the tag string, blanks
// where the string is shorter.
std::string tag_text(const ScreenState& state, int first, int count) {
    std::string tags = state.function_tags;
    // The resize pads a short string and cuts a long one, so the substr below cannot start past
    // the end.
    tags.resize(kTagLength, ' ');
    return tags.substr(static_cast<size_t>(first - 1), static_cast<size_t>(count));
}

// A key without a caption still carries its fill of blanks from function_tags, so testing for an
// empty string would not be enough.
bool blank(std::string_view text) { return archives::trim_view(text).empty(); }

std::string first_chars(const std::string& text, size_t count) { return text.substr(0, count); }

// First row of the bottom bar.
int bar_row(const ScreenState& state) { return state.screen_rows > 0 ? state.screen_rows - 2 : 48; }

void FUNK2(ScreenState& state) {
    ScreenBuffer& screen = state.screen();
    const int e = bar_row(state);
    const auto label = make_attr(1, 11);
    const auto caption = make_attr(14, 8);
    // The starts of the 13-wide cells that VISFUN2 draws, each followed by one divider: 1 + 14 =
    // 15 and so on. A caption starts 3 columns in and its 10 characters end just before the
    // divider (4 to 13 for F1).
    const int columns[] = {1, 15, 29, 43, 57};
    for (int key = 1; key <= 9; ++key) {
        const std::string& text = state.captions[static_cast<size_t>(key)];
        if (blank(text)) continue;
        const int row = key <= 5 ? e : e + 2;
        // F6 to F9 reuse the first four columns in the lower row: key 6 gives (6 - 1) % 5 = 0,
        // column 1. The fifth cell there holds ESC.
        const int col = columns[(key - 1) % 5];
        screen.write(row, col, "F" + std::to_string(key), label);
        screen.write(row, col + 3, first_chars(text, 10), caption);
    }
    struct Extra { int key; int row; int col; const char* label; size_t width; int caption_row; int caption_col; };
    const Extra extras[] = {
        {11, e, 71, "F11", 10, e, 74},
        {12, e + 2, 71, "F12", 10, e + 2, 74},
        {13, e, 85, "Pag", 3, e + 2, 85},
        {14, e, 89, "+ -", 3, e + 2, 89},
    };
    for (const Extra& x : extras) {
        const std::string& text = state.captions[static_cast<size_t>(x.key)];
        if (blank(text)) continue;
        screen.write(x.row, x.col, x.label, label);
        screen.write(x.caption_row, x.caption_col, first_chars(text, x.width), caption);
    }
    screen.write(e, 93, tag_text(state, 143, 27), make_attr(15, 8));
}

}  // namespace

void TAGFU(ScreenState& state) {
    for (auto& caption : state.captions) caption.clear();
    const std::string tags = tag_text(state, 1, 142);
    size_t key = 0;
    // True from a digit tag to the next "|", so that digits inside an F1-F9 caption stay text:
    // "1Riga 2|" gives F1 the caption "Riga 2". The other tags do not set it, so a digit 1-9 in
    // their captions starts that F-key.
    bool in_caption = false;
    for (char c : tags) {
        // These four characters switch the key wherever they stand, even inside a caption, so no
        // caption may contain them.
        if (c == '.') key = 11;
        else if (c == ':') key = 12;
        else if (c == ',') key = 13;
        else if (c == '+') key = 14;
        else if (c >= '1' && c <= '9' && !in_caption) {
            key = static_cast<size_t>(c - '0');
            in_caption = true;
        } else if (c == '|') in_caption = false;
        else state.captions[key] += c;
    }
}

void VISFUN(ScreenState& state) {
    ScreenBuffer& screen = state.screen();
    const std::string blanks(10, ' ');
    screen.write(22, kPanelColumn, blanks, make_attr(14, 9));
    screen.write(41, kPanelColumn, blanks, make_attr(14, 8));
    screen.write(43, kPanelColumn, blanks, make_attr(14, 8));
    for (int key = 1; key <= 9; ++key) {
        // Two rows a key, label above caption: F1 has its label in row 24 and its caption in 25,
        // F9 in 40 and 41. The row - 1 below is thus the caption row of the key before, and row 23
        // for F1.
        const int row = 22 + 2 * key;
        screen.write(row - 1, kPanelColumn, blanks, make_attr(14, 8));
        screen.write(row, kPanelColumn, "F" + std::to_string(key) + std::string(8, ' '), make_attr(5, 9));
    }
    screen.write(42, kPanelColumn, "ESC       ", make_attr(14, 9));
}

void VISFUN2(ScreenState& state) {
    ScreenBuffer& screen = state.screen();
    const int e = bar_row(state);
    const auto colour = make_attr(7, 8);
    const std::string extension = state.screen_rows == 60 ? std::string(30, ' ') : std::string();
    const std::string single(1, '\xB3'), dbl(1, '\xBA');
    auto cell = [](std::string_view label, size_t width) {
        std::string text(label);
        text.resize(width, ' ');
        return text;
    };
    auto bar_line = [&](const char* const labels[8]) {
        std::string line;
        for (int i = 0; i < 4; ++i) line += cell(labels[i], 13) + single;
        line += cell(labels[4], 13) + dbl + cell(labels[5], 13) + dbl;
        line += cell(labels[6], 3) + dbl + cell(labels[7], 3) + dbl + std::string(28, ' ');
        return line + extension;
    };
    const char* const upper[8] = {"F1", "F2", "F3", "F4", "F5", "F11", "Pag", "+ -"};
    const char* const lower[8] = {"F6", "F7", "F8", "F9", "ESC", "F12", "", ""};
    const std::string top = bar_line(upper);
    std::string separator;
    // Made from the top line character by character, so the crossings stay under the dividers when
    // a cell width changes.
    for (char c : top) separator += c == single[0] ? '\xC5' : c == dbl[0] ? dbl[0] : '\xC4';
    screen.write(e, 1, top, colour);
    screen.write(e + 1, 1, separator, colour);
    screen.write(e + 2, 1, bar_line(lower), colour);
    screen.write(e + 2, 57, "ESC", make_attr(1, 11));
}

void FUNK(ScreenState& state) {
    if (state.legend_layout == "2") {
        VISFUN2(state);
        TAGFU(state);
        FUNK2(state);
        return;
    }
    VISFUN(state);
    TAGFU(state);
    ScreenBuffer& screen = state.screen();
    for (int key = 1; key <= 9; ++key) {
        const std::string& caption = state.captions[static_cast<size_t>(key)];
        if (blank(caption)) continue;
        const int row = 22 + 2 * key;
        screen.write(row, kPanelColumn, "F" + std::to_string(key) + std::string(8, ' '), make_attr(14, 9));
        screen.write(row + 1, kPanelColumn, first_chars(caption, 10), make_attr(14, 8));
    }
    // The panel is 10 columns wide, so only the first 20 characters of the free text are shown, in
    // two rows. Row 23 is blanked by VISFUN, so this must come after it.
    screen.write(22, kPanelColumn, tag_text(state, 143, 10), make_attr(14, 9));
    screen.write(23, kPanelColumn, tag_text(state, 153, 10), make_attr(14, 8));
}

}  // namespace qira::framework
