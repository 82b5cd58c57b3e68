// 55000: a party's opening balance, debit and credit. They stay on the card
// until its save, like every other field. F3 blanks the opening balance of
// every party of the archive, after a question, and ends the program.
#include <string>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "programs/partydesk/partydesk.h"

namespace qira::partydesk {

namespace {
constexpr int kParty = 2;

template <typename Number>
void set_amount(Number& field, const std::string& typed) {
    field.text = archives::trim(typed);
    field.value = static_cast<decltype(field.value)>(archives::read_number(typed));
}
}  // namespace

void PartyDesk::r55000() {
    trace.enter(55000);
    show_bar(framework::function_tags({{1, "-"}, {3, "AzzeraTutt"}}));
    int row = 35;
    while (row <= 37) {
        show(row, 19, std::string(14, ' '), 0, 11);
        const double value = row == 35 ? party.party_opening_balance.value
                           : row == 36 ? party.party_turnover1.value
                                       : party.party_turnover2.value;
        const int exit = edit(row, 19, 9, archives::trim(framework::format_mask("#########", value)));
        if (exit == framework::kExitEsc) break;
        if (row == 35 && exit == 3) {
            clear_opening_balances();
            show_bar(framework::function_tags({{1, "-"}, {3, "AzzeraTutt"}}));
            continue;
        }
        if (exit == framework::kExitUp) {
            if (row > 35) --row;
            continue;
        }
        if (row == 35) set_amount(party.party_opening_balance, edited());
        if (row == 36) set_amount(party.party_turnover1, edited());
        if (row == 37) set_amount(party.party_turnover2, edited());
        if (row == 35) show_bar(bars.blank);
        ++row;
    }
    r23000();
}

// F3 of the balances: every opening balance of the archive blanked, one
// field at a time under its record's lock, once the user confirms; then
// the program ends, as the card on screen no longer holds what is stored.
void PartyDesk::clear_opening_balances() {
    show(39, 3, "AZZERA TUTTI I SALDI INIZIALI - PROCEDO [S/N]: ", 14, 12);
    const int exit = edit(39, 50, -1, "N");
    show(39, 3, std::string(50, ' '), 0, 11);
    if (exit == framework::kExitEsc || archives::trim(edited()) != "S") return;
    save_whole([&] {
        for (long k = 1; k <= count; ++k)
            archives::change_field(archive, kParty, k, "party_opening_balance",
                                   [](std::string_view) { return std::string(); });
    });
    throw framework::Jump{framework::kExitStep};
}

}  // namespace qira::partydesk
