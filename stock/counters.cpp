/*
 * Reads the counts that bound the stock routines' loops and tables. Each reader reopens its index
 * file and loads record 1 into that slot's shared buffer, so whatever record the buffer held
 * before is lost.
 */
#include "stock/counters.h"

#include <algorithm>

#include "archives/layouts.h"
#include "archives/numtext.h"

namespace qira::stock {

using namespace archives;

DocumentCounts read_document_counts(Archive& archive) {
    archive.O(archives::Indfat_slot);
    archive.get(archives::Indfat_slot, 1);
    Indfat f;
    L_11(archive.buffer(archives::Indfat_slot), f);
    DocumentCounts c;
    c.documents = std::max(0L, whole(f.doc_count));
    c.productions = std::max(0L, whole(f.production_count));
    // The counter sales count is kept in indfat_text, despite that field's name.
    c.counter_sales = std::max(0L, whole(f.indfat_text));
    c.register_moves = std::max(0L, archives::whole(f.register_move_count.value));
    return c;
}

long read_article_count(Archive& archive) {
    archive.O(archives::Indart_slot);
    archive.get(archives::Indart_slot, 1);
    Indart f;
    L_5(archive.buffer(archives::Indart_slot), f);
    // ComponentCache sizes its table as this count + 1, cast to size_t: a negative count could
    // become a huge size, while 0 gives one entry.
    return std::max(0L, archives::whole(f.article_count.value));
}

long read_tank_count(Archive& archive) {
    archive.O(archives::Incist_slot);
    archive.get(archives::Incist_slot, 1);
    Incist f;
    L_81(archive.buffer(archives::Incist_slot), f);
    return std::max(0L, archives::whole(f.tank_count.value));
}

}  // namespace qira::stock
