// The pick lists of the card: articles in one of four orders (6000),
// suppliers with their balance (6300), categories (6400) and the
// subcategories of the article's category (6410).
#include "archives/numtext.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "programs/itemdesk/article_picklist.h"
#include "programs/itemdesk/itemdesk.h"

namespace qira::itemdesk {

namespace {

// The window every pick list of the program opens with: as wide as its
// longest row, the whole height of the screen.
framework::WindowDescriptor list_window() { return framework::list_window(1, 1, 50, 0); }

}  // namespace

long ItemDesk::pick(const std::vector<std::string>& rows, std::int16_t sort, std::string_view title) {
    show_bar(bars_.selection);
    const int chosen = framework::SCELTA(console, rows, 1, sort, list_window(), title, 0, 0xCF);
    return chosen < 1 ? -1 : chosen;
}

// 6000: the article chosen from the list of kind `kind` (6 to 9), or -1.
long ItemDesk::r6000(int kind) {
    trace.enter(6000);
    ArticlePickInput input{archive, article_count_};
    input.in_stock_only = settings.par_search_zero_stock == "N";
    input.mill_quantities = &mill_quantities_;
    input.price_decimals = price_decimals_;
    const std::vector<std::string> rows = article_pick_rows(input, kind);
    if (rows.empty()) {
        beep();
        return -1;
    }
    const long chosen = pick(rows, 1, article_pick_header(kind));
    return chosen < 1 ? -1 : article_of_row(rows[static_cast<size_t>(chosen - 1)]);
}

long ItemDesk::r6300() {
    trace.enter(6300);
    std::vector<std::string> rows;
    archives::Party party;
    for (long r = 1; r <= supplier_count_; ++r) {
        archive.get(archives::Party_slot, r);
        archives::L_2(archive.buffer(archives::Party_slot), party);
        const double balance = party.party_turnover1.value + party.party_opening_balance.value -
                               party.party_turnover2.value;
        rows.push_back(archives::fit(party.party_name, 30) + " " + archives::fit(party.party_town, 25) + " " +
                       framework::format_mask("###,###,###.##", balance) + " " + (balance >= 0 ? "D" : "A"));
    }
    return pick(rows, 1);
}

long ItemDesk::r6400() {
    trace.enter(6400);
    if (category_count_ <= 0) {
        beep();
        return -1;
    }
    std::vector<std::string> rows;
    archives::Categ record;
    for (long r = 1; r <= category_count_; ++r) {
        archive.get(archives::Categ_slot, r);
        archives::L_16(archive.buffer(archives::Categ_slot), record);
        rows.push_back(archives::fit(record.categ_description, 30) + " \xb3 " +
                       framework::format_mask("####", static_cast<int>(r)));
    }
    return pick(rows, 0);
}

long ItemDesk::r6410() {
    trace.enter(6410);
    const long category = archives::whole(card_.art_category.value);
    if (category <= 0) {
        beep();
        return -1;
    }
    archive.get(archives::Categ_slot, category);
    archives::Categ record;
    archives::L_16(archive.buffer(archives::Categ_slot), record);
    std::vector<std::string> rows;
    for (int k = 1; k <= 20; ++k)
        rows.push_back(framework::format_mask("####", k) + " \xb3 " +
                       archives::fit(record.categ_entry[static_cast<size_t>(k - 1)], 30));
    return pick(rows, 0);
}

}  // namespace qira::itemdesk
