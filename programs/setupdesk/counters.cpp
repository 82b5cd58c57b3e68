#include "programs/setupdesk/counters.h"

#include <vector>

#include "archives/numtext.h"

namespace qira::setupdesk {

namespace {

using archives::Indfat;

// Record 1 of a counter slot under its lock: read, changed by `change`
// unless it says no, written back; the slot is closed after.
template <typename Fields, typename Reader, typename Writer, typename Change>
bool locked_record_1(archives::Archive& archive, int slot, Reader reader, Writer writer, Change change) {
    bool changed = false;
    archive.O(slot);
    try {
        archive.locked_update(slot, 1, [&](archives::Record& buffer) {
            Fields fields;
            reader(buffer, fields, archives::LayoutContext{});
            changed = change(fields);
            if (changed) writer(fields, buffer);
        });
    } catch (...) {
        archive.close(slot);
        throw;
    }
    archive.close(slot);
    return changed;
}

}  // namespace

std::span<const CounterStep> counter_steps() {
    static const std::vector<CounterStep> steps = {
        {"NU05", &Indfat::last_passport_no, 38, 85, 5, true},
        {"NU07", &Indfat::invoice_suffix, 39, 77, -5, false},
        {"NU10", &Indfat::last_invoice_no, 39, 85, 5, true},
        {"NU17", &Indfat::ddt_suffix, 40, 77, -5, false},
        {"NU20", &Indfat::last_ddt_no, 40, 85, 5, true},
        {"NU30", &Indfat::last_credit_no, 41, 85, 5, true},
        {"NU40", &Indfat::last_receipt_no, 42, 85, 5, true},
        // Six digits, as stored: one column to the left so that they stay
        // inside the box.
        {"NU45", &Indfat::absolute_index, 44, 84, 6, true},
        {"NU50", &Indfat::last_lot_no, 45, 85, 5, true},
    };
    return steps;
}

bool lowers(std::string_view typed, std::string_view in_file) {
    return archives::read_number(typed) < archives::read_number(in_file);
}

CounterWrite write_counter(archives::Archive& archive, const CounterStep& step, std::string_view value) {
    CounterWrite result;
    result.written = locked_record_1<Indfat>(archive, archives::Indfat_slot, archives::L_11, archives::W_11,
                                             [&](Indfat& counters) {
                                                 result.in_file = step.field.of(counters);
                                                 if (step.progressive && lowers(value, result.in_file))
                                                     return false;
                                                 step.field.set(counters, value);
                                                 return true;
                                             });
    return result;
}

CounterWrite write_article_count(archives::Archive& archive, std::string_view value) {
    CounterWrite result;
    result.written = locked_record_1<archives::Indart>(
        archive, archives::Indart_slot, archives::L_5, archives::W_5, [&](archives::Indart& count) {
            result.in_file = count.article_count.text;
            if (lowers(value, result.in_file)) return false;
            count.article_count.text = std::string(value);
            count.article_count.value = archives::read_single(value);
            return true;
        });
    return result;
}

}  // namespace qira::setupdesk
