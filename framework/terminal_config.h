// The terminal configuration read at start from TTY.DAT (one character a
// record, record n is position n), and the default colour scheme of the
// console programs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "archives/archive.h"
#include "framework/field_editor.h"
#include "framework/screen_state.h"

namespace qira::framework {

struct TerminalConfig {
    // Set by the program before r60000: when not empty it stands in for
    // record 9 (the document program sets "P").
    std::string company_switch_override;

    std::string folder_prefix;   // 15-34 joined, NULs and blanks removed
    char display_mode = 'C';     // 1: "C" or "M"
    char setting_2 = ' ';        // 2
    char setting_3 = ' ';        // 3
    std::string year_code;       // 4-5
    int next_year = 1;           // 1 + the year code's value
    char setting_8 = 'C';        // 8: "A" to "E"
    std::string company_code;    // 10-12: "DAT", "DIS" or three digits
    char setting_13 = ' ';       // 13
    int flag_14 = 0;             // 14: 1 when it holds "."
    char setting_35 = ' ';       // 35
    std::int16_t value_36 = 0;   // 36-37: signed 16-bit, record 36 the low byte
};

// Reads TTY.DAT through O_10 and leaves slot 10 open. A display mode other
// than "C" or "M" is written back as "C"; every other correction stays in
// memory. A missing or short file reads as NULs, which the rules correct.
void r60000(archives::Archive& archive, TerminalConfig& config);

struct ColourPair {
    int foreground = 0;
    int background = 0;
    bool operator==(const ColourPair&) const = default;
};

struct ColourScheme {
    // The sixteen named colours, black to white in console order, except the
    // fifth (red), which is 12: the error window takes its background from it.
    std::array<int, 16> named{};
    // The pairs of the programs' own screens, in their fixed order.
    std::array<ColourPair, 24> screens{};
    int error_background() const { return named[4]; }
};

ColourScheme default_colour_scheme();

// The field editor's colours (editing 9 on 14, finished and default 0 on 15)
// and the box line foregrounds 0 (the second is the editor's default).
void set_default_colours(FieldEditor& field, ScreenState& screen);

}  // namespace qira::framework
