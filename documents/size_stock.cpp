/*
 * Checks how a line's quantity is split over sizes and moves the stock per size by that split. The
 * checks work on the line in memory alone; posting takes each split as it stands, changes the size
 * records and then empties the splits, so a second call with the same lines finds nothing to move.
 */
#include "documents/size_stock.h"

#include <cmath>
#include <numeric>

#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "documents/document_types.h"

namespace qira::documents {

namespace {

constexpr int kSizes = archives::Taglie_slot;
constexpr int kArticles = archives::Artico_slot;

float split_total(const LineSlot& line) {
    return std::accumulate(line.size_split.begin(), line.size_split.end(), 0.0f);
}

// Loads the article into the shared buffer of its slot, replacing the record held there; the slot
// must already be open.
bool kept_by_sizes(archives::Archive& archive, long article) {
    archive.get(kArticles, article);
    const archives::FieldLayout& f = archives::field_layout(kArticles, "art_has_sizes");
    return archive.buffer(kArticles).text(f.offset, f.width) == "S";
}

bool has_split(const LineSlot& line) {
    for (float q : line.size_split)
        if (q > 0) return true;
    return false;
}

}  // namespace

float ArticleSizes::total_stock() const { return std::accumulate(stock.begin(), stock.end(), 0.0f); }

ArticleSizes read_article_sizes(archives::Archive& archive, long article) {
    archive.O(kSizes);
    archive.get(kSizes, article);
    archives::Taglie t;
    archives::L_29(archive.buffer(kSizes), t);
    ArticleSizes sizes;
    for (size_t i = 0; i < sizes.names.size(); ++i) {
        sizes.names[i] = t.size_name[i];
        sizes.stock[i] = t.size_qty[i].value;
    }
    return sizes;
}

float unsplit_quantity(const LineSlot& line) { return line.fattur.line_qty.value - split_total(line); }

// The size's present quantity is added back because `qty` replaces it. With a line of 10 split 3
// and 4, the first size has room for 3 + 3 = 6.
bool size_quantity_fits(const LineSlot& line, int i, float qty) {
    // Compared in hundredths, so that a split of decimals adds up exactly.
    const float room = line.size_split[static_cast<size_t>(i)] + unsplit_quantity(line);
    return qty >= 0 && std::lround(qty * 100) <= std::lround(room * 100);
}

bool split_complete(const LineSlot& line) {
    return std::lround(split_total(line) * 100) == std::lround(line.fattur.line_qty.value * 100);
}

int post_size_stock(archives::Archive& archive, std::string_view doc_type, LineTable& lines) {
    const DocumentType* type = find_document_type(doc_type);
    int changed = 0;
    if (type && type->stock != StockMove::none) {
        // A stock of 10 with a split of 3 becomes 13 on a load and 7 on any other move.
        const float sign = type->stock == StockMove::load ? 1.0f : -1.0f;
        archive.O(kArticles);
        archive.O(kSizes);
        for (LineSlot& line : lines) {
            const long article = archives::whole(line.fattur.line_article);
            // The article is read last, just for lines that have a code and a split.
            if (article <= 0 || !has_split(line) || !kept_by_sizes(archive, article)) continue;
            // The new quantities are computed from the record handed over under the lock, not from
            // an earlier reading. All its fields are loaded first because the whole layout is
            // written back.
            archive.locked_update(kSizes, article, [&](archives::Record& r) {
                archives::Taglie t;
                archives::L_29(r, t);
                for (size_t i = 0; i < line.size_split.size(); ++i) {
                    const float q = line.size_split[i];
                    if (q > 0) t.size_qty[i] = archives::number_field(t.size_qty[i].value + sign * q);
                }
                archives::W_29(t, r);
            });
            ++changed;
        }
    }
    // Outside the type test, so the splits are emptied even when the type is unknown or moves no
    // stock.
    for (LineSlot& line : lines) line.size_split.fill(0);
    return changed;
}

}  // namespace qira::documents
