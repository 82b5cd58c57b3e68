// The text search over a book: one line for every field of a contact that
// holds the text, for the search file the user reads in the editor.
#pragma once

#include <string>
#include <vector>

#include "programs/addrbook/book.h"

namespace qira::addrbook {

// The lines of one contact, in the order surname, first name, company,
// e-mail, address, town, then number and note of each phone line. Letter
// case counts. A match in the surname gives its first 29 characters, a blank
// and the surname; any other the surname's first 25, a blank and the field.
std::vector<std::string> search_lines(const Card& card, const std::string& text);

}  // namespace qira::addrbook
