// ZAVEZA's pick lists: one grower's deliveries (6300), crate types (6500),
// carriers (6510), and the season's deliveries (6200); each returns the
// chosen record's number, or -1. Growers and products are the citrus
// programs' shared lists.
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/picklist.h"
#include "citrus/delivery_list.h"
#include "citrus/list_window.h"
#include "citrus/pick_rows.h"
#include "programs/ZAVEZA/zaveza.h"

namespace qira::zaveza {

using citrus::Look;

// `look` is a citrus::Look passed as an int, so callers cast a Look value and this casts it back.
int Zaveza::pick(const std::vector<std::string>& lines, const std::string& heading, int look) {
    return citrus::pick_line(console, lines, heading, static_cast<Look>(look));
}

int Zaveza::r6200(int key) {
    trace.enter(6200);
    show_bar("");
    // The count is read again before the table is built, so that the list covers the deliveries
    // stored now and not those of the last reading.
    count_ = stored_delivery_count();
    const citrus::DeliveryTable deliveries(archive, count_);
    return static_cast<int>(
        citrus::pick_delivery(console, citrus::DeliveryList(deliveries, key), citrus::delivery_heading(key)));
}

long Zaveza::r6300(long grower) {
    trace.enter(6300);
    show_bar("");
    count_ = stored_delivery_count();
    const std::vector<std::string> lines = citrus::grower_delivery_rows(archive, grower, count_);
    // A grower without deliveries gives -1 at once, with no empty list shown.
    if (lines.empty()) return -1;
    const int chosen = pick(lines, citrus::delivery_heading(9), static_cast<int>(Look::deliveries));
    if (chosen < 1) return -1;
    // The chosen place counts only this grower's rows, so it is not a delivery number. The number
    // is read from the row's first five columns: with rows for deliveries 3 and 7, choosing the
    // second gives 7.
    return archives::whole(lines[static_cast<size_t>(chosen - 1)].substr(0, 5));
}

int Zaveza::r6500() {
    trace.enter(6500);
    show_bar("");
    return pick(citrus::crate_rows(archive, stored_crate_type_count()), citrus::crate_heading(), static_cast<int>(Look::small));
}

int Zaveza::r6510() {
    trace.enter(6510);
    show_bar("");
    std::vector<std::string> lines;
    archives::Vettor carrier;
    // Row k shows carrier k, so the chosen place is itself the record number. Leaving out a blank
    // carrier would shift all those after it.
    for (long k = 1; k <= carrier_count; ++k) {
        archive.get(archives::Vettor_slot, k);
        archives::L_23(archive.buffer(archives::Vettor_slot), carrier);
        lines.push_back(citrus::carrier_row(k, carrier));
    }
    return pick(lines, citrus::carrier_heading(), static_cast<int>(Look::small));
}

}  // namespace qira::zaveza
