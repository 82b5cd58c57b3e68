// CESTEX: the crate types. A type is chosen by its code (its record
// number), its fields are edited one after the other, and the record is
// written when the last is confirmed. ESC on the code closes the window.
#include <stdexcept>
#include <utility>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "programs/ZAVEZA/citrusbase/list_window.h"
#include "programs/ZAVEZA/citrusbase/pick_rows.h"
#include "programs/citrustools/citrustools.h"
#include "programs/citrustools/crate_store.h"

namespace qira::citrustools {

using archives::trim;

namespace {

constexpr int code_row = 12, code_column = 25, count_column = 32;

archives::Num num_of(std::string_view text) { return {trim(text), archives::read_single(text)}; }
std::string initial_of(const archives::Num& n) { return n.value != 0 ? trim(n.text) : std::string(); }

}  // namespace

void CitrusTools::show_crate(long code, const archives::Cestel& crate) {
    show(code_row, code_column, framework::format_mask("#####", static_cast<int>(code)), 15, 8);
    show(14, 25, archives::fit(crate.description, 30), 15, 8);
    show(16, 25, framework::format_mask("###,###.##", crate.value.value), 15, 8);
    show(18, 25, framework::format_mask("###.##", crate.crate_kg.value), 15, 8);
}

int CitrusTools::r6500() {
    trace.enter(6500);
    show_bar("");
    return citrus::pick_line(console, citrus::crate_rows(archive, stored_crate_type_count()), citrus::crate_heading(),
                             citrus::Look::small);
}

void CitrusTools::CESTEX() {
    trace.enter("CESTEX");
    framework::SavedScreen saved = open_job_window(10, 10, 20, 60, "CESTELLI");
    show(12, 12, "Codice     : ..... [.....]", 11, 0);
    show(14, 12, "Descrizione: ..............................", 11, 0);
    show(16, 12, "Valore Euro: ...,...,..", 11, 0);
    show(18, 12, "Peso     Kg: ...,..", 11, 0);
    long code = 0;
    for (;;) {
        const long count = stored_crate_type_count();
        show(code_row, count_column, framework::format_mask("#####", static_cast<int>(count)), 11, 1);
        show_bar(search_bar_);
        const int exit = edit(code_row, code_column, 5, code > 0 ? std::to_string(code) : std::string());
        if (exit == framework::kExitEsc) break;
        long wanted = archives::whole(edited());
        if (exit == 9) {
            wanted = r6500();
            if (wanted < 1) continue;
        } else if (exit == framework::kExitPageUp) {
            if (code < 2) continue;
            wanted = code - 1;
        } else if (exit == framework::kExitPageDown) {
            if (code >= 1 && code < count) wanted = code + 1;
            else if (code <= count) continue;
        }
        if (wanted < 0 || wanted > count + 1) {
            beep();
            continue;
        }
        code = wanted == 0 ? count + 1 : wanted;
        archives::Cestel crate;
        archive.get(archives::Cestel_slot, code);
        archives::L_310(archive.buffer(archives::Cestel_slot), crate);
        show_crate(code, crate);
        if (!edit_crate(code, crate)) {
            archive.get(archives::Cestel_slot, code);
            archives::L_310(archive.buffer(archives::Cestel_slot), crate);
            show_crate(code, crate);
            continue;
        }
        try {
            const long written = save_crate(archive, code > count ? 0 : code, crate);
            if (written != code) notice("ATTENZIONE", "Cestello registrato con il codice " + std::to_string(written));
            code = written;
        } catch (const std::runtime_error& failed) {
            notice("ATTENZIONE", failed.what());
        }
        show_crate(code, crate);
    }
    framework::FINCHIU(screen.screen(), std::move(saved));
}

// The fields of crate `code`, from the description to the weight; false
// when left with ESC. Page keys on the description step to the crate before
// or after, as on the code.
bool CitrusTools::edit_crate(long& code, archives::Cestel& crate) {
    int at = 0;
    while (at < 3) {
        int exit = 0;
        if (at == 0) {
            show_bar(page_bar_);
            exit = edit(14, 25, -30, trim(crate.description));
            if (exit == framework::kExitEsc) return false;
            const long count = stored_crate_type_count();
            if ((exit == framework::kExitPageUp && code >= 2) ||
                (exit == framework::kExitPageDown && code < count)) {
                code += exit == framework::kExitPageUp ? -1 : 1;
                archive.get(archives::Cestel_slot, code);
                archives::L_310(archive.buffer(archives::Cestel_slot), crate);
                show_crate(code, crate);
                continue;
            }
            if ((exit == framework::kExitPageUp) || (exit == framework::kExitPageDown && code == count)) continue;
            if (trim(edited()).empty()) continue;
            crate.description = edited();
            show(14, 25, archives::fit(crate.description, 30), 15, 8);
        } else if (at == 1) {
            show_bar(search_bar_);
            exit = edit(16, 25, 10, initial_of(crate.value));
            if (exit == framework::kExitEsc) return false;
            if (exit != framework::kExitUp) crate.value = num_of(edited());
            show(16, 25, framework::format_mask("###,###.##", crate.value.value), 15, 8);
        } else {
            exit = edit(18, 25, 6, initial_of(crate.crate_kg));
            if (exit == framework::kExitEsc) return false;
            if (exit != framework::kExitUp) crate.crate_kg = num_of(edited());
            show(18, 25, framework::format_mask("###.##", crate.crate_kg.value), 15, 8);
        }
        if (at > 0 && exit == framework::kExitUp) {
            --at;
            continue;
        }
        ++at;
    }
    return true;
}

}  // namespace qira::citrustools
