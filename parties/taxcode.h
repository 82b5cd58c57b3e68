// Generation of a person's tax code from the party's name line, sex, birth
// date and town of birth, the town's cadastral code taken from the code file
// CODFILE (slot 50).
#pragma once

#include <string>
#include <string_view>

#include "archives/archive.h"
#include "framework/tables.h"
#include "platform/console/console.h"

namespace qira::partydesk {

// The name line taken apart: a surname of one or two characters keeps the
// blank after it and goes on (DE ROSSI), a longer one ends at the first
// blank; the rest is the first name, cut to 20 characters.
struct NameParts {
    std::string surname;
    std::string first_name;
};
NameParts r62600(std::string_view name_line);

// The three letters of a surname or first name: capitals only, consonants
// first, then vowels, then "X". A first name with four or more consonants
// takes the first, third and fourth.
std::string name_letters(std::string_view part, bool first_name);

struct TaxCodeInputs {
    std::string_view name_line;    // surname, blanks, first name(s)
    std::string_view sex;          // "F" or "f" a woman, any other non-blank a man
    std::string_view birth_date;   // DDMMYY
    std::string_view birth_place;  // the town as the code file writes it
};

// Where the routine speaks to the user: its messages go to row 25, column 2
// in the error colours, after a beep, and wait for a key.
struct TaxCodeScreen {
    console::Console& console;
    console::Attr error_colours;
};

// Builds the 16-character tax code into `tax_code`, with a beep, and returns
// true. Missing inputs, a birth date that is not a date and a town whose
// initial has no start record end the run silently; a town not found within
// 1,499 records from the start record of its initial shows "COMUNE NON
// PRESENTE", a missing code file says so; `tax_code` is then left unchanged.
// Slot 50 of `archive` is opened for the town search and closed on every path.
bool r61000(const TaxCodeInputs& inputs, const framework::ConstantTables& tables, archives::Archive& archive,
            TaxCodeScreen screen, std::string& tax_code);

}  // namespace qira::partydesk
