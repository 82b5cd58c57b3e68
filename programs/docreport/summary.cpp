/*
 * Prints the document summary and adds up the in/out card, both by walking the document records
 * from 1 to a given count. For a document, r36000 comes first and gives the headers that the
 * filters look at, then r37000 runs for the kept ones, and the amounts in `totals` are read after
 * it. One DocumentRead is reused through the whole loop, so whatever must outlast a turn is copied
 * into sums or finished row text. The summary collects its rows before printing them, because the
 * order by alternative code needs the whole set.
 */
#include "programs/docreport/summary.h"

#include <algorithm>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/report_pages.h"

namespace qira::docreport {

using archives::trim;
using documents::PartyArchive;

namespace {

// Gives exactly `width` bytes: longer text loses its end and shorter text is filled with blanks,
// so cut("A", 5) is "A" and four blanks. The table's columns line up because of this.
std::string cut(std::string_view text, size_t width) {
    std::string s(text.substr(0, std::min(width, text.size())));
    s.resize(width, ' ');
    return s;
}

// The dashes must match the cell widths built in summary_row: 10, 8, 4, 43, 10, 10 and 11. The
// party cell, for instance, is 4 + 1 + 27 + 1 + 10 = 43.
const std::string kRuler =
    "+----------+--------+----+-------------------------------------------+----------+----------+-----------+";
const std::string kHeads =
    "|NDoc      |Data Doc|TD  |Cliente / Fornitore                        |Imponibile|   IVA    |Tot. Docum.|";

// The extra 14 dashes cover the quantity cell, three blanks and an 11-character mask.
std::string ruler(bool quantities) { return quantities ? kRuler + "--------------+" : kRuler; }

// Type DD is split in two by its ddt_kind: "B" goes to kind B, anything else to kind D. Credit
// notes (NC) have no letter of their own and come through with T, while a letter outside the list
// keeps nothing.
bool kind_kept(char kind, const DocumentRead& doc) {
    const std::string type = doc.type();
    const bool voucher = doc.intfat.ddt_kind == "B";
    switch (kind) {
        case 'T': return true;
        case 'F': return type == "FT" || type == "FD";
        case 'D': return type == "DD" && !voucher;
        case 'B': return type == "DD" && voucher;
        case 'C': return type == "CO";
        case 'P': return type == "PR";
    }
    return false;
}

}  // namespace

bool kept_by_selection(const Selection& s, const DocumentRead& doc) {
    // Also keeps documents without a party away from the zone test below, which dereferences
    // doc.party.
    if (doc.party_code < 1) return false;
    // The side of the documents: the archive their type takes its party
    // from (suppliers for CA, AU, FR, CD, RD ...).
    const PartyArchive side = s.side == 'F' ? PartyArchive::suppliers : PartyArchive::customers;
    if (doc.side != side) return false;
    // The consignee is stored as text, so it is turned into a number before it is compared.
    if (s.destination > 0 && archives::whole(doc.datfat.doc_consignee.value) != s.destination) return false;
    if (s.payment > 0 && doc.payment_code != s.payment) return false;
    if (!s.range.holds(doc.date_number)) return false;
    if (!trim(s.zone).empty() && trim(doc.party->party_zone) != trim(s.zone)) return false;
    if (!kind_kept(s.kind, doc)) return false;
    // The stored suffix is trimmed here but the selection's is not: a caller passing "A " would
    // match nothing.
    if (!s.suffix.empty() && trim(doc.tipfat.number_suffix) != s.suffix) return false;
    if (s.party > 0 && doc.party_code != s.party) return false;
    return true;
}

// Lines with a blank article are text lines and add nothing. The sum carries no sign for the
// document's type.
double article_quantity(const DocumentRead& doc) {
    double sum = 0;
    for (int k = 0; k < doc.lines.last; ++k) {
        const auto& line = doc.lines.slots[static_cast<size_t>(k)].fattur;
        if (!trim(line.line_article).empty()) sum += line.line_qty.value;
    }
    return sum;
}

std::string summary_row(const DocumentRead& doc, bool quantities, double quantity) {
    const std::string bar = "|";
    // The number takes 4 places, a blank and 5 for the suffix, so 121/A prints as " 121 A    ".
    std::string row = bar + framework::format_mask("####", static_cast<float>(num(doc.number_text))) + " " +
                      cut(doc.tipfat.number_suffix, 5);
    row += bar + framework::DATBAR(doc.intfat.doc_date);
    row += bar + cut(doc.tipfat.doc_type, 2) + " " + cut(doc.intfat.ddt_kind, 1);
    row += bar + framework::format_mask("####", static_cast<int>(doc.party_code)) + " " +
           cut(doc.party->party_name, 27) + " " + cut(doc.party->party_alt_code, 10);
    row += bar + framework::format_mask("###,###.##", doc.totals.taxable);
    row += bar + framework::format_mask("###,###.##", doc.totals.vat);
    row += bar + framework::format_mask("####,###.##", document_total(doc.totals));
    row += bar;
    // The paid status stands after the closing bar, outside the ruled table.
    if (quantities) row += "   " + framework::format_mask("########.##", quantity) + bar + cut(doc.tipfat.paid_status, 1);
    return row;
}

// The job must already be open, and closing it is left to the caller. The result holds the same
// grand totals as the last printed lines.
SummaryResult print_summary(archives::Archive& archive, PartyFiles& parties, long count, const Selection& s,
                            const SummaryHeading& heading, framework::PrintJob& job, int lines_per_page) {
    std::string title = "Resoconto Documenti- dal: " + framework::DATBAR(s.from_text) +
                        " al: " + framework::DATBAR(s.to_text) + " (Zona " + cut(s.zone, 5) + ")";
    if (s.destination > 0)
        title += " -Destinatario " + framework::format_mask("####", static_cast<int>(s.destination)) + " " +
                 trim(s.destination_name);
    const std::string rule = ruler(s.quantities);
    const std::string heads = s.quantities ? kHeads + " Kg.          |" : kHeads;
    // The lambdas refer to title, rule and heads by reference, so these must stay alive until
    // pages.finish has run. A heading takes nine lines, which leaves that many fewer for rows on a
    // page.
    framework::ReportPages pages(job, lines_per_page, [&](int) {
        return framework::ReportPages::Lines{"\x1B&a1R\x1B&a0C" + heading.company_name, heading.address1,
                                             heading.address2, "Tel." + heading.phone, "", title, rule, heads,
                                             rule};
    });
    pages.foot = [&] { return framework::ReportPages::Lines{rule}; };

    struct Row {
        std::string alt_code;
        long n;
        std::string text;
    };
    std::vector<Row> rows;
    SummaryResult result;
    DocumentRead doc;
    for (long n = 1; n <= count; ++n) {
        if (!r36000(archive, parties, n, doc)) continue;
        if (!kept_by_selection(s, doc)) continue;
        r37000(archive, doc);
        const double quantity = article_quantity(doc);
        // The sign applies to the three money sums alone. A credit note's own row shows its
        // amounts as positive, and its quantity is added like the others.
        const double sign = doc.type() == "NC" ? -1 : 1;
        result.taxable += sign * doc.totals.taxable;
        result.vat += sign * doc.totals.vat;
        result.total += sign * document_total(doc.totals);
        result.quantity += quantity;
        ++result.rows;
        rows.push_back({s.by_alt_code ? doc.party->party_alt_code : std::string(), n,
                        summary_row(doc, s.quantities, quantity)});
    }
    // The stable sort leaves documents with the same code in record order.
    if (s.by_alt_code)
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.alt_code < b.alt_code; });
    for (const Row& row : rows) pages.line(row.text);
    // The label's 69 places plus the 11 of the wider mask end at column 80, where the rows'
    // taxable cell ends too (70 + 10). The amounts therefore stand under their columns.
    std::string totals = cut(" TOTALI...........", 69) + framework::format_mask("####,###.##", result.taxable) + " " +
                         framework::format_mask("###,###.##", result.vat) + " " +
                         framework::format_mask("####,###.##", result.total);
    if (s.quantities) totals += " " + framework::format_mask("#######,###.##", result.quantity);
    pages.finish({rule, totals, rule});
    job.line();
    return result;
}

// A type belongs to one side or to neither; credit notes, for example, count nowhere. The amounts
// are read after the type and date tests, so the rest skip r37000.
InOut in_out_totals(archives::Archive& archive, PartyFiles& parties, long count, const DateRange& range) {
    InOut totals;
    DocumentRead doc;
    for (long n = 1; n <= count; ++n) {
        if (!r36000(archive, parties, n, doc)) continue;
        const std::string type = doc.type();
        const bool in = type == "FT" || type == "DD", out = type == "CA" || type == "AU";
        if ((!in && !out) || !range.holds(doc.date_number)) continue;
        r37000(archive, doc);
        (in ? totals.in_count : totals.out_count) += 1;
        (in ? totals.in_total : totals.out_total) += document_total(doc.totals);
    }
    return totals;
}

}  // namespace qira::docreport
