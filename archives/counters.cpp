/*
 * Changes single fields of stored records, mainly counters and running totals. change_field is the
 * common way in: it finds the field in the slot's layout, opens the slot if needed and rewrites
 * the field's text while the record is locked. take_next, set_counter and the add_to functions
 * supply the new text, and the amounts code does the decimal sums. stored_count just reads, and
 * opens and closes the slot itself.
 */
#include "archives/counters.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "archives/amounts.h"
#include "archives/numtext.h"

namespace qira::archives {

const FieldLayout& field_layout(int slot, std::string_view name) {
    for (const FieldLayout& f : record_layout(slot).fields)
        if (f.name == name) return f;
    throw std::out_of_range("campo " + std::string(name) + " assente nel tracciato " + std::to_string(slot));
}

// Field and index are checked before the file is opened or locked. The slot stays open afterwards,
// and its buffer holds the changed record in place of what it held before.
std::string change_field(Archive& archive, int slot, long k, std::string_view name,
                         const std::function<std::string(std::string_view stored)>& change, size_t index) {
    const FieldLayout& f = field_layout(slot, name);
    if (index >= f.count)
        throw std::out_of_range("campo " + std::string(name) + " senza la ripetizione " + std::to_string(index + 1));
    const size_t offset = f.offset + index * f.stride;
    if (!archive.is_open(slot)) archive.O(slot);
    std::string written;
    archive.locked_update(slot, k, [&](Record& r) {
        // If change throws, set_text is not reached and the field keeps its old text in the
        // buffer.
        written = fit(change(nul_to_blank(r.text(offset, f.width))), f.width);
        r.set_text(offset, f.width, written);
    });
    return written;
}

// Reading and raising the number under one lock keeps two programs from drawing the same one. With
// 41 stored, at_least 1 gives 42 and at_least 100 gives 100.
long take_next(Archive& archive, int slot, long k, std::string_view name, long at_least) {
    long taken = 0;
    change_field(archive, slot, k, name, [&](std::string_view stored) {
        // A stored value the field could not hold (an exponent form) reads
        // as the widest number of its width.
        const double value = read_number(stored);
        // In a field of 4, "1E+9" is held to 9999; the next number, 10000, has five digits and is
        // refused below. The limit also keeps the cast to long within range.
        const double widest = std::pow(10.0, static_cast<double>(stored.size())) - 1;
        const long held = value > 0 ? static_cast<long>(std::floor(std::min(value, widest))) : 0;
        taken = std::max(held, at_least - 1) + 1;
        // A number the field cannot hold would be cut and handed out again.
        if (std::to_string(taken).size() > stored.size())
            throw std::runtime_error("Numeratore " + std::string(name) + " esaurito: " + std::to_string(taken) +
                                     " non entra in " + std::to_string(stored.size()) + " cifre");
        return std::to_string(taken);
    });
    return taken;
}

// Reopens the slot even when it is already open and leaves it closed, so a caller that was using
// it must open it again.
long stored_count(Archive& archive, int slot, long k, std::string_view name) {
    archive.O(slot);
    archive.get(slot, k);
    const FieldLayout& field = field_layout(slot, name);
    const long n = whole(archive.buffer(slot).text(field.offset, field.width));
    archive.close(slot);
    return std::max(0L, n);
}

void set_counter(Archive& archive, int slot, long k, std::string_view name, long value) {
    change_field(archive, slot, k, name, [&](std::string_view) { return std::to_string(value); });
}

float add_to_quantity(Archive& archive, int slot, long k, std::string_view name, float delta, size_t index) {
    return static_cast<float>(add_to_quantity(archive, slot, k, name, decimal_of_single(delta), index).to_double());
}

Decimal add_to_quantity(Archive& archive, int slot, long k, std::string_view name, Decimal delta, size_t index) {
    const FieldLayout& f = field_layout(slot, name);
    // Nothing to add leaves the stored text as it is, whatever its form.
    if (delta.is_zero()) {
        if (!archive.is_open(slot)) archive.O(slot);
        return decimal_text(nul_to_blank(archive.file(slot).get(k).text(f.offset + index * f.stride, f.width)));
    }
    Decimal result;
    change_field(
        archive, slot, k, name,
        [&](std::string_view stored) {
            // The result is the full sum, while the text may be rounded to fit: 12.34 + 0.005
            // returns 12.345, but a field of 5 receives "12.35".
            result = decimal_text(stored) + delta;
            return quantity_changed(stored, delta, f.width, true);
        },
        index);
    return result;
}

double add_to_amount(Archive& archive, int slot, long k, std::string_view name, double delta) {
    return add_to_amount(archive, slot, k, name, cents(delta)).to_double();
}

Decimal add_to_amount(Archive& archive, int slot, long k, std::string_view name, Decimal delta) {
    const FieldLayout& f = field_layout(slot, name);
    // A delta of 0.004 is 0 in cents and counts as no change, so the stored text is left alone and
    // its value is returned unrounded.
    if (cents(delta).is_zero()) {
        if (!archive.is_open(slot)) archive.O(slot);
        return decimal_text(nul_to_blank(archive.file(slot).get(k).text(f.offset, f.width)));
    }
    Decimal result;
    change_field(archive, slot, k, name, [&](std::string_view stored) {
        // Repeats the sum money_changed makes, so the returned figure equals the one written.
        result = cents(decimal_text(stored)) + cents(delta);
        return money_changed(stored, delta, f.width, true);
    });
    return result;
}

}  // namespace qira::archives
