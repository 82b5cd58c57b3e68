// Items 4, 5 and 17: the inventory totals, the inventory print and the
// statistics print, in record order on portrait pages.
#include "archives/record.h"
#include "framework/numbers.h"
#include "framework/report_pages.h"
#include "programs/itemprint/reports.h"

namespace qira::itemprint {

using archives::trim;

namespace {

// Eighteen places, the width of the "Valore" column; the row value and the running total share the
// mask so that their figures line up.
const std::string kValue = "###,###,###,###.##";

// Code 2 picks the second alternative code, and any other number falls to the first. The width of
// 13 is that of the "Cod. Alternat" column in both prints.
std::string chosen_code(const Article& a, int code) {
    return cut(code == 2 ? a.fields.art_alt_code2 : a.fields.art_alt_code, 13);
}

}  // namespace

// Sums in one pass over records 1 to books.articles. The cost, gram and processing sums are
// weighted by stock: 3 pieces at a last cost of 2.50 add 7.50 to at_last_cost.
InventoryTotals inventory_totals(Books& books, const CategoryFilter& category) {
    InventoryTotals t;
    for (long r = 1; r <= books.articles; ++r) {
        const Article a = read_article(books.archive, r);
        if (!category.passes(a)) continue;
        // Set before the stock test, so it holds the last record that passes the category even
        // when that article has no stock.
        t.last_article = r;
        if (a.stock <= 0) continue;
        const float grams = a.fields.art_amount[0].value, processing = a.fields.art_amount[1].value;
        t.at_last_cost += a.last_cost * a.stock;
        t.at_average_cost += a.average_cost * a.stock;
        t.grams += grams * a.stock;
        t.processing += processing * a.stock;
        t.grams_by_processing += processing * grams;
    }
    return t;
}

// Nothing is printed here: the work sits in report.write, which needs a print job to run. The
// lambda keeps its own copies of category and code but only a reference to books, so books must
// outlive the report.
Report inventory_print(Books& books, const CategoryFilter& category, int code) {
    Report report;
    report.write = [&books, category, code](framework::PrintJob& job) {
        const std::string rule = "+-------------+------------------------+------------+-------+------------------+";
        double total = 0;
        // Formats the figure afresh at each call, because total is captured by reference and grows
        // between one page foot and the next.
        auto totals_line = [&] {
            return "TOTALE                                                       " + framework::format_mask(kValue, total);
        };
        framework::ReportPages pages(job, job.lines_per_page, [&](int page) {
            return framework::ReportPages::Lines{
                trim(books.company_name),
                "INVENTARIO ARTICOLI - Cat. Stat: " + trim(category.text) + " - Cod. Alt: " + std::to_string(code) +
                    "                - Pag. " + std::to_string(page),
                rule, "|Cod. Alternat| Descrizione            |Costo Ultimo|Esisten| Valore           |", rule};
        });
        // Every page ends with the total of the rows printed so far.
        pages.foot = [&] { return framework::ReportPages::Lines{rule, totals_line()}; };
        for (long r = 1; r <= books.articles; ++r) {
            const Article a = read_article(books.archive, r);
            if (!category.passes(a) || a.stock <= 0) continue;
            const double value = a.last_cost * a.stock;
            // The stock in whole units: five places hold an oil mill's tens
            // of thousands of kilograms.
            const std::string row = "|" + chosen_code(a, code) + "|" + cut(a.description(), 24) + "|" +
                                    framework::format_mask("#,###,###.##", a.last_cost) + "| " +
                                    framework::format_mask("#####", a.stock) + " |" + framework::format_mask(kValue, value) +
                                    "|";
            // Room for the row is claimed before its value joins the total. If the page has to
            // turn here, its foot must show the sum without this row, which goes on the next page.
            pages.keep_together(1);
            total += value;
            pages.line(row);
        }
        pages.finish({rule, totals_line()});
    };
    return report;
}

// The category is the sole filter, so articles with zero or negative stock are listed too, unlike
// in inventory_print.
Report statistics_print(Books& books, const CategoryFilter& category, int code) {
    Report report;
    report.write = [&books, category, code](framework::PrintJob& job) {
        const std::string rule = "+-------------+------------------------+-------+-------+-------+-------+";
        framework::ReportPages pages(job, job.lines_per_page, [&](int page) {
            return framework::ReportPages::Lines{
                trim(books.company_name),
                "STATISTICHE ARTICOLI - Cat.Stat: " + trim(category.text) + " - Cod. Alt: " + std::to_string(code) +
                    "                - Pag. " + std::to_string(page),
                rule, "|Cod. Alternat| Descrizione            |Giac In|Carico |Scarico|Esisten|", rule};
        });
        // There is no running total to show, so the foot only closes the frame and the rows need
        // no keep_together before them.
        pages.foot = [&] { return framework::ReportPages::Lines{rule}; };
        // Six places and the blank in front of them fill a seven-wide column of the rule.
        const std::string q = "######";
        for (long r = 1; r <= books.articles; ++r) {
            const Article a = read_article(books.archive, r);
            if (!category.passes(a)) continue;
            pages.line("|" + chosen_code(a, code) + "|" + cut(a.description(), 24) + "| " +
                       framework::format_mask(q, a.inventory) + "| " + framework::format_mask(q, a.loaded) + "| " +
                       framework::format_mask(q, a.unloaded) + "| " + framework::format_mask(q, a.stock) + "|");
        }
        pages.finish({rule});
    };
    return report;
}

}  // namespace qira::itemprint
