// The reference lists that the programs picking nations, foreign countries,
// registry operation codes, origins or e-mail addresses contain. They run on
// the calling program's state: the program embeds one RefListState over its
// screen state and reads the chosen row back from the table the call left.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/screen_state.h"

namespace qira::reflists {

struct RefListState {
    explicit RefListState(framework::ScreenState& screen_) : screen(screen_) {}

    // The shared window descriptor, title and window handle of the program.
    framework::ScreenState& screen;

    // Indexed from 1, slot 0 empty; each call replaces what the last left.
    std::vector<std::string> country_table;  // RIC_NAZ, RIC_PAE
    std::vector<std::string> pick_table;     // XCAUSA, RIC_ORIG, XRICSPE, RIC_EMA
    std::array<std::string, 126> operation_codes;  // ELECAUS: 1..122

    // The index of the chosen row, or -1 when the user left without choosing.
    int pick_result = 0;
    // The program's search result, which XCAUSA also sets.
    int search_result = 0;

    // The two values RIC_EMA takes from the chosen e-mail line.
    std::string email_first;
    std::string email_second;
};

// Nations, sorted on screen: row 1..247 (its last two characters are the
// code) or -1.
int RIC_NAZ(RefListState& state);
// Foreign countries, sorted on screen: row 1..196 (its last four characters
// are the code) or -1.
int RIC_PAE(RefListState& state);

// Fills the operation-code table against which movements are checked.
void ELECAUS(RefListState& state);
// Operation codes in table order: row 1..125 (its first three characters are
// the code, dots for a group heading) or -1; also left in the search result.
int XCAUSA(RefListState& state);

// Origin macro-areas: row 1..14 or -1.
int RIC_ORIG(RefListState& state);
// Specific origins and protected designations: row 1..111 or -1.
int XRICSPE(RefListState& state);
// Reminder windows beside a field where the user types the number: they open
// a window, write the rows and return with it open, its saved screen in the
// shared window handle; the caller closes it with FINCHIU.
void XORIG(RefListState& state);
void XOSPE(RefListState& state);

// The lines of email.csv in `folder`, sorted on screen: the line's index or
// -1 (also when the file is missing or has no lines, with no list shown).
// After a choice, characters 26 to 85 of the line, blanks around them
// removed, give the text before the first "|" as the first value and the
// rest, without any further "|", as the second.
int RIC_EMA(RefListState& state, const std::filesystem::path& folder);

}  // namespace qira::reflists
