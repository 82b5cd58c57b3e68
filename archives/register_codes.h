// The oil category (a registry category 1 to 9, or "S" for seed oil) that an
// article's register product code gives by its second character, the oil
// kind. One table for every program: the article reader fills the article's
// category with it and the document save gives an empty tank its category
// from it.
#pragma once

#include <string>

namespace qira::archives {

// The category text of oil kind `kind`; empty for a kind without one.
std::string oil_category_of_kind(char kind);

}  // namespace qira::archives
