// The stock an article keeps per size (TAGLIE, record = article code) and
// how a document's lines move it: each line's quantity split over the
// sizes in memory, posted once when the document is saved.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "archives/archive.h"
#include "documents/line_table.h"

namespace qira::documents {

struct ArticleSizes {
    std::array<std::string, sizes_per_article> names;
    std::array<float, sizes_per_article> stock{};
    float total_stock() const;
};

// The article's size names and stocks as stored.
ArticleSizes read_article_sizes(archives::Archive& archive, long article);

// What the line's split leaves of its quantity.
float unsplit_quantity(const LineSlot& line);
// Whether size `i` (0-based) of the line may take `qty`: not negative and
// no more than it holds now plus what is not split yet.
bool size_quantity_fits(const LineSlot& line, int i, float qty);
// Whether the split accounts for the line's whole quantity.
bool split_complete(const LineSlot& line);

// 45000: every line of an article kept by sizes adds its split to the size
// stock (a loading document) or takes it off (an unloading one), each
// record changed under its lock; a type that moves no stock changes
// nothing. The splits are emptied, so that a document posts them once.
// Returns the number of records changed.
int post_size_stock(archives::Archive& archive, std::string_view doc_type, LineTable& lines);

}  // namespace qira::documents
