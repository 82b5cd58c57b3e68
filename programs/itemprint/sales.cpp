// Items 3, 8, 9 and 10: sold and bought quantities from the documents (or
// the counter sales), and the quantities sold by the article coefficient.
#include <algorithm>

#include "archives/numtext.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "programs/itemprint/reports.h"

namespace qira::itemprint {

using archives::trim;

namespace {

// Landscape A4 at 6 lines an inch holds 48 rows: 45 with the margins.
constexpr int kLandscapeRows = 45;
constexpr int kPortraitRows = 60;
const std::string kAmount = "##,###,###.##";

bool in_range(const std::string& date, float from, float to) {
    const float d = framework::DATNUM(date);
    return d <= 0 || (d >= from && d <= to);
}

// Heading and page breaks of the sold list (4360).
class SoldPages {
public:
    SoldPages(Printout& out, const Books& books, const SoldAsk& ask) : out_(out), books_(books), ask_(ask) {}
    void row(const std::string& text) {
        if (counter_ == 0) heading();
        out_.add(text);
        if (++counter_ >= kLandscapeRows) counter_ = 0;
    }

private:
    void heading() {
        if (page_ > 0) out_.form_feed();
        ++page_;
        out_.add(page_start());
        out_.add(trim(books_.company_name));
        out_.add("STAMPA VENDUTO ( DAL: " + date_text(ask_.from) + " --- AL: " + date_text(ask_.to) +
                 " ) - Categoria: " + trim(ask_.category.text) + "/" + std::to_string(ask_.category.subcategory) +
                 "                   - Pag. " + std::to_string(page_));
        out_.add(rule());
        out_.add("|                                             |  DATA  |         |  |PREZZO  |VENDITA      |VENDITA      |             |             |");
        out_.add("| Articolo                                    |Scarico |Quantita'|UM|Unitario|  IVA Esclusa| IVA Compresa|Costo        |Guadagno     |");
        out_.add(rule());
        counter_ = 5;
    }

public:
    static std::string rule() {
        return "+---------------------------------------------+--------+---------+--+--------+-------------+-------------+-------------+-------------+";
    }

private:
    Printout& out_;
    const Books& books_;
    const SoldAsk& ask_;
    int page_ = 0, counter_ = 0;
};

struct SoldTotals {
    float qty = 0, amount = 0, with_vat = 0, cost = 0;
};

std::string sold_row(const Article& a, const std::string& date, float q, const std::string& unit, float price, float m,
                     float with_vat, float c) {
    return "|" + pic("####", static_cast<double>(a.number)) + " " + cut(a.description(), 40) + "|" + date_text(date) + "|" +
           framework::format_mask("######.##", q) + "|" + cut(unit, 2) + "|" + framework::format_mask("#,###.##", price) +
           "|" + framework::format_mask(kAmount, m) + "|" + framework::format_mask(kAmount, with_vat) + "|" +
           framework::format_mask(kAmount, c) + "|" + framework::format_mask(kAmount, m - c) + "|";
}

}  // namespace

Printout sold_list(Books& books, const SoldAsk& ask) {
    Printout out;
    out.options = "11.11.";
    out.pitch = "12";
    const float from = framework::DATNUM(ask.from), to = framework::DATNUM(ask.to);
    SoldPages pages(out, books, ask);
    SoldTotals t;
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
            const int sign = sale_sign(d, ask.suppliers, ask.delivery_notes);
            if (sign == 0 || !in_range(d.header.doc_date, from, to)) continue;
            for (const StoredLine& line :
                 read_lines(books.archive, n, true, [&](long art) { return ask.article == 0 || art == ask.article; })) {
                const Article a = read_article(books.archive, line.article);
                if (!wanted_article(a)) continue;
                const float q = sign * line.fattur.line_qty.value;
                const float p = line.fattur.line_price.value;
                const float m = sign * line_amount(line, d.doc_type());
                const float rate = archives::read_single(line.fattur.line_vat_code) +
                                   line.fattur.line_vat_decimals.value / 100.0f;
                const float v = framework::ROUND(rate * m / 100, 2);
                const float c = framework::ROUND(static_cast<float>(a.last_cost) * q, 2);
                pages.row(sold_row(a, d.header.doc_date, q, line.fattur.line_unit, p, m, m + v, c));
                t.qty += q, t.amount += m, t.with_vat += m + v, t.cost += c;
            }
        }
    } else {
        archives::Movban sale;
        for (long m = 1; m <= books.counter_sales; ++m) {
            books.archive.get(archives::Movban_slot, m);
            archives::L_15(books.archive.buffer(archives::Movban_slot), sale);
            const long art = static_cast<long>(sale.sale_article.value);
            if (art <= 0) continue;
            const Article a = read_article(books.archive, art);
            if (!wanted_article(a) || !in_range(sale.sale_date, from, to)) continue;
            const float q = sale.sale_quantity.value;
            const float gross = archives::read_single(sale.sale_amount);
            const float n = framework::ROUND(gross / ((100 + a.fields.art_vat_rate.value) / 100), 2);
            const float unit = q == 0 ? 0 : n / q;  // a movement without quantity has no unit price
            const float c = framework::ROUND(static_cast<float>(a.last_cost) * q, 2);
            pages.row(sold_row(a, sale.sale_date, q, a.fields.art_unit, unit, n, gross, c));
            t.qty += q, t.amount += n, t.with_vat += gross, t.cost += c;
        }
    }
    out.add(SoldPages::rule());
    out.add(std::string(56, ' ') + framework::format_mask("######.##", t.qty) + std::string(13, ' ') +
            framework::format_mask(kAmount, t.amount) + " " + framework::format_mask(kAmount, t.with_vat) + " " +
            framework::format_mask(kAmount, t.cost) + " " + framework::format_mask(kAmount, t.amount - t.cost));
    out.add("Ultima Pagina.");
    return out;
}

