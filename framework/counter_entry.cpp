// The counter typed over by hand at a program's number field.
#include "archives/counters.h"
#include "archives/numtext.h"
#include "framework/program.h"

namespace qira::framework {

// Returns true only once the new number is stored; Esc, an unchanged number or an answer other
// than S leaves the counter alone.
bool ConsoleProgram::retype_counter(int row, int column, long shown, long last_record, int slot, long k,
                                    std::string_view field_name) {
    trace.enter("PROGR");
    if (edit(row, column, 5, std::to_string(shown)) == kExitEsc) return false;
    const long typed = archives::whole(edited());
    // Equal to the last record is allowed: with 120 on file, 119 is refused and 120 passes.
    if (typed < last_record) {
        notice("PROGRESSIVO", "Non si puo' scendere sotto l'ultima registrazione (" + std::to_string(last_record) + ")");
        return false;
    }
    if (typed == shown) return false;
    show(24, 2, "Confermi il nuovo progressivo " + std::to_string(typed) + "? [S/N]: ", 15, 4);
    const int exit = edit(24, 46, -1, "");
    // Wiped before the answer is judged, so the question goes whatever was answered.
    show(24, 2, std::string(60, ' '), 0, 7);
    if (exit == kExitEsc || (edited() != "S" && edited() != "s")) return false;
    archives::set_counter(archive, slot, k, field_name, typed);
    archive.close(slot);
    return true;
}

}  // namespace qira::framework
