// 100 and 200: "PROCEDO [S/N]: " of both modes, with the marks file shown
// (F6) and tidied (F7) and the received order file shown (F9).
#include "archives/record.h"
#include "framework/legend.h"
#include "platform/outside/outside.h"
#include "programs/relaydesk/exchange.h"
#include "programs/relaydesk/relaydesk.h"

namespace qira::relaydesk {

int RelayDesk::r100(int label) {
    trace.enter(label == step::send_prompt ? "100" : "200");
    for (;;) {
        show_bar(tags_);
        show(4, 14, "PROCEDO [S/N]: ", 7, 0);
        field.upper_case = 1;
        const int exit = edit(4, 29, -1, "N");
        if (exit == 6 || exit == 9) {
            const std::string name = exit == 6 ? marks_name() : orders_name();
            const process::Outcome shown = outside::edit_text_file(name, terminal_hooks());
            if (!shown.ok) notice("ATTENZIONE", shown.message);
            continue;
        }
        if (exit == 7) {
            tidy_marks(archive);
            continue;
        }
        if (exit == framework::kExitEsc) return framework::kExitStep;
        const std::string answer = archives::trim(edited());
        if (answer == "N") return framework::kExitStep;
        if (answer == "S") return label == step::send_prompt ? step::send : step::receive;
        beep();
    }
}

}  // namespace qira::relaydesk
