// The lines of the document on screen: 100 slots, one per line record of
// FATTUR and FATDOR, each holding both records' fields as read or typed and
// the computed line amount. Inserting or deleting a line moves whole slots.
#pragma once

#include <array>
#include <string>

#include "archives/document_lines.h"
#include "archives/layouts.h"

namespace qira::documents {

// The sizes an article is kept by (TAGLIE).
inline constexpr int sizes_per_article = 20;

struct LineSlot {
    archives::Fattur fattur;
    archives::Fatdor fatdor;
    std::string amount;          // the computed line amount as number text
    float stock_reserved = 0;    // quantity this document already takes from the article
    // Article and quantity as loaded, which the save compares with the new ones.
    std::string previous_article;
    float previous_qty = 0;
    // The line's quantity split over its article's sizes; kept only in
    // memory, until the save posts it to the size stock.
    std::array<float, sizes_per_article> size_split{};
    long assembly_record = 0;    // the PRASSE record the assembly step chose for the line, 0 for none
};

using LineTable = std::array<LineSlot, archives::lines_per_document>;

// Every slot blank: texts of blanks, numbers 0 (the description a single
// blank, as the top of the entry loop leaves it).
void clear_line_table(LineTable& lines);

// A line without quantity is a text line: it counts once and shows no
// quantity, unit, tank, lot or discounts.
inline bool is_text_line(const LineSlot& slot) { return slot.fattur.line_qty.value == 0; }

// The line's VAT rate: whole percent plus hundredths.
float line_vat_rate(const LineSlot& slot);

}  // namespace qira::documents
