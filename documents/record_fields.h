// Fields of a record buffer reached by their names in the record layouts, for
// the routines that change a few fields of a stored record and must leave
// every other byte exactly as it was.
#pragma once

#include <initializer_list>
#include <string_view>

#include "archives/layouts.h"
#include "archives/record.h"

namespace qira::documents {

// The layout of field `name` of slot `slot`; std::out_of_range when missing.
const archives::FieldLayout& field_layout(int slot, std::string_view name);

// Stores `value` in the named field (left-aligned, blank-padded).
void set_field(archives::Record& record, int slot, std::string_view name, std::string_view value);

// Blanks the named fields, every repeat of them.
void blank_fields(archives::Record& record, int slot, std::initializer_list<std::string_view> names);

// Blanks every field that starts before byte `end`.
void blank_fields_before(archives::Record& record, int slot, size_t end);

}  // namespace qira::documents
