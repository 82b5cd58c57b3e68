#include "programs/itemdesk/article_picklist.h"

#include <algorithm>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "framework/numbers.h"

namespace qira::itemdesk {

namespace {

constexpr std::string_view kBar = "\xb3";
constexpr long kRunRecords = 256;  // articles read at one go

std::string cut(std::string_view text, size_t width) { return archives::fit(archives::nul_to_blank(text), width); }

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
    std::vector<std::string> rows;
    archives::DataFile& file = input.archive.file(archives::Artico_slot);
    const size_t length = file.record_length();
    std::string run;
    archives::Artico a;
    archives::Party party;
    for (long first = 1; first <= input.article_count; first += kRunRecords) {
        const long count = std::min(kRunRecords, input.article_count - first + 1);
        file.get_run(first, count, run);
        for (long i = 0; i < count; ++i) {
            const long k = first + i;
            archives::L_6(archives::Record(run.substr(static_cast<size_t>(i) * length, length)), a);
            const std::string description = archives::trim(archives::nul_to_blank(a.art_description));
            if (description.empty() || description == "ZZ") continue;
            const std::vector<float>* mill = input.mill_quantities;
            const float held = mill && k < static_cast<long>(mill->size()) ? (*mill)[static_cast<size_t>(k)] : 0;
            const float stock = held + a.art_stock_initial.value + a.art_stock_loaded.value - a.art_stock_unloaded.value;
            if (input.in_stock_only && stock <= 0) continue;
            const std::string tail = std::string(kBar) + framework::format_mask("########,###", stock) +
                                     std::string(kBar) + framework::format_mask("#####", static_cast<int>(k));
            std::string row;
            switch (kind) {
                case 6: {
                    const long supplier = static_cast<long>(a.art_supplier1.value);
                    std::string name(20, '\xfa');
                    if (supplier > 0) {
                        input.archive.get(archives::Party_slot, supplier);
                        archives::L_2(input.archive.buffer(archives::Party_slot), party);
                        name = cut(party.party_name, 20);
                    }
                    const double cost = a.art_last_cost.value;
                    const double rate = a.art_vat_rate.value + a.art_vat_decimals.value / 100;
                    const double gross = cost + framework::ROUND_DOUBLE(cost * rate / 100, input.price_decimals);
                    row = name + std::string(kBar) + cut(a.art_description, 18) + std::string(kBar) +
                          cut(a.art_alt_code, 15) + std::string(kBar) + cut(a.art_alt_code2, 15) + std::string(kBar) +
                          framework::format_mask("###,###.##", cost) + std::string(kBar) +
                          cut(a.art_vat_rate.text, 3) + std::string(kBar) + framework::format_mask("###,###.##", gross);
                    break;
                }
                case 7:
                    row = cut(a.art_alt_code2, 15) + std::string(kBar) + cut(a.art_description, 50) +
                          std::string(kBar) + cut(a.art_alt_code, 20);
                    break;
                case 8:
                    row = cut(a.art_description, 50) + std::string(kBar) + cut(a.art_alt_code, 20) +
                          std::string(kBar) + cut(a.art_alt_code2, 15) + std::string(kBar) +
                          cut(a.art_min_stock.text, 7);
                    break;
                default:
                    row = cut(a.art_alt_code, 20) + std::string(kBar) + cut(a.art_description, 50) +
                          std::string(kBar) + cut(a.art_alt_code2, 15) + std::string(kBar) +
                          cut(a.art_organic, 1) + cut(a.art_cold_extracted, 1) + cut(a.art_flag_647, 1) +
                          cut(a.art_flag_648, 1);
                    break;
            }
            rows.push_back(row + tail);
        }
    }
    return rows;
}

long article_of_row(std::string_view row) {
    return archives::whole(row.size() >= 5 ? row.substr(row.size() - 5) : row);
}

}  // namespace qira::itemdesk
