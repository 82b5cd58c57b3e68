/*
 * Finds a field's offset and width by name in the slot's layout and writes text over just those
 * bytes.
 */
#include "documents/record_fields.h"

#include <stdexcept>
#include <string>

namespace qira::documents {

const archives::FieldLayout& field_layout(int slot, std::string_view name) {
    for (const archives::FieldLayout& f : archives::record_layout(slot).fields)
        if (f.name == name) return f;
    throw std::out_of_range("Campo sconosciuto: " + std::string(name));
}

// Writes one width only, so a repeated field changes in its first occurrence.
void set_field(archives::Record& record, int slot, std::string_view name, std::string_view value) {
    const archives::FieldLayout& f = field_layout(slot, name);
    record.set_text(f.offset, f.width, value);
}

void blank_fields(archives::Record& record, int slot, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        const archives::FieldLayout& f = field_layout(slot, name);
        record.set_text(f.offset, f.width * f.count, "");
    }
}

// The start alone decides: with end 15, a field of 20 bytes at offset 10 is blanked whole, through
// byte 29.
void blank_fields_before(archives::Record& record, int slot, size_t end) {
    for (const archives::FieldLayout& f : archives::record_layout(slot).fields)
        if (f.offset < end) record.set_text(f.offset, f.width * f.count, "");
}

}  // namespace qira::documents
