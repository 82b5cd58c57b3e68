// CONT_F: the season's account of a pomace supplier (trips, kilograms and
// their value, advances, spent pomace given back on its list and on the
// linked customer's documents, balance) with its two lists, advances (MFOA)
// and spent pomace (MFOS).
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

// The number of entries in each list, and so of rows: entry 0 is on row 3 and entry 39 on row 42.
// The mask drawn by MASCF has the same 40 rows.
constexpr int entries = 40;
// Ten characters, the same width as amount_dots, so that a figure covers its placeholder exactly.
const std::string amount_mask = "###,###.##";

std::string dots(size_t n) { return std::string(n, '\xFA'); }
std::string amount_dots() { return dots(3) + "," + dots(3) + "." + dots(2); }
std::string date_dots() { return dots(2) + "/" + dots(2) + "/" + dots(2); }

// Laid out like the bars of start-up, with a digit and a caption of 10 for each key. The captions
// of F2, F3 and F9 answer to the codes 2, 3 and 9 tested in CONT_F.
std::string account_bar() {
    const char* captions[] = {"", "Acconti", "Deror Esau", "", "", "", "", "", "Ricerca"};
    std::string tags;
    for (int k = 1; k <= 9; ++k) tags += std::to_string(k) + fit(captions[k - 1], 10) + "|";
    return tags + fit("Pag+-", 10) + "|" + std::string(10, ' ');
}

}  // namespace

// Draws the empty account: the supplier and the reckoning on the left, the advances from column 41
// and the spent pomace from column 61. COF015 writes its figures at the same places, so a column
// moved here must be moved there too.
void Deror::MASCF() {
    // The literals are split after the box characters because a hex escape takes in all the hex
    // digits that follow: without the split, the A and C of "ACCONTI" would become part of the
    // code.
    const std::string title = "CONTEGGI FORNITORI                    \xB3" "ACCONTI            \xBA" "CONSEGNE DEROR ESAUSTA " +
                              framework::format_mask("##.####", spent_pomace_price_);
    // Kept in a member because CONT_F, not this method, closes the window at the end.
    account_window_ = framework::FINAPRI(screen.screen(), framework::message_window(1, 1, 44, 100), title);
    show(2, 2, "Fornitore [1/" + framework::format_mask("####", static_cast<int>(supplier_count_)) + "]: ", 0, 11);
    for (int row = 3; row <= 5; ++row) show(row, 2, dots(30), 0, 7);
    show(6, 2, dots(5) + " " + dots(24), 0, 7);
    show(7, 2, dots(16) + "   " + dots(11), 0, 7);
    show(10, 2, "N. Viaggi: " + dots(4), 0, 11);
    show(11, 2, "Kg. Deror: " + dots(8) + "  = Euro " + amount_dots(), 0, 11);
    show(13, 2, "Acconti              -      " + amount_dots(), 0, 11);
    show(15, 2, "Deror Esausta cons   -      " + amount_dots(), 0, 11);
    show(16, 2, "                           ___________", 0, 11);
    show(17, 2, "Saldo                =      " + amount_dots(), 0, 11);
    show(2, 41, "\xB3" "Data     Importo   \xBA" "Data     Kg       Importo   ", 15, 8);
    for (int row = 3; row <= 42; ++row) {
        // The columns follow from the widths: bar 41, date 42 to 49, amount 51 to 60, bar 61, date
        // 62 to 69, kilograms 71 to 78, amount 80 to 89.
        show(row, 41, "\xB3" + date_dots() + " " + amount_dots() + "\xBA" + date_dots() + " " + dots(8) + " " +
                          amount_dots(), 7, 11);
        // The two bars are drawn again over the row to give them the brighter colour of the
        // heading.
        show(row, 41, "\xB3", 15, 11);
        show(row, 61, "\xBA", 15, 11);
    }
    // Row 43 is for the figures from the linked customer's documents, which are not among the 40
    // entries.
    show(43, 41, "\xB3" + std::string(19, ' ') + "\xBA" "DDT" + std::string(25, ' '), 15, 11);
}

