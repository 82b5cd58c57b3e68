#include "programs/setupdesk/counters.h"

#include <vector>

#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"

namespace qira::setupdesk {

namespace {

// One field of record 1 of a slot under the record's lock; a progressive
// number is left as the file holds it when `value` would lower it.
CounterWrite write_field(archives::Archive& archive, int slot, std::string_view name, std::string_view value,
                         bool progressive) {
    CounterWrite result;
    const bool was_open = archive.is_open(slot);
    try {
        archives::change_field(archive, slot, 1, name, [&](std::string_view stored) {
            result.in_file = std::string(stored);
            result.written = !(progressive && lowers(value, stored));
            return result.written ? std::string(value) : std::string(stored);
        });
    } catch (...) {
        if (!was_open) archive.close(slot);
        throw;
    }
    if (!was_open) archive.close(slot);
    return result;
}

}  // namespace

std::span<const CounterStep> counter_steps() {
    static const std::vector<CounterStep> steps = {
        {"NU05", "last_passport_no", 38, 85, 5, true},
        {"NU07", "invoice_suffix", 39, 77, -5, false},
        {"NU10", "last_invoice_no", 39, 85, 5, true},
        {"NU17", "ddt_suffix", 40, 77, -5, false},
        {"NU20", "last_ddt_no", 40, 85, 5, true},
        {"NU30", "last_credit_no", 41, 85, 5, true},
        {"NU40", "last_receipt_no", 42, 85, 5, true},
        // Six digits, as stored: one column to the left so that they stay
        // inside the box.
        {"NU45", "absolute_index", 44, 84, 6, true},
        {"NU50", "last_lot_no", 45, 85, 5, true},
    };
    return steps;
}

std::string stored_text(const archives::Record& counters, const CounterStep& step) {
    const archives::FieldLayout& f = archives::field_layout(archives::Indfat_slot, step.name);
    return archives::nul_to_blank(counters.text(f.offset, f.width));
}

bool lowers(std::string_view typed, std::string_view in_file) {
    return archives::read_number(typed) < archives::read_number(in_file);
}

CounterWrite write_counter(archives::Archive& archive, const CounterStep& step, std::string_view value) {
    return write_field(archive, archives::Indfat_slot, step.name, value, step.progressive);
}

CounterWrite write_article_count(archives::Archive& archive, std::string_view value) {
    return write_field(archive, archives::Indart_slot, "article_count", value, true);
}

}  // namespace qira::setupdesk
