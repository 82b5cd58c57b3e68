// The fields of the settings form as data: where each value sits, how wide
// it is, which answers it takes and what it shows in place of a stored
// value it does not take. The form's routines, its click table and its
// drawing all read this one table.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "archives/layouts.h"
#include "programs/setupdesk/record_field.h"

namespace qira::setupdesk {

enum class Check {
    any,     // stored as typed
    one_of,  // exactly one of `answers` (blank-separated)
    range,   // its number from `low` to `high`, an empty answer counting as 0
};

enum class Default {
    none,          // shown as stored
    when_invalid,  // `value` in place of a stored value the field does not take
    doc_type,      // `value` when empty or its first character is below "0"
    oil_packing,   // not taken: "S" when the oil-packing module is "S", else "N"
    below_one,     // `value` when its number is below 1
    when_zero,     // `value` when its number is 0
    when_blank,    // `value` when blank
};

using Target = RecordField<archives::Param>;

struct FormField {
    int number;                 // place in the Enter order
    std::string_view routine;   // the field routine's label, for the error window
    int row, col;
    int width;                  // below 0: text of that many characters; above 0: digits
    Check check;
    std::string_view answers;
    int low = 0, high = 0;
    Default fallback = Default::none;
    std::string_view value;     // the default
    Target target;              // the PARAM field it edits
    std::string_view mask = {}; // shown through this number mask, when set
};

// The fields in the Enter order: the left column, the boxes and, last, the
// print position of the note lines.
std::span<const FormField> form_fields();
const FormField& form_field(int number);
inline constexpr int kFirstField = 1;
inline constexpr int kScheduleCheckField = 64;  // "Contr Scadenziario", reached with Enter only
inline constexpr int kNotePositionField = 65;   // last of the Enter order
inline constexpr int kOilRegisterField = 45;    // its "N" skips the register fields
inline constexpr int kAfterOilRegister = 51;

// Whether the typed answer is one the field takes.
bool accepts(const FormField& field, std::string_view answer);

// The text the field starts its edit with: the stored one, or its default
// when the stored one is one it would put a default in place of.
std::string starting_text(const FormField& field, const archives::Param& settings);

// The four answers put in order when the form shows the record.
void normalise_shown(archives::Param& settings);

// The oil register turned off: its folder, company and plant code emptied,
// the shared tanks off.
void clear_oil_register(archives::Param& settings);

// The text shown at a field's place: through its mask when it has one.
std::string shown_text(const FormField& field, const archives::Param& settings);

}  // namespace qira::setupdesk
