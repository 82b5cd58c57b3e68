// The note lines that documents carry: records 1 to 8 of PUBBLI, one line
// of 28 characters a record, and the two fixed texts F8 and F9 put there;
// the records after them hold the invoice comment.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "archives/archive.h"
#include "programs/setupdesk/click_table.h"

namespace qira::setupdesk {

using NoteLines = std::array<std::string, kNoteLines>;

// F8: the document fulfils the obligations of art. 62 (single supply).
const NoteLines& single_supply_text();
// F9: paid in cash on delivery; lines 4 to 8 blank.
const NoteLines& cash_payment_text();

NoteLines read_note_lines(archives::Archive& archive);
// Record k of PUBBLI (28 characters), read or written at once.
std::string read_note_line(archives::Archive& archive, long k);
void write_note_line(archives::Archive& archive, long k, std::string_view text);
void write_note_lines(archives::Archive& archive, const NoteLines& lines);

}  // namespace qira::setupdesk
