/*
 * Gives the oil kinds their labels and picks an article for each kind from a list of articles. It
 * works on what it is handed and neither reads nor writes the archive. Both functions use kind
 * numbers starting at 1, which are also the positions in the result.
 */
#include "programs/tankdesk/oil_kind_table.h"

#include "archives/record.h"
#include "stock/oil_kinds.h"

namespace qira::tankdesk {

namespace {

// The label of kind k is at position k - 1, so the order must follow the kind numbers that
// stock::oil_kind returns.
constexpr std::array<std::string_view, named_oil_kinds> kLabels{
    "olio extra vergine di oliva",
    "olio vergine di oliva",
    "olio in attesa di classificazione",
    "olio vergine di oliva lampante",
    "olio extra vergine di oliva bio",
    "olio extra vergine di oliva bio freddo",
    "olio extra vergine di oliva freddo",
    "olio IN attesa di classificazione bio",
    "olio in attesa di classificazione bio freddo",
    "olio IN attesa di classificazione freddo",
    "olio vergine di oliva bio",
    "olio vergine di oliva bio freddo",
    "olio vergine di oliva freddo",
};

}  // namespace

std::string_view oil_kind_label(int k) {
    return k >= 1 && k <= named_oil_kinds ? kLabels[static_cast<size_t>(k - 1)] : std::string_view();
}

std::array<long, named_oil_kinds + 1> automatic_kind_articles(const std::vector<archives::Artico>& articles) {
    std::array<long, named_oil_kinds + 1> chosen{};
    for (size_t i = 0; i < articles.size(); ++i) {
        const archives::Artico& a = articles[i];
        if (archives::trim(a.art_alt_code) != "OLIO") continue;
        // The kind table of the stock module decides which kind the
        // article's class and flags name.
        const int kind = stock::oil_kind(a.art_oil_category, a.art_organic, a.art_cold_extracted);
        // A later match replaces an earlier one: if the articles at positions 4 and 9 are both of
        // kind 2, chosen[2] ends as 10. Kinds outside the range are left out and position 0 stays
        // 0.
        if (kind >= 1 && kind <= named_oil_kinds) chosen[static_cast<size_t>(kind)] = static_cast<long>(i) + 1;
    }
    return chosen;
}

}  // namespace qira::tankdesk
