// The registry upload records (TELE.TXT movements, ANAG.TXT subjects): the
// field formatters, the operation-code filter and the check every movement
// record passes before it is written. Fields are reached by their number
// through the record layout, so no offset is typed here.
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/record.h"
#include "oilregister/code_rules.h"

namespace qira::oilregister {

// Field n (1 to 49) of a packed movement record, and its replacement
// (fitted to the width; the separators stay).
std::string_view upload_field(const archives::Record& record, long n);
void set_upload_field(archives::Record& record, long n, std::string_view value);

// A quantity as the registry takes it: the decimal text's kilograms (or
// litres) times 1000, rounded to a whole number in integers (never through
// single precision), as 13 digits; the sign goes to `negative`. No value
// when the text is not a number or the result does not fit 13 digits.
std::optional<std::string> registry_quantity(std::string_view decimal_text, bool& negative);
// Digits of a text (blanks around them allowed) zero-padded to `width`; no
// value when it holds anything else or is too long. A blank text gives zeros.
std::optional<std::string> registry_digits(std::string_view text, size_t width);
// Text that cannot break a record: ";" becomes "," and control characters
// become blanks.
std::string registry_text(std::string_view text);
// ALLDES: the text without blanks around it, right-aligned in `width`
// (returned whole when longer).
std::string ALLDES(std::string_view text, size_t width);
// DDMMYY as DDMM + "20" + YY; a blank or zero date stays blank (8 blanks).
std::string registry_date(std::string_view ddmmyy);

// The fields the operation code admits: the union of the required and
// admitted lists of every table record with that code (compared trimmed).
// No value when the table has no record of it.
std::optional<AdmittedFields> admitted_fields(archives::Archive& archive, std::string_view code);
// TELECON: every field among 5, 6 and 8 to 48 the code does not admit takes
// its empty form.
void apply_code_rules(archives::Record& record, const AdmittedFields& admitted);

// A movement record from the raw values of its 49 fields (values[n - 1]:
// texts as the files hold them, dates DDMMYY, quantities as decimal text),
// each through the formatter of its field's kind. A value that cannot be
// formatted (letters in a number, a date that does not exist, a negative
// quantity, a right-aligned text too long for its field) leaves the
// field's empty form and adds a refusal naming the field.
struct BuiltRecord {
    archives::Record record;
    std::vector<std::string> refusals;
};
BuiltRecord build_movement_record(const std::vector<std::string>& values);

// The problems of a packed movement record, one Italian line each: a field
// whose content does not fit its kind, a category or macro-area out of
// range, a broken separator or tail. Empty for a sound record.
std::vector<std::string> check_movement_record(const archives::Record& record);

// The problems of a subjects record (ANAG.TXT): its length, a separator,
// its line end, a control byte in a field. Empty for a sound record.
std::vector<std::string> check_subject_record(std::string_view bytes);

}  // namespace qira::oilregister
