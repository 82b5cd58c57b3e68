// The register sheet headings (35000): the numbered loose sheets of the
// intake or the processing register, the last one with the declaration
// of how many sheets the register has.
#pragma once

#include "archives/layouts.h"
#include "programs/DEROR/movement_list.h"

namespace qira::deror {

// Sheets first to last of register 1 (intake) or 2 (processing), each
// ending with a form feed; nothing when last is below first.
void write_register_sheets(const archives::Dikta& company, int choice, int first, int last, const ListOutput& out);

}  // namespace qira::deror