// Runs the account window until Esc. A valid supplier number, typed, searched or reached by the
// page keys, loads the linked customer's figures and shows the account; F2 and F3 open the two
// lists of the supplier on display.
int Deror::CONT_F() {
    trace.enter("CONT_F");
    // Both lists are opened before the loop because COF015 reads them without opening them.
    archive.O(Mfoa_slot);
    archive.O(Mfos_slot);
    MASCF();
    long shown = 0;  // the supplier whose account this visit shows
    for (;;) {
        trace.enter("COF010");
        show_bar(account_bar());
        // supplier_account_ outlives the visit, so the supplier last shown is offered again.
        const int code = edit(2, 22, 4, supplier_account_ > 0 ? std::to_string(supplier_account_) : "", 1);
        long typed = stock::whole(edited());
        if (code == framework::kExitEsc) break;
        if (code == 2 || code == 3) {
            // The lists belong to the supplier whose account is shown: the
            // one held from an earlier visit is shown first.
            if (shown == 0) {
                // With no supplier held there is no account whose list could be opened.
                if (supplier_account_ == 0) {
                    beep();
                    continue;
                }
                shown = supplier_account_;
                LEGGICLI(shown);
                COF015(shown);
            }
            if (code == 2) {
                trace.enter("ACCOFOR");
                // Columns 42 and 51 are those of the date and amount in the mask.
                edit_entry_list(Mfoa_slot, shown, {{"advance_date", 42, 6, ""}, {"advance_amount", 51, 10, amount_mask}});
            } else {
                trace.enter("SANSFOR");
                edit_entry_list(Mfos_slot, shown,
                                {{"supply_date", 62, 6, ""}, {"supply_value1", 71, 8, "########"},
                                 {"supply_value2", 80, 10, amount_mask}},
                                [&](const std::vector<std::string>& entry) {
                                    // The amount is the kilograms of the entry times the price
                                    // read at start-up, rounded to cents: 1000 kg at 0.0250 gives
                                    // 25.00.
                                    return number_text(framework::ROUND(spent_pomace_price_ * read_single(entry[1]), 2));
                                });
            }
            // The account is shown again because the edited list changes its totals and the
            // balance. The linked customer's figures are not read again.
            COF015(shown);
            continue;
        }
        if (code == 9) {
            const int chosen = r6000(9);
            if (chosen < 1) continue;
            typed = chosen;
        } else if (code == framework::kExitPageUp) {
            // The page keys move from the supplier held, not from a number just typed, and do
            // nothing at either end of the range.
            if (supplier_account_ <= 1) continue;
            typed = supplier_account_ - 1;
        } else if (code == framework::kExitPageDown) {
            if (supplier_account_ >= supplier_count_) continue;
            typed = supplier_account_ + 1;
        }
        if (typed < 1 || typed > supplier_count_) {
            beep();
            continue;
        }
        // Only a number within the range gets here, so both the remembered and the shown supplier
        // stay valid. LEGGICLI must come before COF015, which uses the linked_ figures it fills.
        supplier_account_ = shown = typed;
        LEGGICLI(shown);
        COF015(shown);
    }
    framework::FINCHIU(screen.screen(), std::move(account_window_));
    return kMainMenu;
}

void Deror::LEGGICLI(long s) {
    trace.enter("LEGGICLI");
    LinkedSearch search;
    search.supplier = s;
    search.customer_count = customer_count_;
    search.season = season_;
    search.spent_pomace_article = stock::whole(pars_.article_exhausted_pomace.text);
    // The qualified name calls the function of the namespace; without it this method would hide
    // that function.
    linked_ = deror::LEGGICLI(archive.codes(), search);
}

