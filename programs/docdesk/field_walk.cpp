/*
 * Moves one index through the list of steps: a taken answer advances it, a step's back index sends
 * it elsewhere, and a refusal or F9 leaves it in place. Values go through each step's pointer into
 * the caller's draft as they are taken, so after a false result the draft may be half filled.
 */
#include "programs/docdesk/field_walk.h"

#include <cctype>

#include "archives/record.h"
#include "framework/field_editor.h"

namespace qira::documents {

bool walk_fields(const std::vector<WalkStep>& steps, std::size_t first, const WalkIo& io) {
    int open = 0;
    // Steps sharing a window keep it open; otherwise the old one is closed before the new one
    // opens.
    auto window_for = [&](int wanted) {
        if (wanted == open) return;
        if (open) io.open_window(0);
        if (wanted) io.open_window(wanted);
        open = wanted;
    };
    std::size_t i = first;
    while (i < steps.size()) {
        const WalkStep& step = steps[i];
        window_for(step.window);
        if (step.before) step.before();
        const std::string initial = step.shown ? step.shown(*step.value) : *step.value;
        const int exit = io.edit(step.row, step.column, step.width, initial);
        if (exit == framework::kExitEsc) {
            window_for(0);
            return false;
        }
        if (exit == framework::kExitUp && step.back >= 0) {
            i = static_cast<std::size_t>(step.back);
            continue;
        }
        if (exit == 9 && step.f9) {
            step.f9(*step.value);
            continue;
        }
        std::string typed = io.edited();
        // accept may rewrite `typed`, and the rewritten text is what gets stored.
        if (step.accept && !step.accept(typed)) {
            io.beep();
            continue;
        }
        *step.value = typed;
        if (step.done) step.done(typed);
        ++i;
    }
    window_for(0);
    return true;
}

// With "SN" allowed, " s " is taken as "S"; "sn" and an empty field are refused.
std::function<bool(std::string&)> one_of(std::string allowed) {
    return [allowed](std::string& typed) {
        std::string t = archives::trim(typed);
        if (t.size() != 1) return false;
        t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
        if (allowed.find(t[0]) == std::string::npos) return false;
        typed = t;
        return true;
    };
}

}  // namespace qira::documents
