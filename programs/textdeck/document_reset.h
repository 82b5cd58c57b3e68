// The document archive reset: the year's documents, advances, pallet lists
// and register movements deleted, and the running totals carried into the
// opening values of the customers, the articles and the tanks. A company
// that shares one archive for all companies is refused: the shared party
// and article files would be folded while only this company's documents go.
#pragma once

#include <string>
#include <vector>

#include "archives/archive.h"

namespace qira::textdeck {

// The files the reset deletes, in order, for the codes given.
std::vector<std::string> reset_file_names(const archives::Codes& codes);

struct ResetResult {
    bool ok = false;
    std::string error;  // the first failure, in Italian
};

// `shared_tanks`: the settings' tanks shared with the oil mill (PARAM 295
// "S"), whose opening is then what was loaded less what was unloaded.
ResetResult reset_documents(archives::Archive& archive, bool shared_tanks);

}  // namespace qira::textdeck
