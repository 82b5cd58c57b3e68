// The article check: the productions that used an article as a component,
// with the quantity each took and their total, as the plain-text report the
// editor shows.
#pragma once

#include <string>

#include "archives/archive.h"
#include "archives/layout_context.h"

namespace qira::makedesk {

// The report of `article` over productions 1 to `count` (slots 24, 6 and 3
// open), CR LF line ends, a form feed at its end.
std::string article_check(archives::Archive& archive, long article, long count,
                          const archives::LayoutContext& context);

}  // namespace qira::makedesk
