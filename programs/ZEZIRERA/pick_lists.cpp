// The five pick lists: parties (customers, or suppliers while carriers are
// chosen), articles with stock, pallet lists, calibres, packaging types.
// Each item's index is its record number.
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/picklists.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "programs/ZEZIRERA/zezirera.h"

namespace qira::zezirera {

using archives::fit;
using archives::trim;
using framework::format_mask;

namespace {

framework::WindowDescriptor pick_window() { return framework::list_window(1, 1, 50, 0); }

// With no items nothing is opened and -1 comes back. The callers in r199 and article_field take
// any number below 1 as no choice, so a result of 1 or more can be used as a record number at
// once.
int pick(console::Console& console, const std::vector<std::string>& items, std::string_view title,
         framework::WindowDescriptor window = pick_window()) {
    if (items.empty()) return -1;
    return framework::SCELTA(console, items, 1, 1, window, title, 0, 207);
}

}  // namespace

// 6000: the parties of the open party file, by name (F8) or code (F9).
long Zezirera::r6000(int key, long count) {
    trace.enter(6000);
    show_bar(bar_pick_);
    const std::vector<std::string> items = documents::party_pick_rows(archive, count, key);
    return pick(console, items, "");
}

// 6100: the articles with their stock, by description (F8) or code (F9).
long Zezirera::r6100(int key) {
    trace.enter(6100);
    show_bar(bar_pick_);
    std::vector<std::string> items;
    // Each number up to articles_ gets an item, even when its record is blank: leaving one out
    // would shift the items after it, and the index picked would name another article.
    for (long n = 1; n <= articles_; ++n) {
        const archives::Artico a = read_article(n);
        // The stock is worked out here and not stored: 100 initial, 50 loaded and 30 unloaded show
        // as 120.
        const float stock = a.art_stock_initial.value + a.art_stock_loaded.value - a.art_stock_unloaded.value;
        const std::string tail =
            " \xB3 " + format_mask("###,###", stock) + " \xB3 " + format_mask("####", static_cast<int>(n));
        items.push_back(key == 8 ? fit(a.art_description, 55) + "     \xB3" + tail.substr(1)
                                 : fit(a.art_alt_code, 20) + " " + fit(a.art_description, 38) + tail);
    }
    return pick(console, items, std::string(55, ' ') + "\xB3" "Esistenza\xB3");
}

// 6200: the pallet lists, by customer (F8) or number (F9).
long Zezirera::r6200(int key) {
    trace.enter(6200);
    show_bar(bar_pick_);
    std::vector<std::string> items;
    // A deleted list still has its item, because deleting blanks the header but leaves the count.
    // Its names then show as blanks, and the lists after it keep their numbers.
    for (long n = 1; n <= counts_.lists; ++n) {
        archive.get(archives::Intdis_slot, n);
        archives::Record& r = archive.buffer(archives::Intdis_slot);
        // The NUL bytes are turned to blanks in the buffer itself, before L_56 cuts it into
        // fields, so the numbers and names below are taken from plain text.
        r = archives::Record(archives::nul_to_blank(r.bytes()));
        archives::Intdis h;
        archives::L_56(r, h);
        const long c = archives::whole(trim(h.pallet_customer.text));
        const long d = archives::whole(trim(h.pallet_destination.text));
        // A missing party becomes 40 blanks, the width of a name, so the bars of the columns stay
        // in line.
        const std::string customer = c > 0 ? fit(read_party(c).party_name, 40) : std::string(40, ' ');
        const std::string consignee = d > 0 ? fit(read_party(d).party_name, 40) : std::string(40, ' ');
        const std::string number = format_mask("#####", static_cast<int>(n));
        const std::string date = framework::DATBAR(h.pallet_date);
        const std::string mark = fit(h.pallet_delivery_note_made, 1) + "    ";
        items.push_back(key == 8 ? customer + "\xB3" + consignee + "\xB3" + number + "\xB3" + date + "\xB3" + mark
                                 : number + "\xB3" + date + "\xB3" + customer + "\xB3" + consignee + "\xB3" + mark);
    }
    // The changes are made to a copy for this list alone; the other picks call pick_window afresh
    // through the default argument.
    framework::WindowDescriptor w = pick_window();
    w.style = 0;
    w.title_position = 1;
    w.frame_colour = 176;
    w.title_colour = 177;
    const std::string c40 = fit("Cliente", 40), d40 = fit("Destinazione", 40);
    // The headings must follow the order in which the same key built the items, names first for F8
    // and number and date first for F9.
    return pick(console, items,
                key == 8 ? c40 + "\xB3" + d40 + "\xB3N.   \xB3" "Data    \xB3" "DDT"
                         : "N.   \xB3" "Data    \xB3" + c40 + "\xB3" + d40 + "\xB3" "DDT",
                w);
}

// 6300: the calibres.
int Zezirera::r6300() {
    trace.enter(6300);
    show_bar(bar_pick_);
    // Another terminal may have added calibres since the last count, so the count is refreshed
    // before the loop uses it.
    refresh_counts();
    std::vector<std::string> items;
    // Calibre 1 has a blank text, so the first item shows just its number; it is still a valid
    // choice and comes back as 1.
    for (long n = 1; n <= counts_.calibres; ++n)
        items.push_back(fit(read_calibre(archive, n).calibre_name, 5) + " \xB3 " +
                        format_mask("####", static_cast<int>(n)));
    return pick(console, items, "CALIBRI");
}

// 6400: the packaging types.
int Zezirera::r6400() {
    trace.enter(6400);
    show_bar(bar_pick_);
    refresh_counts();
    std::vector<std::string> items;
    for (long n = 1; n <= counts_.packagings; ++n) {
        const archives::Imbal p = read_packaging(archive, n);
        // This weight is the one r199 multiplies by the row's packages to propose the tare.
        items.push_back(fit(p.packaging_name, 20) + " \xB3 " + format_mask("###.###", p.packaging_weight_kg.value) +
                        " \xB3 " + format_mask("####", static_cast<int>(n)));
    }
    return pick(console, items, "IMBALLI");
}

}  // namespace qira::zezirera
