/*
 * Reads twelve register records of 31 days each, adding up five daily columns and passing each
 * day's oil to the caller's tank load as it goes. Only after the last record are the sums written
 * to the articles named in the settings, so the season code, the settings and the register come
 * before any article is touched.
 */
#include "stock/pomace_stock.h"

#include <array>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "framework/dates.h"
#include "stock/counters.h"

namespace qira::stock {

using namespace archives;

std::string season_code(std::string_view work_date) {
    // The start is held to the text's length, so a short date gives an empty month or year text
    // instead of an exception.
    const int month = static_cast<int>(whole(work_date.substr(std::min<size_t>(2, work_date.size()), 2)));
    const int year = static_cast<int>(whole(work_date.substr(std::min<size_t>(4, work_date.size()), 2)));
    // Adding 99 and taking the remainder by 100 steps back one year without going negative: March
    // of year 00 gives 99 and 00.
    const int first = month >= 9 ? year : year + 99;
    const int second = month >= 9 ? year + 1 : year;
    return framework::DUECIF(static_cast<std::uint8_t>(first % 100)) +
           framework::DUECIF(static_cast<std::uint8_t>(second % 100));
}

void CONSAN(StockContext& context, const std::function<void(long tank, float oil)>& load, Notes& notes,
            long tank_count) {
    context.enter("CONSAN");
    Archive& a = context.archive;
    a.codes().season = season_code(context.work_date);
    a.O(archives::Pars_slot);
    a.O(archives::Lavs_slot);
    a.get(archives::Pars_slot, 1);
    Pars settings;
    L_72(a.buffer(archives::Pars_slot), settings);

    // Sums of the second to the sixth daily column.
    std::array<float, 6> sums{};
    Lavs month;
    for (long k = 1; k <= 12; ++k) {
        a.get(archives::Lavs_slot, k);
        L_73(a.buffer(archives::Lavs_slot), month);
        for (size_t d = 0; d < 31; ++d) {
            // Summed before the tank is checked, so oil of a day with an unknown tank still counts
            // in the article's total.
            sums[1] += month.day_column1[d].value;
            sums[2] += month.day_column2[d].value;
            sums[3] += month.day_column3[d].value;
            sums[4] += month.day_column4[d].value;
            sums[5] += month.day_column5[d].value;
            const float oil = month.day_column1[d].value;
            if (oil <= 0) continue;
            const long tank = archives::whole(month.day_column6[d].value);
            if (tank >= 1 && tank <= tank_count) {
                load(tank, oil);
            } else {
                notes.push_back("Sansa: registro " + std::to_string(k) + " giorno " + std::to_string(d + 1) +
                                ": cisterna " + std::to_string(tank) + " inesistente, olio non caricato");
            }
        }
    }

    struct Target {
        float article;
        bool loads;
        float sum;
    };
    // The flag picks the stock side: hexane is written as unloaded, the other four as loaded.
    const std::array<Target, 5> targets{{
        {settings.article_exhausted_pomace.value, true, sums[2]},
        {settings.article_pomace_oil.value, true, sums[1]},
        {settings.article_hexane.value, false, sums[3]},
        {settings.article_pits.value, true, sums[4]},
        {settings.article_destoned_pomace.value, true, sums[5]},
    }};
    const long article_count = read_article_count(a);
    a.O(archives::Artico_slot);
    Artico article;
    for (const Target& t : targets) {
        const long n = static_cast<long>(t.article);
        // An article of 0 or less is passed over without a note, unlike one beyond the count.
        if (n <= 0) continue;
        if (n > article_count) {
            notes.push_back("Sansa: l'articolo " + std::to_string(n) + " non esiste, totale non scritto");
            continue;
        }
        a.get(archives::Artico_slot, n);
        L_6(a.buffer(archives::Artico_slot), article);
        (t.loads ? article.art_stock_loaded : article.art_stock_unloaded).text = number_text(t.sum);
        // The sum replaces the stored text and is not added to it, so a second run does not double
        // it.
        W_6(article, a.buffer(archives::Artico_slot));
        a.put(archives::Artico_slot, n);
    }
}

}  // namespace qira::stock
