// The articles that stand for each kind of bulk oil (ARTCIS): the labels of
// the thirteen named kinds and the automatic choice from the articles.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "archives/layouts.h"

namespace qira::tankdesk {

inline constexpr int named_oil_kinds = 13;
inline constexpr int oil_kind_rows = 30;

// The label of kind k (1 to 13).
std::string_view oil_kind_label(int k);

// Kind k's article: the last article (in archive order, article a at a - 1)
// whose alternative code is "OLIO" and whose oil class and organic and
// cold-extracted flags are kind k's; 0 when none is.
std::array<long, named_oil_kinds + 1> automatic_kind_articles(const std::vector<archives::Artico>& articles);

}  // namespace qira::tankdesk
