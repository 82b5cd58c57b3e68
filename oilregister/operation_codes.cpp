/*
 * Checks typed list entries and keeps the operation-code table: counts its records, reads or
 * searches them, and saves one. The functions that take an archive first open the table's slot if
 * it is still closed. Counting and saving share count_in, and the duplicate search is the same
 * find_in whether a caller asks for it or a save runs it inside the locked update of record 1.
 */
#include "oilregister/operation_codes.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"

namespace qira::oilregister {

using namespace archives;

bool valid_field_entry(std::string_view text) {
    const std::string t = trim(text);
    if (t.empty()) return true;
    // The length limit also keeps stoi below from overflowing: "07" passes as 7, "50" fails the
    // last test, "123" stops here.
    if (t.size() > 2) return false;
    for (char c : t)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return std::stoi(t) <= kUploadFields;
}

long field_entry_number(std::string_view text) {
    const std::string t = trim(text);
    return valid_field_entry(t) && !t.empty() ? std::stol(t) : 0;
}

namespace {

long count_in(const Record& first) {
    const FieldLayout& f = field_layout(kCodeSlot, "code_count");
    // A count the field could not hold (an exponent form) reads as its widest.
    const double n = read_number(nul_to_blank(first.text(f.offset, f.width)));
    // The largest number the field's digits can write, 999 for a width of 3; the cap also keeps
    // the conversion to long in range.
    const double widest = std::pow(10.0, static_cast<double>(f.width)) - 1;
    return n > 0 ? static_cast<long>(std::min(n, widest)) : 0;
}

Codope unpack(const Record& r) {
    Codope c;
    L_191(r, c);
    return c;
}

long find_in(const DataFile& file, long count, std::string_view code, long except) {
    const std::string wanted = trim(code);
    if (wanted.empty()) return 0;
    // Records past the end of the file read blank and hold no code.
    count = std::min(count, file.count());
    for (long k = 1; k <= count; ++k)
        if (k != except && trim(unpack(file.get(k)).operation_code) == wanted) return k;
    return 0;
}

void open(Archive& archive) {
    if (!archive.is_open(kCodeSlot)) archive.O(kCodeSlot);
}

}  // namespace

long code_count(Archive& archive) {
    open(archive);
    return count_in(archive.file(kCodeSlot).get(1));
}

Codope read_code(Archive& archive, long k) {
    open(archive);
    archive.get(kCodeSlot, k);
    return unpack(archive.buffer(kCodeSlot));
}

long find_code(Archive& archive, std::string_view code, long except) {
    open(archive);
    return find_in(archive.file(kCodeSlot), code_count(archive), code, except);
}

SaveOutcome save_code(Archive& archive, long r, const Codope& rule) {
    open(archive);
    const FieldLayout& count_field = field_layout(kCodeSlot, "code_count");
    SaveOutcome outcome;
    DataFile& file = archive.file(kCodeSlot);
    archive.locked_update(kCodeSlot, 1, [&](Record& first) {
        const long count = count_in(first);
        // With a count of 12, r = 5 rewrites record 5, while r = 0 and r = 40 both append at 13.
        // Leaving `target` out of the search lets a rule be saved again under its own code.
        const long target = r >= 1 && r <= count ? r : count + 1;
        outcome.duplicate_of = find_in(file, count, rule.operation_code, target);
        if (outcome.duplicate_of) return;
        Codope fields = rule;
        fields.code_count.text.clear();
        Record packed(Codope_length);
        W_191(fields, packed);
        if (target == 1) {
            // Record 1 keeps its count field as just read under the lock.
            const std::string kept(first.text(count_field.offset, count_field.width));
            first = packed;
            first.set_text(count_field.offset, count_field.width, kept);
        } else {
            file.put(target, packed);
        }
        // Only an append raises the count. On an empty table `target` is 1, so this replaces the
        // count put back just above.
        if (target > count) first.set_text(count_field.offset, count_field.width, std::to_string(target));
        outcome.record = target;
    });
    return outcome;
}

}  // namespace qira::oilregister
