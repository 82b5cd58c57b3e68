// Items 18 and 19: the article list and the stock of the packaged articles
// with their lots, as ARTICOLI.CSV rows.
#include <map>

#include "archives/numtext.h"
#include "documents/searches.h"
#include "framework/numbers.h"
#include "programs/itemprint/reports.h"
#include "stock/lot_movements.h"

namespace qira::itemprint {

namespace {

// A text column at its full width; the list cannot quote, so a comma
// becomes a point and the columns never shift.
std::string column(const std::string& text, size_t width) { return documents::list_text(cut(text, width), false, '.'); }

constexpr size_t kLotPairs = 10;

}  // namespace

std::vector<std::string> article_csv(Books& books) {
    std::vector<std::string> lines = {
        "Codice Articolo,Codice Alt,Codice Alt2, Codice Barre,Descrizione,Unita' Misura,Aliquota IVA,L1,L2,L3,L4,L5,L6,L7,L8,L9,L10"};
    // Prices without the thousands comma, which would split the column,
    // and with the decimals the prices are kept to.
    const std::string mask = books.four_decimal_prices ? "######.####" : "#########.##";
    for (long r = 1; r <= books.articles; ++r) {
        const Article a = read_article(books.archive, r);
        std::string row = framework::format_mask("####", static_cast<double>(r)) + "," +
                          column(a.fields.art_alt_code, 20) + "," + column(a.fields.art_alt_code2, 15) + "," +
                          column(a.fields.art_barcode, 20) + "," + column(a.description(), 55) + "," +
                          column(a.fields.art_unit, 2) + "," + column(a.fields.art_vat_rate.text, 3);
        for (double price : a.prices) row += "," + framework::format_mask(mask, price);
        lines.push_back(std::move(row));
    }
    return lines;
}

std::vector<std::string> packaged_stock_csv(Books& books) {
    std::string header = "Codice Articolo,Descrizione,Giacenza";
    for (size_t i = 0; i < kLotPairs; ++i) header += ",Lotto,Pezzi";
    std::vector<std::string> lines = {header};
    // Every article's lots in one pass over the lot records, productions
    // and documents, as the stock module counts them.
    std::map<long, std::map<std::string, double>> lots;
    stock::StockContext context(books.archive);
    stock::visit_lot_movements(context, 0, [&](const stock::LotMovement& m) {
        lots[m.article][archives::trim(m.lot)] += m.loaded - m.unloaded;
    });
    for (long r = 1; r <= books.articles; ++r) {
        const Article a = read_article(books.archive, r);
        if (!a.has_components) continue;
        std::string row = framework::format_mask("####", static_cast<double>(r)) + "," + column(a.description(), 55) +
                          "," + framework::format_mask("######", a.stock);
        size_t pairs = 0;
        for (const auto& [lot, left] : lots[r]) {
            if (left <= 0 || pairs == kLotPairs) continue;
            row += "," + documents::list_text(lot, true) + "," + framework::format_mask("######", left);
            ++pairs;
        }
        lines.push_back(std::move(row));
    }
    return lines;
}

}  // namespace qira::itemprint
