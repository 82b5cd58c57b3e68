/*
 * Loads the code table used to check movements and runs the operation-code list, whose result,
 * even -1, also replaces the program's search result.
 */
#include "reflists/pick.h"
#include "reflists/reflists.h"
#include "reflists/rows.h"

namespace qira::reflists {

void ELECAUS(RefListState& state) { state.operation_codes = operation_codes(); }

int XCAUSA(RefListState& state) {
    state.pick_table = operation_code_rows();
    set_code_list_window(state.screen.window);
    state.search_result = pick(state, state.pick_table, 0, "", 0xCF);
    return state.search_result;
}

}  // namespace qira::reflists
