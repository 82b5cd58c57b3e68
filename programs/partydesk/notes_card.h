// The arithmetic and the texts of the notes card: a line's VAT and total,
// the card's sums, the printed card and the all-party totals list.
#pragma once

#include <string>
#include <vector>

#include "archives/layouts.h"

namespace qira::partydesk {

inline constexpr long kNoteLines = 20;

// Party n's first note record: it owns (n - 1) x 20 + 1 to n x 20.
inline long first_note(long n) { return (n - 1) * kNoteLines + 1; }

// VAT = rate x amount / 100 for a rate above 0, else 0; total = amount + VAT.
struct NoteLine {
    float amount = 0, rate = 0, vat = 0, total = 0;
};
NoteLine note_line(const archives::PartyNote& note);

struct NoteSums {
    float amount = 0, vat = 0, total = 0;
    void add(const NoteLine& line) {
        amount += line.amount;
        vat += line.vat;
        total += line.total;
    }
};

// Text, amount, rate and marks blanked; the spare bytes are kept.
void clear_note(archives::PartyNote& note);

// The lines of the printed card (name block, ruled table, totals).
std::vector<std::string> note_print_lines(const archives::Party& party, const std::vector<archives::PartyNote>& notes);

// One party of the totals list: its first name line and its 20 notes.
struct NoteTotalsRow {
    std::string name;
    std::vector<archives::PartyNote> notes;
};
// The totals list as the viewer shows it: the total, the part marked paid
// ("X" in the second mark) and the rest of each party, then the sums.
std::string note_totals_text(const std::vector<NoteTotalsRow>& rows);

}  // namespace qira::partydesk
