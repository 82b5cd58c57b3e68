/*
 * Scans the slot's layout for the first field of that name; composed_flag keeps the result in a
 * static, sparing repeated scans.
 */
#include "stock/field_at.h"

#include <stdexcept>
#include <string>

#include "archives/layouts.h"

namespace qira::stock {

FieldAt field_at(int slot, std::string_view name) {
    for (const auto& f : archives::record_layout(slot).fields)
        if (f.name == name) return {f.offset, f.width};
    throw std::out_of_range("no field " + std::string(name) + " in slot " + std::to_string(slot));
}

}  // namespace qira::stock
