// The registry upload records of the 2009 edition (TELE.TXT 925 bytes,
// ANAG.TXT 660 bytes): the fields by their registry number, the quantity
// and date formatters, the per-code rules (TELECON) and the check of a
// packed record against its layout.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archives/oil2009_layouts.h"
#include "archives/record.h"

namespace qira::oilregister::y2009 {

// The 38 fields of a movement record, by their registry number: "1" to
// "35" with "8 bis", "9 bis" and "28 bis" after 8, 9 and 28. -1 when the
// number names none.
int tele_index(std::string_view number);
const std::string& tele_number(int index);  // the registry number of field index (0 to 37)

// Field index of a packed movement record, and its replacement (fitted to
// the width; the separators stay).
std::string_view tele_field(const archives::Record& record, int index);
void set_tele_field(archives::Record& record, int index, std::string_view value);

// A quantity as the 2009 layout takes it: the decimal text's kilograms (or
// litres) times 100, rounded half away from zero in integers, as 12
// digits. No value when the text is not a number, is negative or does not
// fit.
std::optional<std::string> hundredths(std::string_view decimal_text);

// TELECON: the fields the trimmed code does not admit blanked or zero-
// filled; codes without a rule are left as filled. The T5 rule: field 28
// emptied when field 8 is not blank.
void TELECON(archives::Record& record, std::string_view code);

// The problems of a packed record of the 2009 layout, one Italian line
// each (length, a separator, the line end, fields 2 and 3 digits, the two
// dates, the five quantities, the flags, field 35 "I"; for subjects the
// kind CL/FO): empty for a sound record.
std::vector<std::string> check_tele_record(std::string_view bytes);
std::vector<std::string> check_anag_record(std::string_view bytes);

// The captions the viewers show: number and name, 39 characters; the
// subjects' fields are numbered 1, 3, 5 ... 23.
const std::vector<std::string>& tele_captions();
const std::vector<std::string>& anag_captions();

// DDMMYY as DDMM + "20" + YY; blank, zero or not six digits: 8 blanks.
std::string date8(std::string_view ddmmyy);

}  // namespace qira::oilregister::y2009
