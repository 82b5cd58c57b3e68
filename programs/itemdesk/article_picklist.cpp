/*
 * Builds the lists an article is picked from, and finds the article number again in a chosen row.
 * article_pick_rows reads the article file in runs, passes over empty and cancelled records, and
 * composes one text row per article in the layout that `kind` selects. article_pick_header chooses
 * its heading by the same `kind`, so a column changed in one switch has to be changed in the
 * other. Each row ends with the article number in five characters, and article_of_row depends on
 * that number staying last.
 */
#include "programs/itemdesk/article_picklist.h"

#include <algorithm>

#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "framework/numbers.h"
#include "programs/itemdesk/raw_fields.h"

namespace qira::itemdesk {

namespace {

// The vertical line of the screen's code page, the same byte the headings use between their
// columns.
constexpr char kBar = '\xb3';
constexpr long kRunRecords = 256;  // articles read at one go

// The list reads every article at every call: it takes its few fields
// straight from the records read in runs and builds each row in one string.
struct Fields {
    RawField description = article_field("art_description"), alt = article_field("art_alt_code"),
             alt2 = article_field("art_alt_code2"), vat = article_field("art_vat_rate"),
             vat_decimals = article_field("art_vat_decimals"), cost = article_field("art_last_cost"),
             supplier = article_field("art_supplier1"), min_stock = article_field("art_min_stock"),
             organic = article_field("art_organic"), cold = article_field("art_cold_extracted"),
             pdo = article_field("art_flag_647"), pgi = article_field("art_flag_648"),
             initial = article_field("art_stock_initial"), loaded = article_field("art_stock_loaded"),
             unloaded = article_field("art_stock_unloaded");
};
// The fields are looked up by name once, at the first call, and not for each article.
const Fields& fields() {
    static const Fields f;
    return f;
}

// Looks into the run without copying it, so a Row is good only until the next get_run refills that
// string.
class Row {
public:
    explicit Row(std::string_view record) : r_(record) {}
    // The field's first `width` bytes (all of it by default), NUL bytes as blanks.
    void append(std::string& row, RawField f, size_t width = std::string_view::npos) const {
        // Marks where this field begins, so that the replacement of NUL bytes leaves the earlier
        // columns alone.
        const size_t from = row.size();
        // `width` can shorten a field but never pads it: a field narrower than `width` gives a
        // column of its own size.
        row.append(raw(r_, f).substr(0, width));
        std::replace(row.begin() + static_cast<std::ptrdiff_t>(from), row.end(), '\0', ' ');
    }
    double number(RawField f) const { return raw_number(r_, f); }
    // True for a description of blanks, of NUL bytes, or of exactly "ZZ" once trimmed; a longer
    // text that merely starts with ZZ is still listed.
    bool empty_or_cancelled(RawField description) const {
        const std::string_view d = archives::trim_view(raw(r_, description));
        return d.empty() || d.find_first_not_of('\0') == std::string_view::npos || d == "ZZ";
    }

private:
    std::string_view r_;
};

}  // namespace

std::string_view article_pick_header(int kind) {
    switch (kind) {
        case 6:
            // The literals are split after each \xb3 because a hex escape takes in every hex digit
            // that follows: joined to "Descrizione" or "Codice", the D or C would become part of
            // the escape.
            return "Fornitore          \xb3" "Descrizione       \xb3" "Codice Alternat\xb3" "Codice Alter 2 \xb3"
                   "IVA esclus\xb3" "%Al\xb3" "IVA compr \xb3" "Esistenza   \xb3" "Codice";
        case 7:
            return "Codice Alter 2\xb3" "Descrizione                                       \xb3"
                   "Codice Alternativo  \xb3" "Esistenza   \xb3" "Codice";
        case 8:
            return "Descrizione                                      \xb3" "Codice Alternativo  \xb3"
                   "Codice Alter 2 \xb3" "ScorMin\xb3" "Esistenza   \xb3" "Codice";
        default:
            return "Codice Alternativo \xb3" "Descrizione                                       \xb3"
                   "Codice Alter 2 \xb3" "BFDI\xb3" "Esistenza   \xb3" "Codice";
    }
}

std::vector<std::string> article_pick_rows(const ArticlePickInput& input, int kind) {
    const Fields& f = fields();
    std::vector<std::string> rows;
    // Without the lower bound, a negative count would turn into an enormous size_t.
    rows.reserve(static_cast<size_t>(std::max(0L, input.article_count)));
    archives::DataFile& file = input.archive.file(archives::Artico_slot);
    const size_t length = file.record_length();
    std::string run;
    archives::Party party;
    // Article numbers start at 1. With 600 articles the runs start at 1, 257 and 513, and the last
    // one holds 600 - 513 + 1 = 88 records.
    for (long first = 1; first <= input.article_count; first += kRunRecords) {
        const long count = std::min(kRunRecords, input.article_count - first + 1);
        file.get_run(first, count, run);
        for (long i = 0; i < count; ++i) {
            const long k = first + i;
            const Row a(std::string_view(run).substr(static_cast<size_t>(i) * length, length));
            if (a.empty_or_cancelled(f.description)) continue;
            const std::vector<float>* mill = input.mill_quantities;
            // The mill quantities may be absent, or end before the last article; either way the
            // article counts 0 from them. The vector is indexed by article number, not by place in
            // the run.
            const float held = mill && k < static_cast<long>(mill->size()) ? (*mill)[static_cast<size_t>(k)] : 0;
            // Mill quantity plus initial plus loaded less unloaded: 5 + 10 + 20 - 8 gives 27.
            const float stock = held + static_cast<float>(a.number(f.initial)) +
                                static_cast<float>(a.number(f.loaded)) - static_cast<float>(a.number(f.unloaded));
            // Drops negative stock as well as zero, but only when the caller asks for articles in
            // stock.
            if (input.in_stock_only && stock <= 0) continue;
            std::string row;
            row.reserve(160);
            switch (kind) {
                case 6: {
                    const long supplier = archives::whole(a.number(f.supplier));
                    // Without a supplier number no party record is read, and twenty dots keep the
                    // following columns in place.
                    if (supplier > 0) {
                        input.archive.get(archives::Party_slot, supplier);
                        archives::L_2(input.archive.buffer(archives::Party_slot), party);
                        row += archives::fit(archives::nul_to_blank(party.party_name), 20);
                    } else {
                        row.append(20, '\xfa');
                    }
                    const double cost = a.number(f.cost);
                    // The rate is stored in two fields, the second in hundredths: 12 and 50 make
                    // 12.5.
                    const double rate = a.number(f.vat) + a.number(f.vat_decimals) / 100;
                    // The VAT is rounded by itself and then added to the cost. For 9.99 at 22 with
                    // two decimals, 2.1978 becomes 2.20 and the gross price 12.19.
                    const double gross = cost + framework::ROUND_DOUBLE(cost * rate / 100, input.price_decimals);
                    row += kBar;
                    a.append(row, f.description, 18);
                    row += kBar;
                    a.append(row, f.alt, 15);
                    row += kBar;
                    a.append(row, f.alt2);
                    row += kBar;
                    row += framework::format_mask("###,###.##", cost);
                    row += kBar;
                    a.append(row, f.vat);
                    row += kBar;
                    row += framework::format_mask("###,###.##", gross);
                    break;
                }
                case 7:
                    a.append(row, f.alt2);
                    row += kBar;
                    a.append(row, f.description, 50);
                    row += kBar;
                    a.append(row, f.alt);
                    break;
                case 8:
                    a.append(row, f.description, 50);
                    row += kBar;
                    a.append(row, f.alt);
                    row += kBar;
                    a.append(row, f.alt2);
                    row += kBar;
                    a.append(row, f.min_stock);
                    break;
                default:
                    a.append(row, f.alt);
                    row += kBar;
                    a.append(row, f.description, 50);
                    row += kBar;
                    a.append(row, f.alt2);
                    row += kBar;
                    // The four flags stand side by side with no bar between them, as one column
                    // under the heading BFDI.
                    for (RawField flag : {f.organic, f.cold, f.pdo, f.pgi}) a.append(row, flag);
                    break;
            }
            row += kBar;
            row += framework::format_mask("########,###", stock);
            row += kBar;
            // Every layout ends this way, whatever its other columns. The width of 5 must agree
            // with article_of_row, which reads back exactly that many characters.
            framework::append_whole(row, k, 5);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// Skipped articles leave no row, so a row's place in the list does not tell its article; the
// number has to come from the text. A row ending in "   12" gives 12.
long article_of_row(std::string_view row) {
    // A row shorter than five characters is read whole, since the subtraction would wrap round
    // below zero.
    return archives::whole(row.size() >= 5 ? row.substr(row.size() - 5) : row);
}

}  // namespace qira::itemdesk
