// Where a field of a record layout lies, looked up once by its name, for the
// recomputations that read two fields of many records and would spend most
// of their time unpacking the rest.
#pragma once

#include <string_view>

#include "archives/record.h"

namespace qira::stock {

struct FieldAt {
    size_t offset = 0;
    size_t width = 0;
    std::string_view in(const archives::Record& record) const { return record.text(offset, width); }
};

// The field of that name in the slot's layout; std::out_of_range when the
// layout has none.
FieldAt field_at(int slot, std::string_view name);

}  // namespace qira::stock
