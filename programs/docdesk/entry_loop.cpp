// The dispatch of the entry steps.
#include "programs/docdesk/docdesk.h"

namespace qira::documents {

// Ties the entry steps together: the constructor points the line-entry hooks at this object's own
// routines, and run_step maps a step number to the routine that performs it and hands back the
// step to run next.
DocDesk::DocDesk(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)) {
    field.key_mask = "11111111111";  // every function key ends a field
    state_.line_entry.hooks.sizes = [this](int line) { r44000(line); };
    state_.line_entry.hooks.CALRA = [this] { CALRA(); };
    state_.line_entry.hooks.lot = [this](int line) { return LLOT10(line); };
    state_.line_entry.hooks.ASS1 = [this](int line) { ASS1(line); };
    state_.line_entry.hooks.VCIST = [this] { return VCIST(); };
}

int DocDesk::run_step(int next) {
    switch (next) {
        case step::top: return r370();
        case step::restart: return r2010();
        case step::selection: return r400();
        case step::prompt: return r410();
        case step::show: return r440();
        case step::header: return r500();
        case step::print_dialog: return FATSTA();
        case step::lines: return LineSteps(*this).run(LineSteps::start);
        case step::totals: return r800();
        // step::exit has no case of its own, so it lands here together with unknown numbers.
        default: return step::exit;
    }
}

}  // namespace qira::documents
