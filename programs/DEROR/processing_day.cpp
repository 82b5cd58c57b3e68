/*
 * Works out a day's products from the pomace processed and saves the day, carrying the change into
 * stock. The figures and targets are prepared without touching the archive; only the save writes.
 * It first replaces the day in the month's record, keeping the texts that were there, and then
 * corrects articles and tanks by comparing old with new. Saving the same texts again therefore
 * leaves the articles' stock alone.
 */
#include "programs/DEROR/processing_day.h"

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "stock/counters.h"

namespace qira::deror {

using namespace archives;

namespace {

// The day's text of group g, by the record's own field (the groups' widths
// and kinds come from the layout).
std::string& group(Lavs& lavs, int g, size_t d) {
    // Group 0 is plain text in the record while the others keep their text beside a value, hence
    // the separate access. The reference returned serves for reading and for writing; d counts
    // from 0.
    switch (g) {
        case kDayProcessed: return lavs.day_column0[d];
        case kDayOil: return lavs.day_column1[d].text;
        case kDaySpent: return lavs.day_column2[d].text;
        case kDayHexane: return lavs.day_column3[d].text;
        case kDayPits: return lavs.day_column4[d].text;
        case kDayDestoned: return lavs.day_column5[d].text;
        default: return lavs.day_column6[d].text;
    }
}

// A quantity field of a stock record changed by `delta`, stored as number
// text without the leading blank, under the record's lock.
void add_to_stock(Archive& archive, int slot, long k, std::string_view name, float delta) {
    // The sum starts from the text handed over by change_field, not from a copy read earlier. A
    // negative delta lowers the quantity.
    change_field(archive, slot, k, name, [&](std::string_view stored) {
        return number_text(read_single(nul_to_blank(stored)) + delta);
    });
}

}  // namespace

DayTexts day_texts(const Lavs& month, int day) {
    // The copy is there because group needs a record it may change.
    Lavs copy = month;
    DayTexts t;
    for (int g = 0; g < 7; ++g) t[static_cast<size_t>(g)] = trim(nul_to_blank(group(copy, g, static_cast<size_t>(day - 1))));
    return t;
}

DayTexts worked_out(float processed, const Pars& p, const DayTexts& before) {
    // With 1000 processed and 2 percent waste, scrap is 20 and net 980; an oil yield of 5 percent
    // then gives 49.
    const float scrap = framework::ROUND(processed * p.processing_waste.value / 100.0f, 0);
    const float net = p.processing_waste.value > 0 ? processed - scrap : processed;
    auto whole = [&](const Num& percent) { return number_text_blank(framework::ROUND(percent.value * net / 100.0f, 0)); };
    DayTexts t = before;
    t[kDayProcessed] = number_text_blank(processed);
    t[kDayOil] = whole(p.yield_pomace_oil);
    t[kDaySpent] = whole(p.yield_exhausted_pomace);
    t[kDayPits] = whole(p.yield_pits);
    t[kDayDestoned] = whole(p.yield_destoned_pomace);
    // Hexane is rounded to two decimals, the products to whole numbers.
    t[kDayHexane] = number_text_blank(framework::ROUND(p.hexane_per_kg.value * net / 100.0f, 2));
    return t;
}

DayTargets day_targets(const Pars& p, long article_count, long tank_count) {
    DayTargets t;
    // The order must match `products` in save_day, which pairs the two lists by position.
    t.articles = {stock::whole(p.article_exhausted_pomace.text), stock::whole(p.article_pomace_oil.text),
                  stock::whole(p.article_pits.text), stock::whole(p.article_destoned_pomace.text),
                  stock::whole(p.article_hexane.text)};
    t.article_count = article_count;
    t.tank_count = tank_count;
    return t;
}

std::vector<std::string> save_day(Archive& archive, int month, int day, const DayTexts& texts,
                                  const DayTargets& targets) {
    const size_t d = static_cast<size_t>(day - 1);
    DayTexts old;
    archive.locked_update(Lavs_slot, month, [&](Record& r) {
        Lavs lavs;
        L_73(r, lavs);
        // The old texts must be taken before the loop below overwrites them, as every stock change
        // is measured against them.
        old = day_texts(lavs, day);
        for (int g = 0; g < 7; ++g) group(lavs, g, d) = texts[static_cast<size_t>(g)];
        W_73(lavs, r);
    });
    std::vector<std::string> notes;
    // Spent pomace, crude oil, pits, destoned pomace on the loads; hexane on
    // the unloads.
    const DayField products[] = {kDaySpent, kDayOil, kDayPits, kDayDestoned, kDayHexane};
    for (size_t k = 0; k < 5; ++k) {
        const long article = targets.articles[k];
        // Only the difference moves: oil corrected from 40 to 49 adds 9 to the article's loads,
        // and a reduction gives a negative change.
        const float delta = read_single(texts[products[k]]) - read_single(old[products[k]]);
        if (article <= 0 || delta == 0) continue;
        if (article > targets.article_count) {
            notes.push_back("Articolo " + std::to_string(article) + " non in archivio: giacenza non aggiornata");
            continue;
        }
        add_to_stock(archive, Artico_slot, article, products[k] == kDayHexane ? "art_stock_unloaded" : "art_stock_loaded",
                     delta);
    }
    const long old_tank = stock::whole(old[kDayTank]), new_tank = stock::whole(texts[kDayTank]);
    const float old_oil = read_single(old[kDayOil]), new_oil = read_single(texts[kDayOil]);
    auto move = [&](long tank, float oil) {
        if (tank <= 0 || oil == 0) return;
        if (tank > targets.tank_count) {
            notes.push_back("Cisterna " + std::to_string(tank) + " non in archivio: carico non aggiornato");
            return;
        }
        add_to_stock(archive, Cister_slot, tank, "tank_load_kg", oil);
    };
    // Two moves, because the tank itself may have changed: 40 in tank 2 corrected to 49 in tank 3
    // takes 40 from the first and adds 49 to the second. With the same tank the net effect is 9.
    move(old_tank, -old_oil);
    move(new_tank, new_oil);
    return notes;
}

}  // namespace qira::deror
