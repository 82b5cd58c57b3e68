// MODEF: the click table of the settings form. Every field of the form has
// an entry at its own cells; the note lines all lead to the first of them,
// the counters into the counters editor at that counter, "Articoli" to the
// article count. "Contr Scadenziario" has none: it is reached with Enter.
#pragma once

#include <array>
#include <string>

namespace qira::setupdesk {

enum class ClickKind { none, field, note_lines, counter, article_count };

struct ClickTarget {
    ClickKind kind = ClickKind::none;
    int index = 0;  // the field's number, or the counters editor's step (0-based)
};

// The note lines: line k (1-8) at row kNoteFirstRow + k - 1.
inline constexpr int kNoteLines = 8;
inline constexpr int kNoteFirstRow = 39, kNoteCol = 92, kNoteWidth = 28;

struct ClickTable {
    std::array<std::string, 200> zones;  // as the field editor tests them
    std::array<ClickTarget, 200> targets;
};

// One entry's text: row in two characters (right-aligned), column and
// length in three (left-aligned), each followed by a point.
std::string zone_text(int row, int col, int length);

ClickTable MODEF();

}  // namespace qira::setupdesk
