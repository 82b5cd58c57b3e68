#include "stock/components.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "archives/layouts.h"
#include "stock/field_at.h"

namespace qira::stock {

using namespace archives;

namespace {
constexpr int components_per_article = 15;
const FieldAt& composed_flag() {
    static const FieldAt at = field_at(6, "art_has_components");
    return at;
}
}  // namespace

double component_need(std::string_view per_piece, long pieces) {
    // The text as a whole number of digits and a power of ten: "0.916" is
    // 916 x 10^-3; blanks before it, a sign and an exponent as the number
    // reader takes them.
    size_t i = 0;
    while (i < per_piece.size() && (per_piece[i] == ' ' || per_piece[i] == '\0')) ++i;
    bool negative = false;
    if (i < per_piece.size() && (per_piece[i] == '-' || per_piece[i] == '+')) negative = per_piece[i++] == '-';
    __int128 digits = 0;
    int scale = 0;  // value = digits x 10^scale
    bool any = false, point = false;
    for (; i < per_piece.size(); ++i) {
        const char c = per_piece[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        any = true;
        if (digits < static_cast<__int128>(1e18)) {
            digits = digits * 10 + (c - '0');
            if (point) --scale;
        } else if (!point) {
            ++scale;  // digits beyond what is kept still count as places
        }
    }
    if (!any) return 0;
    if (i < per_piece.size() && (per_piece[i] == 'E' || per_piece[i] == 'e' || per_piece[i] == 'D' ||
                                 per_piece[i] == 'd')) {
        size_t j = i + 1;
        bool exp_negative = false;
        if (j < per_piece.size() && (per_piece[j] == '-' || per_piece[j] == '+')) exp_negative = per_piece[j++] == '-';
        int exponent = 0;
        for (; j < per_piece.size() && std::isdigit(static_cast<unsigned char>(per_piece[j])); ++j)
            exponent = std::min(exponent * 10 + (per_piece[j] - '0'), 1000);
        scale += exp_negative ? -exponent : exponent;
    }
    if (negative || pieces <= 0 || digits == 0) return 0;
    __int128 product = digits * pieces;
    if (scale >= 0) {
        double value = static_cast<double>(product);
        for (int k = 0; k < scale && value < std::numeric_limits<double>::max() / 10; ++k) value *= 10;
        return value;
    }
    if (scale < -38) return 1;  // a positive product far below one piece
    __int128 divisor = 1;
    for (int k = 0; k < -scale; ++k) divisor *= 10;
    __int128 whole_part = product / divisor;
    if (product % divisor != 0) ++whole_part;
    return static_cast<double>(whole_part);
}

ComponentCache::ComponentCache(Archive& archive, long article_count)
    : archive_(archive), entries_(static_cast<size_t>(article_count + 1)) {}

const ComponentCache::Entry& ComponentCache::entry(long article) {
    static const Entry none;
    if (article <= 0 || article >= static_cast<long>(entries_.size())) return none;
    auto& slot = entries_[static_cast<size_t>(article)];
    if (slot) return *slot;
    slot.emplace();
    // Only the flag is needed here; the full reader of a 1000-byte article
    // would be most of the cost of a recomputation.
    archive_.get(archives::Artico_slot, article);
    slot->composed = composed_flag().in(archive_.buffer(archives::Artico_slot)) == "X";
    if (slot->composed) {
        for (int k = 1; k <= components_per_article; ++k) {
            archive_.get(archives::Compo_slot, (article - 1) * components_per_article + k);
            Compo c;
            L_3(archive_.buffer(archives::Compo_slot), c);
            const long component = archives::whole(c.comp_article.value);
            if (component > 0) slot->components.push_back({component, c.comp_qty.value});
        }
    }
    return *slot;
}

bool ComponentCache::composed(long article) { return entry(article).composed; }

const std::vector<Component>& ComponentCache::components(long article) { return entry(article).components; }

}  // namespace qira::stock