// The account of supplier s.
void Deror::COF015(long s) {
    trace.enter("COF015");
    Party supplier;
    archive.get(Party_slot, s);
    L_2(archive.buffer(Party_slot), supplier);
    auto text = [](const std::string& t, size_t n) { return fit(nul_to_blank(t), n); };
    show(2, 22, framework::format_mask("####", static_cast<int>(s)), 0, 15);
    show(2, 32, "Cli: " + framework::format_mask("####", static_cast<int>(linked_.customer)), 0, 11);
    // The two years are put after a fixed "20", so they are expected as two digits: "23" and "24"
    // show as 2023/2024.
    show(4, 32, "20" + linked_.previous_year + "/20" + linked_.current_year, 0, 11);
    show(3, 2, text(supplier.party_name, 30), 1, 7);
    show(4, 2, text(supplier.party_name2, 30), 1, 7);
    show(5, 2, text(supplier.party_address, 30), 1, 7);
    show(6, 2, text(supplier.party_cap, 5) + " " + text(supplier.party_town, 24), 1, 7);
    show(7, 2, text(supplier.party_tax_code, 16) + " - " + text(supplier.party_vat_no, 11), 1, 7);
    show(43, 71, framework::format_mask("########", linked_.kilograms), 15, 11);
    show(43, 80, framework::format_mask(amount_mask, linked_.amount), 15, 11);

    long trips = 0;
    float worth = 0;
    // One pass over the movements does both jobs: the filter keeps those of supplier s, the
    // callback counts trips and adds up their value, and the call itself returns the kilograms.
    const float kilograms = each_movement([&](const Movs& f) { return stock::whole(f.pom_supplier.text) == s; },
                                          [&](long, const LoadedMovement& m) {
                                              ++trips;
                                              worth += m.amounts.total;
                                          });
    show(10, 13, framework::format_mask("####", static_cast<int>(trips)), 0, 11);
    show(11, 13, framework::format_mask("########", kilograms), 0, 11);
    show(11, 30, framework::format_mask(amount_mask, worth), 0, 11);
    show_bar(account_bar());

    Mfoa advances;
    archive.get(Mfoa_slot, s);
    L_75(archive.buffer(Mfoa_slot), advances);
    Mfos spent;
    archive.get(Mfos_slot, s);
    L_76(archive.buffer(Mfos_slot), spent);
    // The spent pomace starts from the linked customer's figures on row 43, so the totals on row
    // 44 cover that row as well as the 40 entries; the advances start from 0.
    float paid = 0, spent_kg = linked_.kilograms, spent_amount = linked_.amount;
    for (size_t k = 0; k < entries; ++k) {
        const int row = 3 + static_cast<int>(k);
        show(row, 42, framework::DATBAR(advances.advance_date[k]), 7, 11);
        show(row, 51, framework::format_mask(amount_mask, advances.advance_amount[k].value), 7, 11);
        paid += advances.advance_amount[k].value;
        show(row, 62, framework::DATBAR(spent.supply_date[k]), 7, 11);
        show(row, 71, framework::format_mask("########", spent.supply_value1[k].value), 7, 11);
        show(row, 80, framework::format_mask(amount_mask, spent.supply_value2[k].value), 7, 11);
        spent_kg += spent.supply_value1[k].value;
        spent_amount += spent.supply_value2[k].value;
    }
    show(44, 51, framework::format_mask(amount_mask, paid), 15, 12);
    show(44, 71, framework::format_mask("########", spent_kg), 15, 12);
    show(44, 80, framework::format_mask(amount_mask, spent_amount), 15, 12);
    show(13, 30, framework::format_mask(amount_mask, paid), 0, 11);
    show(15, 30, framework::format_mask(amount_mask, spent_amount), 0, 11);
    // The balance is the value of the pomace less the advances and the spent pomace: 1000 - 300 -
    // 150 leaves 550. It is negative when the supplier has received more than the deliveries are
    // worth.
    show(17, 30, framework::format_mask(amount_mask, worth - paid - spent_amount), 14, 12);
}

}  // namespace qira::deror
