#include "stock/components.h"

#include "archives/layouts.h"
#include "stock/field_at.h"

namespace qira::stock {

using namespace archives;

namespace {
constexpr int components_per_article = 15;
const FieldAt composed_flag = field_at(6, "art_has_components");
}  // namespace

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
    slot->composed = composed_flag.in(archive_.buffer(archives::Artico_slot)) == "X";
    if (slot->composed) {
        for (int k = 1; k <= components_per_article; ++k) {
            archive_.get(archives::Compo_slot, (article - 1) * components_per_article + k);
            Compo c;
            L_3(archive_.buffer(archives::Compo_slot), c);
            const long component = static_cast<long>(c.comp_article.value);
            if (component > 0) slot->components.push_back({component, c.comp_qty.value});
        }
    }
    return *slot;
}

bool ComponentCache::composed(long article) { return entry(article).composed; }

const std::vector<Component>& ComponentCache::components(long article) { return entry(article).components; }

}  // namespace qira::stock
