// CONT_V: the carrier account of the season (trips at the carrier's price
// per trip, advances, balance) and its advances list (MVEA).
#include <optional>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "programs/DEROR/deror.h"
#include "programs/DEROR/shared_records.h"
#include "stock/counters.h"

namespace qira::deror {

using namespace archives;

namespace {

// Entry k stands on screen row 3 + k, so 40 entries fill rows 3 to 42, the same rows MASCV draws;
// a change here needs the frame changed too.
constexpr int advance_entries = 40;

std::string dots(size_t n) { return std::string(n, '\xFA'); }
const std::string amount_mask = "###,###.##";

std::string account_bar() {
    std::string tags;
    // Only 2 and 9 carry a label, the two numbered keys CONT_V acts on.
    for (int k = 1; k <= 9; ++k) tags += std::to_string(k) + fit(k == 2 ? "Acconti" : k == 9 ? "Ricerca" : "", 10) + "|";
    return tags + fit("Pag+-", 10) + "|" + std::string(10, ' ');
}

}  // namespace

// Draws the frame and its placeholders only; COV015 later writes the values over the same cells,
// so positions in both must agree. The label on row 11, for example, is 11 characters from column
// 2, so the trip count goes at column 13.
void Deror::MASCV() {
    const std::string title = "CONTEGGI VETTORI                      \xB3" "ACCONTI            \xBA" + std::string(22, ' ');
    account_window_ = framework::FINAPRI(screen.screen(), framework::message_window(1, 1, 44, 90), title);
    show(2, 2, "Vettore   [1/" + framework::format_mask("####", static_cast<int>(carrier_count_)) + "]: ", 0, 11);
    show(3, 2, dots(30), 0, 7);
    show(4, 2, std::string(30, ' '), 0, 7);
    show(5, 2, dots(30), 0, 7);
    show(6, 2, dots(30), 0, 7);
    show(7, 2, std::string(30, ' '), 0, 7);
    show(10, 2, "Kg. Deror: " + dots(8), 0, 11);
    show(11, 2, "N. Viaggi: " + dots(4) + " *" + dots(5) + "." + dots(2) + "=E " + dots(3) + "," + dots(3) + "." + dots(2),
         0, 11);
    const std::string amount = dots(3) + "," + dots(3) + "." + dots(2);
    show(13, 2, "Acconti                  -  " + amount, 0, 11);
    show(16, 2, "                           ___________", 0, 11);
    show(17, 2, "Saldo                    =  " + amount, 0, 11);
    show(2, 41, "\xB3" "Data     Importo   \xBA", 15, 8);
    for (int row = 3; row <= 42; ++row)
        show(row, 41, "\xB3" + dots(2) + "/" + dots(2) + "/" + dots(2) + " " + amount + "\xBA", 7, 11);
    show(43, 41, "\xB3" + std::string(19, ' ') + "\xBA", 7, 11);
}

int Deror::CONT_V() {
    trace.enter("CONT_V");
    archive.O(Mvea_slot);
    MASCV();
    long shown = 0;  // the carrier whose account this visit shows
    for (;;) {
        show_bar(account_bar());
        // carrier_account_ outlives the visit, so the field offers the last carrier again; it
        // stays blank while none was chosen.
        const int code = edit(2, 22, 4, carrier_account_ > 0 ? std::to_string(carrier_account_) : "", 1);
        long typed = stock::whole(edited());
        if (code == framework::kExitEsc) break;
        if (code == 2) {
            // The advances of the carrier whose account is shown: the one
            // held from an earlier visit is shown first.
            if (shown == 0 && carrier_account_ > 0) COV015(shown = carrier_account_);
            if (shown > 0) ACCOVET(shown);
            else beep();
            // Whatever was typed in the field is dropped here, so this key does not change the
            // carrier.
            continue;
        }
        if (code == 9) {
            const int chosen = r6100();
            // Without a choice from the search, the account on show stays as it is.
            if (chosen < 1) continue;
            typed = chosen;
        } else if (code == framework::kExitPageUp) {
            if (carrier_account_ <= 1) continue;
            typed = carrier_account_ - 1;
        } else if (code == framework::kExitPageDown) {
            // With 12 carriers, Page Down on number 12 does nothing; with none chosen yet,
            // carrier_account_ is 0 and it goes to number 1.
            if (carrier_account_ >= carrier_count_) continue;
            typed = carrier_account_ + 1;
        }
        // Checked before anything is stored, so a wrong number leaves both carrier_account_ and
        // shown unchanged. An empty list refuses every number.
        if (typed < 1 || typed > carrier_count_) {
            beep();
            continue;
        }
        carrier_account_ = shown = typed;
        COV015(shown);
    }
    // The window is moved away here; the next visit gets a new one from MASCV.
    framework::FINCHIU(screen.screen(), std::move(account_window_));
    return kMainMenu;
}

// The account of carrier c: its trips of the season, their value and the
// advances.
void Deror::COV015(long c) {
    trace.enter("COV015");
    Vettor carrier;
    archive.get(Vettor_slot, c);
    L_23(archive.buffer(Vettor_slot), carrier);
    show(2, 22, framework::format_mask("####", static_cast<int>(c)), 0, 15);
    show(3, 2, fit(nul_to_blank(carrier.carrier_name), 30), 1, 7);
    show(5, 2, fit(nul_to_blank(carrier.carrier_address), 30), 1, 7);
    show(6, 2, fit(nul_to_blank(carrier.carrier_town), 30), 1, 7);
    const float price = carrier.carrier_trip_price.value;
    show(7, 2, fit(framework::format_mask("#####.##", price), 30), 1, 7);
    long trips = 0;
    // One pass does two jobs: the first function picks the movements of this carrier, comparing
    // numbers rather than text, and the second counts each one as a trip, while the returned total
    // gives the kilograms.
    const float kilograms =
        each_movement([&](const Movs& f) { return stock::whole(f.pom_carrier.text) == c; },
                      [&](long, const LoadedMovement&) { ++trips; });
    // The value depends on the number of trips, not on the weight: 4 trips at 150.00 make 600.00,
    // whatever was carried.
    const float worth = price * static_cast<float>(trips);
    show(10, 13, framework::format_mask("########", kilograms), 0, 11);
    show(11, 13, framework::format_mask("####", static_cast<int>(trips)), 0, 11);
    show(11, 19, framework::format_mask("#####.##", price), 0, 11);
    show(11, 30, framework::format_mask(amount_mask, worth), 0, 11);
    show_bar(account_bar());
    Mvea advances;
    archive.get(Mvea_slot, c);
    L_78(archive.buffer(Mvea_slot), advances);
    float paid = 0;
    // All 40 entries are shown and added up, unused ones included, so gaps in the list do not cut
    // the total short.
    for (int k = 0; k < advance_entries; ++k) {
        const Num& amount = advances.carrier_advance_amount[static_cast<size_t>(k)];
        show(3 + k, 42, framework::DATBAR(advances.carrier_advance_date[static_cast<size_t>(k)]), 7, 11);
        show(3 + k, 51, framework::format_mask(amount_mask, amount.value), 7, 11);
        paid += amount.value;
    }
    show(44, 51, framework::format_mask(amount_mask, paid), 15, 12);
    show(13, 30, framework::format_mask(amount_mask, paid), 0, 11);
    // With 600.00 earned and 250.00 advanced, the balance is 350.00; it turns negative when the
    // advances exceed the value of the trips.
    show(17, 30, framework::format_mask(amount_mask, worth - paid), 14, 12);
}

// The advances of carrier c.
void Deror::ACCOVET(long c) {
    trace.enter("ACCOVET");
    // The columns 42 and 51 match those COV015 uses for date and amount, so editing happens in
    // place on the list.
    edit_entry_list(Mvea_slot, c, {{"carrier_advance_date", 42, 6, ""}, {"carrier_advance_amount", 51, 10, amount_mask}});
    // Reads the record again and redraws, so the total of the advances and the balance follow the
    // edit.
    COV015(c);
}

}  // namespace qira::deror
