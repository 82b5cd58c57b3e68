// itemlists: the four ready-made article lists ARTICOLI3, ARTICOLI7,
// ARTICOLI8 and ARTICOLI9.CSV in the list format of the search tool, built
// from the article count INDART and the articles ARTICO of one year and
// company, so that the programs can offer an article search at once.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "archives/layouts.h"

namespace qira::tools {

struct ItemlistsArgs {
    std::string year = "19";
    std::string company = "008";
};

ItemlistsArgs parse_itemlists_args(const std::vector<std::string>& args);

// One article's row of each list (without the CR LF), in the order
// ARTICOLI3, ARTICOLI7, ARTICOLI8, ARTICOLI9; k is its article number.
std::array<std::string, 4> article_rows(const archives::Artico& article, long k);

// Writes the four lists in the working folder, each replaced only once it
// is whole. On failure (an archive missing, a list that cannot be written)
// the lists are left as they were and `message` says why, in Italian.
bool build_item_lists(const ItemlistsArgs& args, std::string& message);

}  // namespace qira::tools
