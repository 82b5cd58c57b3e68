#include "programs/itemdesk/article_picklist.h"

#include <algorithm>

#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "framework/numbers.h"

namespace qira::itemdesk {

namespace {

constexpr std::string_view kBar = "\xb3";
constexpr long kRunRecords = 256;  // articles read at one go

// The list reads every article at every call: it takes its few fields
// straight from the records read in runs, found by name in the layout once.
struct Field {
    size_t offset, width;
};
Field field(std::string_view name) {
    const archives::FieldLayout& f = archives::field_layout(archives::Artico_slot, name);
    return {f.offset, f.width};
}
struct Fields {
    Field description = field("art_description"), alt = field("art_alt_code"), alt2 = field("art_alt_code2"),
          vat = field("art_vat_rate"), vat_decimals = field("art_vat_decimals"), cost = field("art_last_cost"),
          supplier = field("art_supplier1"), min_stock = field("art_min_stock"), organic = field("art_organic"),
          cold = field("art_cold_extracted"), pdo = field("art_flag_647"), pgi = field("art_flag_648"),
          initial = field("art_stock_initial"), loaded = field("art_stock_loaded"),
          unloaded = field("art_stock_unloaded");
};
const Fields& fields() {
    static const Fields f;
    return f;
}

class Row {
public:
    explicit Row(std::string_view record) : r_(record) {}
    // The field at its full width, NUL bytes read as blanks.
    std::string text(Field f, size_t width = std::string_view::npos) const {
        return archives::fit(archives::nul_to_blank(r_.substr(f.offset, f.width)), std::min(f.width, width));
    }
    double number(Field f) const { return archives::read_number(r_.substr(f.offset, f.width)); }

private:
    std::string_view r_;
};

}  // namespace

std::string_view article_pick_header(int kind) {
    switch (kind) {
        case 6:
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
    archives::DataFile& file = input.archive.file(archives::Artico_slot);
    const size_t length = file.record_length();
    std::string run;
    archives::Party party;
    for (long first = 1; first <= input.article_count; first += kRunRecords) {
        const long count = std::min(kRunRecords, input.article_count - first + 1);
        file.get_run(first, count, run);
        for (long i = 0; i < count; ++i) {
            const long k = first + i;
            const Row a(std::string_view(run).substr(static_cast<size_t>(i) * length, length));
            const std::string description = archives::trim(a.text(f.description));
            if (description.empty() || description == "ZZ") continue;
            const std::vector<float>* mill = input.mill_quantities;
            const float held = mill && k < static_cast<long>(mill->size()) ? (*mill)[static_cast<size_t>(k)] : 0;
            const float stock = held + static_cast<float>(a.number(f.initial)) +
                                static_cast<float>(a.number(f.loaded)) - static_cast<float>(a.number(f.unloaded));
            if (input.in_stock_only && stock <= 0) continue;
            std::string row;
            switch (kind) {
                case 6: {
                    const long supplier = static_cast<long>(a.number(f.supplier));
                    std::string name(20, '\xfa');
                    if (supplier > 0) {
                        input.archive.get(archives::Party_slot, supplier);
                        archives::L_2(input.archive.buffer(archives::Party_slot), party);
                        name = archives::fit(archives::nul_to_blank(party.party_name), 20);
                    }
                    const double cost = a.number(f.cost);
                    const double rate = a.number(f.vat) + a.number(f.vat_decimals) / 100;
                    const double gross = cost + framework::ROUND_DOUBLE(cost * rate / 100, input.price_decimals);
                    row = name + std::string(kBar) + a.text(f.description, 18) + std::string(kBar) +
                          a.text(f.alt, 15) + std::string(kBar) + a.text(f.alt2) + std::string(kBar) +
                          framework::format_mask("###,###.##", cost) + std::string(kBar) + a.text(f.vat) +
                          std::string(kBar) + framework::format_mask("###,###.##", gross);
                    break;
                }
                case 7:
                    row = a.text(f.alt2) + std::string(kBar) + a.text(f.description, 50) + std::string(kBar) +
                          a.text(f.alt);
                    break;
                case 8:
                    row = a.text(f.description, 50) + std::string(kBar) + a.text(f.alt) + std::string(kBar) +
                          a.text(f.alt2) + std::string(kBar) + a.text(f.min_stock);
                    break;
                default:
                    row = a.text(f.alt) + std::string(kBar) + a.text(f.description, 50) + std::string(kBar) +
                          a.text(f.alt2) + std::string(kBar) + a.text(f.organic) + a.text(f.cold) + a.text(f.pdo) +
                          a.text(f.pgi);
                    break;
            }
            row += kBar;
            row += framework::format_mask("########,###", stock);
            row += kBar;
            row += framework::format_mask("#####", static_cast<int>(k));
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

long article_of_row(std::string_view row) {
    return archives::whole(row.size() >= 5 ? row.substr(row.size() - 5) : row);
}

}  // namespace qira::itemdesk
