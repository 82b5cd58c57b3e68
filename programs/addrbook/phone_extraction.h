// The phone numbers written in a contact's free texts and note lines, found
// to fill its phone lines.
#pragma once

#include <array>
#include <string>

#include "archives/addrbook_layouts.h"

namespace qira::addrbook {

// Scans the first and second free text and the three note lines, each
// trimmed: digits make a number, a "/" inside one becomes a blank, anything
// else ends it. At most twenty numbers; the rest are empty.
std::array<std::string, 20> extract_phones(const archives::addrbook::Contact& contact);

}  // namespace qira::addrbook
