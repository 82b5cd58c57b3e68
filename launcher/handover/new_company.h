// A new company's number, taken the one way the console menu's form and the
// main menu's first start both take it.
#pragma once

#include <string>

#include "archives/archive.h"

namespace qira::handover {

// The companies' count of INDIT.DAT record 1 raised by one under that
// record's lock, so that two terminals creating at once get two companies;
// the new company's code, three digits ("001" for the first). INDIT.DAT is
// closed after.
std::string take_new_company(archives::Archive& archive);

}  // namespace qira::handover
