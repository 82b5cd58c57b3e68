// Items 4, 5 and 17: the inventory totals, the inventory print and the
// statistics print, in record order on portrait pages of 60 rows.
#include "archives/record.h"
#include "framework/numbers.h"
#include "programs/itemprint/reports.h"

namespace qira::itemprint {

using archives::trim;

namespace {

constexpr int kPageRows = 60;
const std::string kValue = "###,###,###,###.##";

std::string chosen_code(const Article& a, int code) {
    return cut(code == 2 ? a.fields.art_alt_code2 : a.fields.art_alt_code, 13);
}

}  // namespace

InventoryTotals inventory_totals(Books& books, const CategoryFilter& category) {
    InventoryTotals t;
    for (long r = 1; r <= books.articles; ++r) {
        const Article a = read_article(books.archive, r);
        if (!category.passes(a)) continue;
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

Printout inventory_print(Books& books, const CategoryFilter& category, int code) {
    Printout out;
    const std::string rule = "+-------------+------------------------+------------+-------+------------------+";
    double total = 0;
    int page = 0, counter = 0;
    auto totals_line = [&] {
        out.add(rule);
        out.add("TOTALE                                                       " + framework::format_mask(kValue, total));
        out.form_feed();
    };
    for (long r = 1; r <= books.articles; ++r) {
        const Article a = read_article(books.archive, r);
        if (!category.passes(a) || a.stock <= 0) continue;
        const double value = a.last_cost * a.stock;
        total += value;
        if (counter == 0) {
            ++page;
            out.add(page_start());
            out.add(trim(books.company_name));
            out.add("INVENTARIO ARTICOLI - Cat. Stat: " + trim(category.text) + " - Cod. Alt: " + std::to_string(code) +
                    "                - Pag. " + std::to_string(page));
            out.add(rule);
            out.add("|Cod. Alternat| Descrizione            |Costo Ultimo|Esisten| Valore           |");
            out.add(rule);
            counter = 5;
        }
        // The stock as it is valued, with its decimals.
        out.add("|" + chosen_code(a, code) + "|" + cut(a.description(), 24) + "|" +
                framework::format_mask("#,###,###.##", a.last_cost) + "|" + framework::format_mask("####.##", a.stock) +
                "|" + framework::format_mask(kValue, value) + "|");
        if (++counter > kPageRows) {
            totals_line();
            counter = 0;
        }
    }
    if (counter > 0 || page == 0) totals_line();
    return out;
}

Printout statistics_print(Books& books, const CategoryFilter& category, int code) {
    Printout out;
    const std::string rule = "+-------------+------------------------+-------+-------+-------+-------+";
    int page = 0, counter = 0;
    for (long r = 1; r <= books.articles; ++r) {
        const Article a = read_article(books.archive, r);
        if (!category.passes(a)) continue;
        if (counter == 0) {
            ++page;
            out.add(page_start());
            out.add(trim(books.company_name));
            out.add("STATISTICHE ARTICOLI - Cat.Stat: " + trim(category.text) + " - Cod. Alt: " + std::to_string(code) +
                    "                - Pag. " + std::to_string(page));
            out.add(rule);
            out.add("|Cod. Alternat| Descrizione            |Giac In|Carico |Scarico|Esisten|");
            out.add(rule);
            counter = 5;
        }
        const std::string q = "######";
        out.add("|" + chosen_code(a, code) + "|" + cut(a.description(), 24) + "| " + framework::format_mask(q, a.inventory) +
                "| " + framework::format_mask(q, a.loaded) + "| " + framework::format_mask(q, a.unloaded) + "| " +
                framework::format_mask(q, a.stock) + "|");
        if (++counter > kPageRows) {
            out.add(rule);
            out.form_feed();
            counter = 0;
        }
    }
    if (counter > 0 || page == 0) {
        out.add(rule);
        out.form_feed();
    }
    return out;
}

}  // namespace qira::itemprint