namespace {

// What the coefficient prints count: every invoice line (credit notes
// subtracted), as the sales rule without delivery notes counts them.
template <typename Visit>
void visit_invoiced(Books& books, float from, float to, Visit visit) {
    for (long n = 1; n <= books.documents; ++n) {
        const StoredDocument d = read_document(books.archive, n);
        const int sign = sale_sign(d, false, false);
        if (sign == 0 || d.doc_type() == "SC" || !in_range(d.header.doc_date, from, to)) continue;
        for (const StoredLine& line : read_lines(books.archive, n, false)) visit(d, line, sign);
    }
}

}  // namespace

Printout coefficient_list(Books& books, CoefficientList kind, const std::string& from_date, const std::string& to_date) {
    Printout out;
    const float from = framework::DATNUM(from_date), to = framework::DATNUM(to_date);
    std::vector<Article> articles = read_articles(books);
    auto article = [&](long n) -> const Article& {
        static const Article none;
        return n >= 1 && n < static_cast<long>(articles.size()) ? articles[static_cast<size_t>(n)] : none;
    };
    int page = 0, counter = 0;
    const std::string title = "STAMPA VENDUTO ( DAL: " + date_text(from_date) + " --- AL: " + date_text(to_date) + " ) - Pag. ";

    if (kind == CoefficientList::by_category) {
        std::string rule = "+----------+----+-------+", head = "|   DATA   |Tipo|N.  Doc|";
        archives::Categ c;
        for (long k = 1; k <= books.categories; ++k) {
            books.archive.get(archives::Categ_slot, k);
            archives::L_16(books.archive.buffer(archives::Categ_slot), c);
            rule += "---------+";
            head += cut(c.categ_description, 9) + "|";
        }
        out.width = rule.size() + 2;
        // A grid wider than a portrait page in compressed type goes landscape.
        if (rule.size() > 80) out.pitch = "17";
        if (rule.size() > 136) out.options = "11.11.";
        const int rows = out.options == "11.11." ? kLandscapeRows : kPortraitRows;
        std::string previous;
        visit_invoiced(books, from, to, [&](const StoredDocument& d, const StoredLine& line, int sign) {
            const Article& a = article(line.article);
            const float l = sign * a.sold_coefficient() * line.fattur.line_qty.value;
            if (counter == 0) {
                if (page > 0) out.form_feed();
                ++page;
                out.add(page_start());
                if (out.pitch == "17") out.add(compressed_type());
                out.add(trim(books.company_name));
                out.add("STAMPA VENDUTO X CATEGORIA ( DAL: " + date_text(from_date) + " --- AL: " + date_text(to_date) +
                        " ) - Pag. " + std::to_string(page));
                out.add(rule);
                out.add(head);
                counter = 5;
            }
            const std::string number = d.header.doc_number;
            if (number != previous) {
                out.add(rule);
                ++counter;
                previous = number;
            }
            std::string row = "| " + date_text(d.header.doc_date) + " | " + d.doc_type() + " | " +
                              pic("#####", archives::read_number(number)) + " |";
            for (long k = 1; k <= books.categories; ++k)
                row += (a.category == k ? framework::format_mask("######.##", l) : std::string(9, ' ')) + "|";
            out.add(row);
            if (++counter >= rows) {
                out.add(rule);
                out.form_feed();
                counter = 0;
                previous.clear();
            }
        });
        if (counter > 0) {
            out.add(rule);
            out.form_feed();
        }
        return out;
    }

    std::vector<float> qty(articles.size()), litres(articles.size());
    float total_q = 0, total_l = 0;
    const bool by_article = kind == CoefficientList::by_article;
    const std::string rule = by_article ? "+-----------------------------------+-----------+-------------+"
                                        : "+-----------------------------------+----------+-----------+-------------+";
    const std::string head = by_article ? "| Articolo                          | Quantita' |* Coefficente|"
                                        : "| Articolo                          |   DATA   | Quantita' |* Coefficente|";
    const size_t pad = by_article ? 38 : 49;
    auto totals = [&] {
        out.add(rule);
        out.add(std::string(pad, ' ') + framework::format_mask("######.##", total_q) + "    " +
                framework::format_mask("######.###", total_l));
    };
    auto row = [&](const std::string& text) {
        if (counter == 0) {
            ++page;
            out.add(page_start());
            out.add(trim(books.company_name));
            out.add(title + std::to_string(page));
            out.add(rule);
            out.add(head);
            out.add(rule);
            counter = 5;
        }
        out.add(text);
        if (++counter >= kPortraitRows) {
            totals();
            out.form_feed();
            counter = 0;
        }
    };
    auto dated_row = [&](const Article& a, const std::string& date, float q, float l) {
        row("|" + pic("####", static_cast<double>(a.number)) + " " + cut(a.description(), 30) + "| " + date_text(date) +
            " | " + framework::format_mask("######.##", q) + " |  " + framework::format_mask("######.###", l) + " |");
    };
    visit_invoiced(books, from, to, [&](const StoredDocument& d, const StoredLine& line, int sign) {
        const Article& a = article(line.article);
        const float q = sign * line.fattur.line_qty.value;
        const float l = a.sold_coefficient() * q;
        if (line.article < static_cast<long>(qty.size())) {
            qty[static_cast<size_t>(line.article)] += q;
            litres[static_cast<size_t>(line.article)] += l;
        }
        if (!by_article) {
            total_q += q, total_l += l;
            dated_row(a, d.header.doc_date, q, l);
        }
    });
    if (!by_article) {
        archives::Movban sale;
        for (long m = 1; m <= books.counter_sales; ++m) {
            books.archive.get(archives::Movban_slot, m);
            archives::L_15(books.archive.buffer(archives::Movban_slot), sale);
            const long art = static_cast<long>(sale.sale_article.value);
            if (art <= 0 || !in_range(sale.sale_date, from, to)) continue;
            const Article& a = article(art);
            const float q = sale.sale_quantity.value, l = a.sold_coefficient() * q;
            total_q += q, total_l += l;
            dated_row(a, sale.sale_date, q, l);
        }
    } else {
        for (long r = 1; r <= books.articles; ++r) {
            const float q = qty[static_cast<size_t>(r)];
            if (q <= 0) continue;
            const float l = litres[static_cast<size_t>(r)];
            total_q += q, total_l += l;
            row("|" + pic("####", static_cast<double>(r)) + " " + cut(articles[static_cast<size_t>(r)].description(), 30) +
                "| " + framework::format_mask("######.##", q) + " |  " + framework::format_mask("######.###", l) + " |");
        }
    }
    // The totals close the list also after a page that ended exactly.
    if (counter > 0 || page == 0) {
        totals();
        out.form_feed();
    }
    return out;
}

}  // namespace qira::itemprint
