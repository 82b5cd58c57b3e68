// The article lists that itemlists prepares for the search tool: which
// article numbers a list already holds.
#pragma once

#include <string_view>

namespace qira::itemdesk {

// The highest key (the last column, the article number) of a list's rows;
// the header and format lines and rows without a number count for nothing.
long highest_list_key(std::string_view list_text);

}  // namespace qira::itemdesk
