// The counters the stock routines take from record 1 of their index files.
#pragma once

#include "archives/archive.h"
#include "archives/numtext.h"

namespace qira::stock {

// INDFAT record 1: documents, productions, counter sales, register movements.
struct DocumentCounts {
    long documents = 0;
    long productions = 0;
    long counter_sales = 0;
    long register_moves = 0;
};

// Each opens its index file (O_11, O_5, O_81) and reads record 1; negative
// counts read as 0.
DocumentCounts read_document_counts(archives::Archive& archive);
long read_article_count(archives::Archive& archive);
long read_tank_count(archives::Archive& archive);

// The whole-number reader of every program, here too for the stock
// routines' callers.
using archives::whole;

}  // namespace qira::stock
