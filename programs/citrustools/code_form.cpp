// The code field of the crate-type and collection-centre forms, and the
// walk from code to fields to the save.
#include "programs/citrustools/code_form.h"

#include <stdexcept>

#include "archives/numtext.h"
#include "framework/field_editor.h"
#include "framework/numbers.h"
#include "programs/citrustools/citrustools.h"

namespace qira::citrustools {

// `code` changes only when the result is moved. With a count of 10, page down takes 9 to 10, stays
// at 10, and on the new code 11 is no page move; page up takes 11 to 10 and stays at 1.
PageStep page_step(int exit, long& code, long count) {
    if (exit == framework::kExitPageUp) {
        if (code < 2) return PageStep::again;
        --code;
        return PageStep::moved;
    }
    if (exit == framework::kExitPageDown) {
        if (code < count) {
            ++code;
            return PageStep::moved;
        }
        if (code == count) return PageStep::again;
    }
    return PageStep::none;
}

// Runs until ESC on the code field. The code last worked on stays in `code`, is offered again at
// the next turn and is where the page keys start from.
void CitrusTools::run_code_form(const CodeForm& form) {
    long code = 0;
    for (;;) {
        const long count = form.count();
        show(form.code_row, form.count_column, framework::format_mask("#####", static_cast<int>(count)), 11, 1);
        show_bar(search_bar_);
        const int exit = edit(form.code_row, form.code_column, 5, code > 0 ? std::to_string(code) : std::string());
        if (exit == framework::kExitEsc) return;
        long wanted = archives::whole(edited());
        if (exit == 9) {
            wanted = form.pick();
            if (wanted < 1) continue;
        } else if (long moved = code; exit == framework::kExitPageUp || exit == framework::kExitPageDown) {
            // The step starts from the code last shown, not from the digits typed; these count
            // only when the key is no page move.
            const PageStep step = page_step(exit, moved, count);
            if (step == PageStep::again) continue;
            if (step == PageStep::moved) wanted = moved;
        }
        // With a count of 10 the codes 0 to 11 pass and 12 beeps; 0 or an empty field then becomes
        // 11, the new record.
        if (wanted < 0 || wanted > count + 1) {
            beep();
            continue;
        }
        code = wanted == 0 ? count + 1 : wanted;
        show(form.code_row, form.code_column, framework::format_mask("#####", static_cast<int>(code)), 15, 8);
        form.load(code);
        // The fields get a copy, as page keys there may change it. On ESC the form goes back to
        // the record it was entered with, and the load discards the edits.
        long edited_code = code;
        if (!form.edit(edited_code)) {
            show(form.code_row, form.code_column, framework::format_mask("#####", static_cast<int>(code)), 15, 8);
            form.load(code);
            continue;
        }
        code = edited_code;
        // A record beyond the stored count is a new one: its code is taken
        // at the save, and may differ from the one shown.
        try {
            const long written = form.save(code > form.count() ? 0 : code);
            if (written != code) notice("ATTENZIONE", "Registrato con il codice " + std::to_string(written));
            code = written;
        } catch (const std::runtime_error& failed) {
            notice("ATTENZIONE", failed.what());
        }
        show(form.code_row, form.code_column, framework::format_mask("#####", static_cast<int>(code)), 15, 8);
        form.load(code);
    }
}

}  // namespace qira::citrustools
