#include "stock/counters.h"

#include <algorithm>

#include "archives/layouts.h"
#include "archives/numtext.h"

namespace qira::stock {

using namespace archives;

DocumentCounts read_document_counts(Archive& archive) {
    archive.O(11);
    archive.get(11, 1);
    Indfat f;
    L_11(archive.buffer(11), f);
    DocumentCounts c;
    c.documents = std::max(0L, whole(f.doc_count));
    c.productions = std::max(0L, whole(f.production_count));
    c.counter_sales = std::max(0L, whole(f.indfat_text));
    c.register_moves = std::max(0L, static_cast<long>(f.register_move_count.value));
    return c;
}

long read_article_count(Archive& archive) {
    archive.O(5);
    archive.get(5, 1);
    Indart f;
    L_5(archive.buffer(5), f);
    return std::max(0L, static_cast<long>(f.article_count.value));
}

long read_tank_count(Archive& archive) {
    archive.O(81);
    archive.get(81, 1);
    Incist f;
    L_81(archive.buffer(81), f);
    return std::max(0L, static_cast<long>(f.tank_count.value));
}

}  // namespace qira::stock
