// The entry loop of the article program.
#include "programs/itemdesk/itemdesk.h"

namespace qira::itemdesk {

// Runs the routine of one step and returns the next step; title and redraw lead to the prompt, and
// an unknown step returns kExitStep.
int ItemDesk::run_step(int step) {
    switch (step) {
        case step::title:
            r10000();
            r10010();
            return step::prompt;
        case step::prompt: return r1000();
        case step::card: return r1050();
        case step::redraw:
            r10010();
            return step::prompt;
        default: return framework::kExitStep;
    }
}

}  // namespace qira::itemdesk
