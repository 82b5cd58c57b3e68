/*
 * Fills the state's country table with nations or foreign countries, sizes the list window and
 * hands both to pick(), whose result goes back to the caller unchanged.
 */
#include "reflists/pick.h"
#include "reflists/reflists.h"
#include "reflists/row_text.h"
#include "reflists/rows.h"

namespace qira::reflists {

namespace {
constexpr framework::Attr kCountryBar = 0x4F;
}  // namespace

int RIC_NAZ(RefListState& state) {
    state.country_table = nation_rows();
    set_country_list_window(state.screen.window);
    return pick(state, state.country_table, 1, pad_right("NAZIONE", 38) + "SIGLA  ", kCountryBar);
}

int RIC_PAE(RefListState& state) {
    // Replaces the rows an earlier RIC_NAZ() left, as both lists share this table.
    state.country_table = foreign_country_rows();
    set_country_list_window(state.screen.window);
    return pick(state, state.country_table, 1, pad_right("PAESE ESTERO", 91) + "CODICE  ",
                kCountryBar);
}

}  // namespace qira::reflists
