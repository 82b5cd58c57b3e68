// Items 1 and 2: the stock list and the price list, in compressed type on
// portrait pages.
#include <algorithm>

#include "archives/numtext.h"
#include "framework/numbers.h"
#include "framework/report_pages.h"
#include "programs/itemprint/reports.h"

namespace qira::itemprint {

using archives::trim;
using archives::upper_case;

namespace {

const std::string kQty = "#######.##";

// A page number as the reports print it: the number, no sign.
std::string page_number(int page) { return std::to_string(page); }

std::string litres_text(float litres) { return archives::number_text_blank(litres); }

}  // namespace

// The typed letters count as a code only when that is allowed, no category number was chosen and
// the text is not blank.
bool CategoryFilter::by_code() const { return letters_as_code && category == 0 && !trim(text).empty(); }

// A category number takes precedence over a code, and the subcategory is looked at only beneath a
// category. Category 3 with subcategory 0 accepts the whole of category 3; with neither category
// nor code, each article passes.
bool CategoryFilter::passes(const Article& a) const {
    if (category > 0) {
        if (a.category != category) return false;
        if (subcategory > 0 && a.subcategory != subcategory) return false;
        return true;
    }
    // Compared without regard to case or outer blanks, so "ab " matches "AB".
    if (by_code()) return upper_case(trim(a.fields.art_field_170)) == upper_case(trim(text));
    return true;
}

// Returns a report whose write function reads the articles when it prints, puts their record
// numbers in order and then filters and prints row by row. books is captured by reference and must
// outlive the report.
Report stock_list(Books& books, const StockListAsk& ask) {
    Report report;
    report.write = [&books, ask](framework::PrintJob& job) {
        job.line(compressed_type());
        job.line();
        const std::vector<Article> articles = read_articles(books);
        // Record numbers rather than articles are ordered; they serve both as the index into
        // articles and as the printed code.
        std::vector<long> order;
        if (ask.by_alt_code2) {
            order = order_by_alt_code2(articles);
        } else {
            for (long r = 1; r <= books.articles; ++r) order.push_back(r);
        }
        // The extra figure after the row appears only when the articles were chosen by category
        // code, and not in the list by alternative code 2.
        const bool litres = !ask.by_alt_code2 && ask.category.by_code();
        const std::string rule =
            ask.by_alt_code2
                ? "+-------+---------------+---------------------------------------+------------+------------+------------+------------+"
                : "+-------+-------------------------------------------------------+------------+------------+------------+------------+";
        const std::string heading =
            ask.by_alt_code2
                ? "|Codice | Alternativo 2 | ARTICOLO                              | INVENTARIO | CARICO     | SCARICO    | ESISTENZA  |"
                : "|Codice | ARTICOLO                                              | INVENTARIO | CARICO     | SCARICO    | ESISTENZA  |";
        // Built anew for each page because of the page number; the supplier line is there only
        // when a supplier was asked for.
        framework::ReportPages pages(job, job.lines_per_page, [&](int page) {
            framework::ReportPages::Lines h{trim(books.company_name) + " - STAMPA GIACENZE ARTICOLI ALLA DATA: " +
                                            date_text(books.work_date) + " * Pag. " + page_number(page)};
            if (ask.supplier > 0)
                h.push_back("Fornitore: " + pic("####", static_cast<double>(ask.supplier)) + "  " + cut(ask.supplier_name, 40));
            for (const std::string& l : {rule, heading, rule}) h.push_back(l);
            return h;
        });
        pages.foot = [&] { return framework::ReportPages::Lines{rule, "<continua...>"}; };
        float litres_total = 0;
        bool any = false;
        for (long r : order) {
            const Article& a = articles[static_cast<size_t>(r)];
            // '<' keeps stock below 0 and '=' keeps stock of 0 or below; another value keeps all.
            // An article at exactly 0 is therefore dropped by the first and printed by the second.
            if (ask.condition == '<' && a.stock >= 0) continue;
            if (ask.condition == '=' && a.stock > 0) continue;
            // The list by alternative code 2 has no category-code test.
            if (!(ask.by_alt_code2 && ask.category.by_code()) && !ask.category.passes(a)) continue;
            // An article can have several suppliers; it is listed if the one asked for is among
            // them.
            if (ask.supplier > 0 && std::find(a.suppliers.begin(), a.suppliers.end(), ask.supplier) == a.suppliers.end())
                continue;
            std::string row = "| " + pic("####", static_cast<double>(r)) + "  |";
            if (ask.by_alt_code2) row += cut(a.fields.art_alt_code2, 15) + "|" + cut(a.description(), 39) + "| ";
            else row += cut(a.description(), 55) + "| ";
            row += framework::format_mask(kQty, a.inventory) + " | " + framework::format_mask(kQty, a.loaded) + " | " +
                   framework::format_mask(kQty, a.unloaded) + " | " + framework::format_mask(kQty, a.stock) + " |";
            // Printed to the right of the closing bar, outside the grid: coefficient 1.5 and stock
            // 10 give 15. A negative stock lowers the total, and an article without a coefficient
            // adds nothing.
            if (litres && a.coefficient > 0) {
                const float l = a.coefficient * a.stock;
                row += litres_text(l);
                litres_total += l;
            }
            pages.line(row);
            any = true;
        }
        // The total follows the rule directly, so it stands in the same place as the figures
        // beside the rows. A list without rows gets no closing lines.
        if (any) pages.finish({litres ? rule + litres_text(litres_total) : rule, "<fine stampa>", normal_type()});
    };
    return report;
}

// Puts the heading together from the optional columns, then prints the articles in order of
// description. Headings and row cells are built in separate places and have to agree in order and
// width: final price, then alternative code, then purchase price.
Report price_list(Books& books, const PriceListAsk& ask) {
    Report report;
    report.write = [&books, ask](framework::PrintJob& job) {
        const std::vector<Article> articles = read_articles(books);
        const std::vector<long> order = order_by_description(articles);
        std::string e1, e2, e3, e4;
        // Adds one column to the four heading lines at once: upper rule, two lines of text and
        // lower rule. The four pieces of a call must be equally long or the grid shifts.
        auto extend = [&](const char* a, const char* b, const char* c, const char* d) {
            e1 += a, e2 += b, e3 += c, e4 += d;
        };
        if (ask.final_price) extend("---+--------------+", "Al.| PREZZO       |", "IVA| IVA COMPRESA |", "---+--------------+");
        if (ask.code == 1)
            extend("--------------------+", " CODICE             |", "        ALTERNATIVO |", "--------------------+");
        if (ask.code == 2) extend("---------------+", " CODICE        |", " ALTERNATIVO 2 |", "---------------+");
        // A package row has no purchase-price cell, so neither has its heading.
        if (ask.purchase_price && !ask.per_package)
            extend("--------------+", "PREZZ ACQUISTO|", " IVA COMPRESA |", "--------------+");
        // "ESCLUSA " has a trailing blank to match the eight characters of "COMPRESA".
        const std::string v = ask.with_vat ? "COMPRESA" : "ESCLUSA ";
        const std::string first_rule =
            ask.per_package ? "+------+---------------------------------------------+---------+--------------+"
                            : "+------+----------------------------------------------------+--+--------------+";
        // Taken after the last extend call, so that it spans the optional columns; it also serves
        // as the rule under the headings and at the foot of each page.
        const std::string closing_rule = first_rule + e4;
        std::vector<std::string> columns;
        if (ask.per_package) {
            columns = {first_rule + e1, "|Codice| ARTICOLO                                    |UM  Confe| PREZZO       |" + e2,
                       "|      |                                             |    zione| IVA " + v + " |" + e3, closing_rule};
        } else {
            columns = {first_rule + e1, "|Codice| ARTICOLO                                           |UM| PREZZO       |" + e2,
                       "|      |                                                    |  | IVA " + v + " |" + e3, closing_rule};
        }
        std::string category_line;
        if (ask.category > 0) {
            books.archive.get(archives::Categ_slot, ask.category);
            archives::Categ c;
            archives::L_16(books.archive.buffer(archives::Categ_slot), c);
            // Subcategories count from 1 and the entries from 0, so 3 reads entry 2. A number
            // outside 1 to 20, 0 included, prints an empty name.
            const std::string sub = ask.subcategory >= 1 && ask.subcategory <= 20
                                        ? trim(c.categ_entry[static_cast<size_t>(ask.subcategory - 1)])
                                        : std::string();
            category_line = "CATEGORIA: " + std::to_string(ask.category) + "-" + trim(c.categ_description) +
                            " / Sottocategoria: " + std::to_string(ask.subcategory) + "-" + sub;
        }
        const std::string mask = books.price_mask();
        job.line(compressed_type());
        job.line();
        framework::ReportPages pages(job, job.lines_per_page, [&](int page) {
            framework::ReportPages::Lines h{trim(books.company_name),
                                            "STAMPA LISTINO " + std::to_string(ask.list) + " ARTICOLI ALLA DATA: " +
                                                date_text(books.work_date) + "  -  Pag. " + page_number(page)};
            if (ask.category > 0) h.push_back(category_line);
            // The byte goes on the last line so far, the category line if there is one and
            // otherwise the title; it has to be added before the column headings follow.
            if (!ask.final_price && ask.list == 0) h.back() += '\x12';
            h.insert(h.end(), columns.begin(), columns.end());
            return h;
        });
        pages.foot = [&] { return framework::ReportPages::Lines{closing_rule, "<continua...>"}; };
        bool any = false;
        for (long r : order) {
            const Article& a = articles[static_cast<size_t>(r)];
            if (ask.category > 0 && a.category != ask.category) continue;
            if (ask.subcategory > 0 && a.subcategory != ask.subcategory) continue;
            // The net price, and the price the list prints.
            const double net = ask.list == 0 ? a.last_cost : a.prices[static_cast<size_t>(ask.list - 1)];
            // VAT is rounded to two decimals before it is added, while final_of below leaves the
            // rounding to the print mask. At 10 percent, 1.234 gives 1.234 + 0.12 = 1.354 here and
            // 1.3574 there, which shows when prices have four decimals.
            const auto with_vat_of = [&](double p) { return p + framework::ROUND_DOUBLE(a.vat_rate * p / 100.0, 2); };
            // The final price from the net price: its VAT added once, whether or
            // not the price column already holds it.
            const auto final_of = [&](double p) { return p + a.vat_rate * p / 100.0; };
            const double shown = ask.with_vat ? with_vat_of(net) : net;
            const std::string vat_text = archives::fit(a.fields.art_vat_rate.text, 3);
            std::string row = "| " + pic("####", static_cast<double>(r)) + " |";
            // The cell keeps its width with or without the date: 43 + 1 + 8 = 52 in the plain list
            // and 36 + 1 + 8 = 45 in the package list.
            auto description = [&](size_t plain, size_t with_date) {
                if (ask.change_date)
                    return cut(a.description(), with_date) + " " + date_text(a.fields.art_price_update_date) + "|";
                return cut(a.description(), plain) + "|";
            };
            if (ask.per_package) {
                // An article without a package size counts as a package of one, so its price is
                // printed instead of 0. With 12 pieces, a price of 2.50 prints as 30.00.
                const float pieces = a.pieces == 0 ? 1.0f : a.pieces;
                row += description(45, 36) + cut(a.fields.art_unit, 2) + pic("###,###", pieces) + "|" +
                       framework::format_mask(mask, shown * pieces) + " |";
                // The unformatted price is multiplied, not the printed one, so the mask rounds
                // once, on the price of the whole package.
                if (ask.final_price) row += vat_text + "|" + framework::format_mask(mask, final_of(net) * pieces) + " |";
                if (ask.code == 1) row += cut(a.fields.art_alt_code, 20) + "|";
                if (ask.code == 2) row += cut(a.fields.art_alt_code2, 15) + "|";
            } else {
                row += description(52, 43) + cut(a.fields.art_unit, 2) + "|" + framework::format_mask(mask, shown) + " |";
                if (ask.final_price) row += vat_text + "|" + framework::format_mask(mask, final_of(net)) + " |";
                if (ask.code == 1) row += cut(a.fields.art_alt_code, 20) + "|";
                if (ask.code == 2) row += cut(a.fields.art_alt_code2, 15) + "|";
                // The last cost with its VAT, whichever list is printed and whether or not the
                // price column includes VAT.
                if (ask.purchase_price)
                    row += framework::format_mask(mask, a.last_cost + a.vat_rate * a.last_cost / 100.0) + " |";
            }
            pages.line(row);
            any = true;
        }
        // With no article listed, finish and its closing lines are left out.
        if (any) pages.finish({closing_rule, "<fine stampa>", normal_type()});
    };
    return report;
}

}  // namespace qira::itemprint
