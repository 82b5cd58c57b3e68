// The 49 fields of an upload movement record: what each may hold, its
// empty form, and its explanation as the operation-code rules show it.
#pragma once

#include <string>
#include <string_view>

namespace qira::oilregister {

// What a field of the upload record may hold.
enum class UploadKind {
    text,             // left-aligned text, no ";" and no control characters
    right,            // text right-aligned in the field
    digits,           // digits only
    digits_or_blank,  // digits only, or all blanks
    date,             // DDMMYYYY
    date_or_blank,    // DDMMYYYY, or all blanks
    flag,             // "X" or a blank
    blank,            // always blanks
    zeros,            // always zeros
    record_type,      // "I"
};

// The kind of field n (1 to 49); text for any other n.
UploadKind upload_kind(long n);
// The form field n takes when its operation code does not admit it:
// zeros or blanks of the field's width.
bool empty_as_zeros(long n);

// The line of field n (1 to 49): the number left-aligned in two characters,
// a blank and the explanation, blank-padded to 78 characters; 78 blanks for
// any other n.
std::string field_explanation_line(long n);
// The explanation alone as it is shown beside a list entry: characters 4
// to 53 of the line (50 characters).
std::string field_explanation(long n);

}  // namespace qira::oilregister
