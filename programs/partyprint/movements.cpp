// Article movements by party (entry 4): every article line of the party's
// invoices, delivery notes not yet invoiced and deferred invoices (a
// supplier's goods received; an agent's documents of any type), with the
// line's own amount after its discounts, its VAT and the grand totals.
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_headers.h"
#include "documents/line_table.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/print_text.h"
#include "framework/report_pages.h"
#include "programs/partyprint/reports.h"

namespace qira::partyprint {

namespace {

// The widths follow the printed line: 45 for the article (4, a space, 40), 9 for the document
// (type of 2, a space, number of 6), 8 each for date and quantity, then four amounts of 10.
constexpr std::string_view kRule =
    "+---------------------------------------------+---------+--------+--------+----------+----------+----------+----------+";
constexpr std::string_view kHead =
    "| Articolo                                    |Documento|  Data  |Q.ta' Kg| Prezzo   |Imponibile|IVA       |TOTALE    |";

// Decides by document type whether a document belongs in the list of the given kind of party. The
// type is trimmed first, so padding in the record does not spoil the comparison; an empty type is
// never listed.
bool listed(int party_type, const archives::Tipfat& tipfat) {
    const std::string type = archives::trim(tipfat.doc_type);
    switch (party_type) {
        // A delivery note drops out of the list as soon as its invoiced mark is X, while FT and FD
        // are taken without looking at the mark.
        case customers: return type == "FT" || type == "FD" || (type == "DD" && tipfat.invoiced_mark != "X");
        case suppliers: return type == "CA";
        default: return !type.empty();
    }
}

}  // namespace

// Returns false when no article line was printed, in which case the closing totals are left out as
// well and the caller drops the job.
bool article_movements(framework::PrintJob& job, archives::Archive& archive, const ReportContext& context,
                       long party, std::string party_name, const DateBounds& range) {
    const std::string first = " MovimentI Articoli -Dal " + framework::DATBAR(range.from) + " -Al " +
                              framework::DATBAR(range.to);
    const std::string second = " " + context.singular + ": " + framework::format_mask("####", static_cast<int>(party)) +
                               " " + archives::fit(framework::print_text(party_name), 40);
    framework::ReportPages pages(job, job.lines_per_page, [&](int) {
        return Lines{first, second, std::string(kRule), std::string(kHead), std::string(kRule)};
    });
    pages.foot = [] { return Lines{std::string(kRule), " continua--->"}; };
    bool printed = false;
    float qty_total = 0, taxable_total = 0, vat_total = 0;
    // One set of lines serves all the documents; it is refilled for each one, and only the slots
    // below its last count are read.
    documents::StoredLines lines;
    for (long d = 1; d <= context.documents; ++d) {
        archives::Intfat intfat;
        archives::Tipfat tipfat;
        archives::Datfat datfat;
        documents::read_headers(archive, d, intfat, tipfat, datfat);
        // Party, type and period are tested on the headers alone, so the lines are worked out only
        // for documents that will be looked through.
        if (archives::whole(intfat.doc_party) != party || !listed(context.party_type, tipfat) ||
            !range.holds(intfat.doc_date))
            continue;
        documents::stored_totals(archive, d, intfat, tipfat, datfat, &lines);
        for (int k = 0; k < lines.last; ++k) {
            const documents::LineSlot& slot = lines.slots[static_cast<size_t>(k)];
            const long article = archives::whole(slot.fattur.line_article);
            float qty = slot.fattur.line_qty.value;
            // A quantity of zero counts as one, both in print and in the total. A negative
            // quantity is skipped by the next test, and so is a line with no article code: 0
            // prints as 1.00, -2 does not appear.
            if (qty == 0) qty = 1;
            if (article <= 0 || qty <= 0) continue;
            // The article is read after the test above, so the record number is at least 1 here.
            archive.get(archives::Artico_slot, article);
            archives::Artico art;
            archives::L_6(archive.buffer(archives::Artico_slot), art);
            // The amount is taken from the worked-out line and not from quantity times price, so
            // the printed price and quantity need not multiply to it.
            const float amount = archives::read_single(slot.amount);
            // VAT is rounded on each line: 20 percent of 12.34 is 2.468, printed as 2.47, with a
            // line total of 14.81. The grand total adds these rounded figures, so it follows the
            // printed column.
            const float vat = framework::ROUND(documents::line_vat_rate(slot) * amount / 100, 2);
            pages.line("|" + framework::format_mask("####", static_cast<int>(article)) + " " +
                       archives::fit(framework::print_text(art.art_description), 40) + "|" +
                       archives::fit(tipfat.doc_type, 2) + " " +
                       framework::format_mask("######", static_cast<int>(archives::whole(intfat.doc_number))) + "|" +
                       framework::DATBAR(intfat.doc_date) + "|" + framework::format_mask("#####.##", qty) + "|" +
                       framework::format_mask("###,###.##", slot.fattur.line_price.value) + "|" +
                       framework::format_mask("###,###.##", amount) + "|" + framework::format_mask("###,###.##", vat) +
                       "|" + framework::format_mask("###,###.##", amount + vat) + "|");
            printed = true;
            qty_total += qty;
            taxable_total += amount;
            vat_total += vat;
        }
    }
    if (!printed) return false;
    // The closing lines stay together, the page they need ended as any other.
    pages.keep_together(2);
    // Cleared after the room is reserved, so that a page ended for the closing lines still gets
    // its foot and the last page does not announce another.
    pages.foot = nullptr;
    // The 66 spaces reach past the article, document and date columns with their bars, placing the
    // total under the quantities. The 12 that follow skip the price column, which has no total.
    pages.finish({std::string(kRule), std::string(66, ' ') + framework::format_mask("#####.##", qty_total) +
                                          std::string(12, ' ') + framework::format_mask("###,###.##", taxable_total) +
                                          " " + framework::format_mask("###,###.##", vat_total) + " " +
                                          framework::format_mask("###,###.##", taxable_total + vat_total)});
    return true;
}

}  // namespace qira::partyprint
