// The tables the suite is delivered with and only reads: CODFILE (slot 50,
// towns and foreign states for the tax code) and COM_INPS.TXT (slot 52,
// towns). Each is read from the firm's own copy in the working folder when
// there is one (the updater's towns package puts it there), else from the
// suite's data folder.
#pragma once

#include <filesystem>

#include "archives/catalogue.h"

namespace qira::archives {

bool delivered_with_suite(int slot);
// The file such a slot reads (paths::delivered_file of its name).
std::filesystem::path delivered_table(int slot, const Codes& codes = {});

}  // namespace qira::archives
