// Items 3, 8, 9 and 10: sold and bought quantities from the documents (or
// the counter sales), and the quantities sold by the article coefficient.
#include <algorithm>

#include "archives/numtext.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/report_pages.h"
#include "programs/itemprint/reports.h"

namespace qira::itemprint {

using archives::trim;

namespace {

const std::string kAmount = "##,###,###.##";

// Both ends of the period belong to it. A date whose number is 0 or less passes whatever the
// period, so movements without a usable date are still listed.
bool in_range(const std::string& date, float from, float to) {
    const float d = framework::DATNUM(date);
    return d <= 0 || (d >= from && d <= to);
}

const std::string kSoldRule =
    "+---------------------------------------------+--------+---------+--+--------+-------------+-------------+-------------+-------------+";

// Running sums of the printed rows. The profit is not summed: the closing line derives it as
// amount - cost.
struct SoldTotals {
    float qty = 0, amount = 0, with_vat = 0, cost = 0;
};

// Formats one row of the grid that kSoldRule draws, so the cell widths here, in the rule and in
// the headings have to change together. m is the amount without VAT and c the cost; the last cell
// is their difference, so 100 sold at a cost of 60 shows 40.
std::string sold_row(const Article& a, const std::string& date, float q, const std::string& unit, float price, float m,
                     float with_vat, float c) {
    return "|" + pic("####", static_cast<double>(a.number)) + " " + cut(a.description(), 40) + "|" + date_text(date) + "|" +
           framework::format_mask("######.##", q) + "|" + cut(unit, 2) + "|" + framework::format_mask("#,###.##", price) +
           "|" + framework::format_mask(kAmount, m) + "|" + framework::format_mask(kAmount, with_vat) + "|" +
           framework::format_mask(kAmount, c) + "|" + framework::format_mask(kAmount, m - c) + "|";
}

}  // namespace

// Prepares the report and leaves the work to its write function, which reads the documents or the
// counter sales, prints a row for each accepted movement as it is met and adds it to the totals.
// Nothing is read from the archives until write is called.
Report sold_list(Books& books, const SoldAsk& ask) {
    Report report;
    report.options = "11.11.";
    report.pitch = "12";
    // books is held by reference and has to outlive the report; ask is copied, so the caller may
    // drop its own.
    report.write = [&books, ask](framework::PrintJob& job) {
        const float from = framework::DATNUM(ask.from), to = framework::DATNUM(ask.to);
        framework::ReportPages pages(job, job.lines_per_page, [&](int page) {
            return framework::ReportPages::Lines{
                trim(books.company_name),
                "STAMPA VENDUTO ( DAL: " + date_text(ask.from) + " --- AL: " + date_text(ask.to) + " ) - Categoria: " +
                    trim(ask.category.text) + "/" + std::to_string(ask.category.subcategory) +
                    "                   - Pag. " + std::to_string(page),
                kSoldRule,
                "|                                             |  DATA  |         |  |PREZZO  |VENDITA      |VENDITA      |             |             |",
                "| Articolo                                    |Scarico |Quantita'|UM|Unitario|  IVA Esclusa| IVA Compresa|Costo        |Guadagno     |",
                kSoldRule};
        });
        SoldTotals t;
        // A filter of 0 is switched off. The subcategory is tested independently of the category,
        // so it also narrows the list when no category was given.
        auto wanted_article = [&](const Article& a) {
            if (ask.article > 0 && a.number != ask.article) return false;
            if (ask.category.category > 0 && a.category != ask.category.category) return false;
            if (ask.category.subcategory > 0 && a.subcategory != ask.category.subcategory) return false;
            return true;
        };
        if (!ask.counter_sales) {
            for (long n = 1; n <= books.documents; ++n) {
                const StoredDocument d = read_document(books.archive, n);
                if (ask.party > 0 && d.party() != ask.party) continue;
                // The sign carries the direction of the document into quantity, amount, VAT and
                // cost, so a document with sign -1 is subtracted from the totals. Sign 0 means the
                // document does not count for this question.
                const int sign = sale_sign(d, ask.suppliers, ask.delivery_notes);
                if (sign == 0 || !in_range(d.header.doc_date, from, to)) continue;
                // The predicate can judge a line by its article number alone. Category and
                // subcategory stand in the article record, so wanted_article tests them after the
                // article has been read.
                for (const StoredLine& line : read_lines(books.archive, n, true,
                                                         [&](long art) { return ask.article == 0 || art == ask.article; })) {
                    const Article a = read_article(books.archive, line.article);
                    if (!wanted_article(a)) continue;
                    const float q = sign * line.fattur.line_qty.value;
                    const float p = line.fattur.line_price.value;
                    // The sign is applied to the finished line amount and not to the price, so the
                    // unit price column stays as entered on a subtracted document.
                    const float m = sign * line_amount(line, d.doc_type());
                    // The rate is stored in two parts, whole percent and hundredths: 10 with
                    // decimals 50 gives 10.5.
                    const float rate = archives::read_single(line.fattur.line_vat_code) +
                                       line.fattur.line_vat_decimals.value / 100.0f;
                    // VAT is rounded for each line before it is added, so the total is the sum of
                    // the printed figures: rate 10 on 25.50 gives 2.55 and a row total of 28.05.
                    const float v = framework::ROUND(rate * m / 100, 2);
                    // The cost uses the last cost now held in the article record, not a cost from
                    // the time of the sale. q already has the sign, so a subtracted line also
                    // takes its cost back.
                    const float c = framework::ROUND(static_cast<float>(a.last_cost) * q, 2);
                    pages.line(sold_row(a, d.header.doc_date, q, line.fattur.line_unit, p, m, m + v, c));
                    t.qty += q, t.amount += m, t.with_vat += m + v, t.cost += c;
                }
            }
        } else {
            archives::Movban sale;
            // Counter sales carry one article per record and no sign. The party, supplier and
            // delivery note choices have no effect in this branch.
            for (long m = 1; m <= books.counter_sales; ++m) {
                books.archive.get(archives::Movban_slot, m);
                archives::L_15(books.archive.buffer(archives::Movban_slot), sale);
                const long art = archives::whole(sale.sale_article.value);
                if (art <= 0) continue;
                const Article a = read_article(books.archive, art);
                // The date is tested along with the article, after the article has been read; both
                // have to pass before anything is added to the totals.
                if (!wanted_article(a) || !in_range(sale.sale_date, from, to)) continue;
                const float q = sale.sale_quantity.value;
                const float gross = archives::read_single(sale.sale_amount);
                // Counter amounts include VAT, so the net is worked back from the gross with the
                // article's rate: 110 at 10 percent is 110 / 1.1 = 100. Document lines go the
                // other way, from net to gross.
                const float n = framework::ROUND(gross / ((100 + a.fields.art_vat_rate.value) / 100), 2);
                const float unit = q == 0 ? 0 : n / q;  // a movement without quantity has no unit price
                const float c = framework::ROUND(static_cast<float>(a.last_cost) * q, 2);
                pages.line(sold_row(a, sale.sale_date, q, a.fields.art_unit, unit, n, gross, c));
                t.qty += q, t.amount += n, t.with_vat += gross, t.cost += c;
            }
        }
        // The blanks put the totals under their columns. 56 covers the article cell, the date and
        // their bars (1 + 4 + 1 + 40 + 1 + 8 + 1); 13 covers the unit, the unit price and the bars
        // around them (1 + 2 + 1 + 8 + 1).
        pages.finish({kSoldRule,
                      std::string(56, ' ') + framework::format_mask("######.##", t.qty) + std::string(13, ' ') +
                          framework::format_mask(kAmount, t.amount) + " " + framework::format_mask(kAmount, t.with_vat) +
                          " " + framework::format_mask(kAmount, t.cost) + " " +
                          framework::format_mask(kAmount, t.amount - t.cost),
                      "Ultima Pagina."});
    };
    return report;
}

namespace {

// What the coefficient prints count: every invoice line (credit notes
// subtracted), as the sales rule without delivery notes counts them.
template <typename Visit>
void visit_invoiced(Books& books, float from, float to, Visit visit) {
    // Walks the documents in record order and hands each line to visit with its document and sign;
    // the callback has to apply the sign itself. Type "SC" is refused by name, whatever sign it
    // would get.
    for (long n = 1; n <= books.documents; ++n) {
        const StoredDocument d = read_document(books.archive, n);
        const int sign = sale_sign(d, false, false);
        if (sign == 0 || d.doc_type() == "SC" || !in_range(d.header.doc_date, from, to)) continue;
        for (const StoredLine& line : read_lines(books.archive, n, false)) visit(d, line, sign);
    }
}

}  // namespace

// Prints one of three lists from the same walk over the invoiced lines. by_category draws a grid
// with a column for each category and returns early; the other two share one layout, with a date
// column when each row is printed and without it when rows are summed by article. Paper and type
// are settled here, before write runs, because they depend on the number of categories.
Report coefficient_list(Books& books, CoefficientList kind, const std::string& from_date, const std::string& to_date) {
    Report report;
    if (kind == CoefficientList::by_category) {
        // The grid is never wrapped: compressed type past a portrait page's
        // 80 columns, landscape past the 136 of compressed portrait.
        const size_t width = 24 + 10 * static_cast<size_t>(std::max(0L, books.categories));
        report.width = width + 2;
        if (width > 80) report.pitch = "17";
        if (width > 136) report.options = "11.11.";
    }
    // compressed is worked out when the function object is made. The report itself is not
    // captured, since it is a local that is returned.
    report.write = [&books, kind, from_date, to_date, compressed = report.pitch == "17"](framework::PrintJob& job) {
        const float from = framework::DATNUM(from_date), to = framework::DATNUM(to_date);
        // Read once into memory and indexed by record number, because the document lines refer to
        // articles in no fixed order.
        std::vector<Article> articles = read_articles(books);
        // A line may name an article outside the archive. It then gets an empty Article instead of
        // an access past the vector; the object is static so that the returned reference stays
        // valid.
        auto article = [&](long n) -> const Article& {
            static const Article none;
            return n >= 1 && n < static_cast<long>(articles.size()) ? articles[static_cast<size_t>(n)] : none;
        };
        const std::string period = "( DAL: " + date_text(from_date) + " --- AL: " + date_text(to_date) + " ) - Pag. ";

        if (kind == CoefficientList::by_category) {
            // Rule and heading grow by ten characters for each category, nine for the cell and one
            // for its bar, the same step as the "######.##" cells of the rows.
            std::string rule = "+----------+----+-------+", head = "|   DATA   |Tipo|N.  Doc|";
            archives::Categ c;
            for (long k = 1; k <= books.categories; ++k) {
                books.archive.get(archives::Categ_slot, k);
                archives::L_16(books.archive.buffer(archives::Categ_slot), c);
                rule += "---------+";
                head += cut(c.categ_description, 9) + "|";
            }
            // Declared before pages because the heading function clears it at each new page.
            std::string previous;
            framework::ReportPages pages(job, job.lines_per_page, [&](int page) {
                previous.clear();  // a page's first document gets its separator
                framework::ReportPages::Lines h;
                if (compressed) h.push_back(compressed_type());
                for (const std::string& l : {trim(books.company_name), "STAMPA VENDUTO X CATEGORIA " + period + std::to_string(page), rule, head})
                    h.push_back(l);
                return h;
            });
            pages.foot = [&] { return framework::ReportPages::Lines{rule}; };
            visit_invoiced(books, from, to, [&](const StoredDocument& d, const StoredLine& line, int sign) {
                const Article& a = article(line.article);
                // Quantity times coefficient, with the sign: 12 pieces at 0.75 on a subtracted
                // document count as -9.
                const float l = sign * a.sold_coefficient() * line.fattur.line_qty.value;
                std::string row = "| " + date_text(d.header.doc_date) + " | " + d.doc_type() + " | " +
                                  pic("#####", archives::read_number(d.header.doc_number)) + " |";
                // The figure goes into the column of the article's category; the other columns get
                // nine blanks so that the bars stay in line.
                for (long k = 1; k <= books.categories; ++k)
                    row += (a.category == k ? framework::format_mask("######.##", l) : std::string(9, ' ')) + "|";
                const std::string number = d.header.doc_number;
                if (number != previous || pages.page() == 0) {
                    // Room is asked for the separator and the first row together, so a separator
                    // is not stranded at the foot of a page. If this turns the page, the heading
                    // clears previous, which is why previous is set afterwards.
                    pages.keep_together(2);
                    pages.line(rule);
                    previous = number;
                }
                pages.line(row);
            });
            pages.finish({rule});
            return;
        }

        // One sum per article, indexed by record number like articles. Both vectors are filled for
        // either kind of list, but only the list by article prints from them.
        std::vector<float> qty(articles.size()), litres(articles.size());
        float total_q = 0, total_l = 0;
        const bool by_article = kind == CoefficientList::by_article;
        const std::string rule = by_article ? "+-----------------------------------+-----------+-------------+"
                                            : "+-----------------------------------+----------+-----------+-------------+";
        const std::string head = by_article ? "| Articolo                          | Quantita' |* Coefficente|"
                                            : "| Articolo                          |   DATA   | Quantita' |* Coefficente|";
        // Characters before the quantity cell: 1 + 4 + 1 + 30 + 2 = 38, and another 8 + 3 = 11 for
        // the date and its bar.
        const size_t pad = by_article ? 38 : 49;
        // Reads the sums at the moment it is called, so the same function serves the foot of each
        // page and the end of the list.
        auto totals = [&] {
            return std::string(pad, ' ') + framework::format_mask("######.##", total_q) + "    " +
                   framework::format_mask("######.###", total_l);
        };
        framework::ReportPages pages(job, job.lines_per_page, [&](int page) {
            return framework::ReportPages::Lines{trim(books.company_name), "STAMPA VENDUTO " + period + std::to_string(page),
                                                 rule, head, rule};
        });
        // Every page ends with the totals of the rows so far.
        pages.foot = [&] { return framework::ReportPages::Lines{rule, totals()}; };
        // The rows of this layout go through here, so that the totals match what has been printed.
        auto row = [&](const std::string& text, float q, float l) {
            pages.keep_together(1);
            // Added after keep_together and before the line. If that call ends the page, its foot
            // shows the totals without this row, which belongs to the next page.
            total_q += q, total_l += l;
            pages.line(text);
        };
        auto dated_row = [&](const Article& a, const std::string& date, float q, float l) {
            row("|" + pic("####", static_cast<double>(a.number)) + " " + cut(a.description(), 30) + "| " + date_text(date) +
                    " | " + framework::format_mask("######.##", q) + " |  " + framework::format_mask("######.###", l) + " |",
                q, l);
        };
        // The dated list prints each line as it is met; the list by article just gathers here and
        // prints after the walk.
        visit_invoiced(books, from, to, [&](const StoredDocument& d, const StoredLine& line, int sign) {
            const Article& a = article(line.article);
            const float q = sign * line.fattur.line_qty.value;
            const float l = a.sold_coefficient() * q;
            if (line.article < static_cast<long>(qty.size())) {
                qty[static_cast<size_t>(line.article)] += q;
                litres[static_cast<size_t>(line.article)] += l;
            }
            if (!by_article) dated_row(a, d.header.doc_date, q, l);
        });
        // Counter sales join the dated list only. They follow the documents, so the list is not in
        // date order across the two sources.
        if (!by_article) {
            archives::Movban sale;
            for (long m = 1; m <= books.counter_sales; ++m) {
                books.archive.get(archives::Movban_slot, m);
                archives::L_15(books.archive.buffer(archives::Movban_slot), sale);
                const long art = archives::whole(sale.sale_article.value);
                if (art <= 0 || !in_range(sale.sale_date, from, to)) continue;
                const Article& a = article(art);
                const float q = sale.sale_quantity.value;
                dated_row(a, sale.sale_date, q, a.sold_coefficient() * q);
            }
        } else {
            for (long r = 1; r <= books.articles; ++r) {
                const float q = qty[static_cast<size_t>(r)];
                // Skips articles without sales and those whose credits equal or exceed them, such
                // as 5 sold and 5 credited. Skipped rows do not reach row(), so they stay out of
                // the totals too.
                if (q <= 0) continue;
                const float l = litres[static_cast<size_t>(r)];
                row("|" + pic("####", static_cast<double>(r)) + " " + cut(articles[static_cast<size_t>(r)].description(), 30) +
                        "| " + framework::format_mask("######.##", q) + " |  " + framework::format_mask("######.###", l) + " |",
                    q, l);
            }
        }
        // The totals close the list also after a page that ended exactly.
        pages.finish({rule, totals()});
    };
    return report;
}

}  // namespace qira::itemprint
