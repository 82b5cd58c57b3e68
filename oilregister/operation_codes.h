// The operation-code rules table CODOPE.DAT: record n holds one registry
// operation code with the upload-record fields it requires and admits;
// record 1's first field counts the records in use. ruledesk keeps it, the
// register programs read it.
#pragma once

#include <string>
#include <string_view>

#include "archives/archive.h"
#include "archives/layouts.h"

namespace qira::oilregister {

inline constexpr int kCodeSlot = archives::Codope_slot;
inline constexpr int kEntries = 30;      // entries of each of the two lists
inline constexpr int kUploadFields = 49; // fields of an upload movement record

// A list entry as typed: blank, or digits only with a value 0 to 49.
bool valid_field_entry(std::string_view text);

// The field number an entry names: 1 to 49, or 0 for a blank, a 0 or an
// entry that is not admitted.
long field_entry_number(std::string_view text);

// The count of code records, read afresh from record 1.
long code_count(archives::Archive& archive);

// Record k of the table (1 to the count), unpacked.
archives::Codope read_code(archives::Archive& archive, long k);

// The record other than `except` whose trimmed code equals the trimmed
// `code`, or 0 (a blank code matches nothing).
long find_code(archives::Archive& archive, std::string_view code, long except = 0);

struct SaveOutcome {
    long record = 0;        // where the code was written, 0 when refused
    long duplicate_of = 0;  // the record already holding the code
};

// Saves `rule` as record r: an r of 0 or beyond the count appends it at the
// fresh count + 1 and raises the count. Everything happens under the lock of
// record 1, so two terminals never append at one number nor save one code
// twice; record 1's count is never written from an old copy.
SaveOutcome save_code(archives::Archive& archive, long r, const archives::Codope& rule);

}  // namespace qira::oilregister
