// CESTEX: the crate types. A type is chosen by its code (its record
// number), its fields are edited one after the other, and the record is
// written when the last is confirmed. ESC on the code closes the window.
#include <utility>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "citrus/list_window.h"
#include "citrus/pick_rows.h"
#include "programs/citrustools/citrustools.h"
#include "programs/citrustools/code_form.h"
#include "programs/citrustools/crate_store.h"

namespace qira::citrustools {

using archives::trim;

namespace {

archives::Num typed_number(std::string_view text) { return {trim(text), archives::read_single(text)}; }
// A zero is offered as an empty field; any other number is offered as its stored text, not as the
// masked form on the screen.
std::string number_to_edit(const archives::Num& n) { return n.value != 0 ? trim(n.text) : std::string(); }

}  // namespace

// Column 25 is where the labels of CESTEX end: they start at 12 and take 13 characters. The masks
// are 10 and 6 characters wide, the same widths edit_crate gives to the two number fields.
void CitrusTools::show_crate(const archives::Cestel& crate) {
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
    archives::Cestel crate;
    // The row and columns stay at the defaults of CodeForm, which fit the first label: code at
    // column 25, count at 32, after five dots and " [".
    CodeForm form;
    form.count = [&] { return stored_crate_type_count(); };
    form.pick = [&] { return r6500(); };
    form.load = [&](long code) {
        archive.get(archives::Cestel_slot, code);
        archives::L_310(archive.buffer(archives::Cestel_slot), crate);
        show_crate(crate);
    };
    form.edit = [&](long& code) { return edit_crate(code, crate); };
    form.save = [&](long code) {
        long saved = 0;
        // The code written comes out through `saved`, since the callable given to save_whole
        // returns nothing. It differs from `code` when that is 0, for a new crate type.
        save_whole([&] { saved = save_crate(archive, code, crate); });
        return saved;
    };
    run_code_form(form);
    framework::FINCHIU(screen.screen(), std::move(saved));
}

// The fields of crate `code`, from the description to the weight; false
// when left with ESC. Page keys on the description step to the crate before
// or after, as on the code.
bool CitrusTools::edit_crate(long& code, archives::Cestel& crate) {
    // Counts the fields: 0 the description, 1 the value, 2 the weight. Reaching 3 means all were
    // confirmed, and the caller then saves.
    int at = 0;
    while (at < 3) {
        int exit = 0;
        if (at == 0) {
            show_bar(page_bar_);
            exit = edit(14, 25, -30, trim(crate.description));
            if (exit == framework::kExitEsc) return false;
            // Tested before the description is stored, so text typed before a page move never
            // reaches either record.
            const PageStep step = page_step(exit, code, stored_crate_type_count());
            if (step == PageStep::moved) {
                show(12, 25, framework::format_mask("#####", static_cast<int>(code)), 15, 8);
                archive.get(archives::Cestel_slot, code);
                archives::L_310(archive.buffer(archives::Cestel_slot), crate);
                show_crate(crate);
            }
            if (step != PageStep::none) continue;
            // A crate type needs a description: the field is edited again until it holds
            // something, whichever key other than ESC left it.
            if (trim(edited()).empty()) continue;
            crate.description = edited();
            show(14, 25, archives::fit(crate.description, 30), 15, 8);
        } else if (at == 1) {
            show_bar(search_bar_);
            exit = edit(16, 25, 10, number_to_edit(crate.value));
            if (exit == framework::kExitEsc) return false;
            // Going up keeps the number as it was, and the line below draws it over what was
            // typed.
            if (exit != framework::kExitUp) crate.value = typed_number(edited());
            show(16, 25, framework::format_mask("###,###.##", crate.value.value), 15, 8);
        } else {
            // No bar is set here: this field is reached only from the value, whose bar is still
            // showing.
            exit = edit(18, 25, 6, number_to_edit(crate.crate_kg));
            if (exit == framework::kExitEsc) return false;
            if (exit != framework::kExitUp) crate.crate_kg = typed_number(edited());
            show(18, 25, framework::format_mask("###.##", crate.crate_kg.value), 15, 8);
        }
        // Only the two numbers can go back a field. On the description the up key counts as a
        // confirmation, and the value comes next.
        if (at > 0 && exit == framework::kExitUp) {
            --at;
            continue;
        }
        ++at;
    }
    return true;
}

}  // namespace qira::citrustools
