// The printed list of a book: contacts sorted by name or by town, grouped
// under their initials, each with up to seven phone numbers.
#pragma once

#include <functional>
#include <string>

#include "framework/print_job.h"
#include "programs/addrbook/book.h"

namespace qira::addrbook {

enum class PrintOrder { alphabetical, by_town };

// The sort key of contact `number`: the surname as stored (by town: the town
// and the surname) and the number right-aligned in five places.
std::string sort_key(const Contact& contact, long number, PrintOrder order);
// The name part of a contact's line: the display name (by town: ten
// characters of the town, a blank and the display name) cut to 30, trimmed,
// filled to 30 with dots. Its first character is the contact's initial.
std::string line_text(const Contact& contact, PrintOrder order);

// Writes the list of contacts 1..count (those with a surname) into the
// job's open print file.
void write_list(framework::PrintJob& job, long count, const std::function<Card(long)>& read, PrintOrder order,
                int page_length);

}  // namespace qira::addrbook
