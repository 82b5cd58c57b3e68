// The function keys of the register's main screen, the same in both
// editions, and F1's correction of the send state.
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "oilregister/register_program.h"
#include "oilregister/send_state.h"
#include "platform/outside/outside.h"
#include "platform/process/process.h"

namespace qira::oilregister {

using archives::trim;

// TE010: the month to process and the keys of the register.
int RegisterProgram::TE010() {
    trace.enter("TE010");
    show(4, 2, "Mese da elaborare [1/12]: ", 0, 7);
    for (;;) {
        show_bar(bars_.main);
        const int exit = edit(4, 28, 2, month_, 2);
        auto report = [&](const process::Outcome& o) {
            if (!o.ok) notice("ATTENZIONE", o.message);
        };
        switch (exit) {
            case framework::kExitUp:  // F1
                TE0101();
                return step::main;
            case 2:
            case 7: report(outside::open_document("CODOP.PDF")); return step::main;
            case 3: DATANA(); return step::main;
            case 4: DATTEL(); return step::main;
            case 5: return step::movements;
            case 6:
                if (const int paper = paper_register_step()) return paper;
                continue;
            case 8: report(outside::edit_text_file("ANAG.TXT", terminal_hooks())); return step::main;
            case 9: report(outside::edit_text_file("TELE.TXT", terminal_hooks())); return step::main;
            case framework::kExitPageUp: {  // F11: the operation-code program takes over
                hand_over_message = process::hand_over("ruledesk", ruledesk_arguments(), terminal_hooks());
                notice("ATTENZIONE", hand_over_message);
                return step::main;
            }
            case framework::kExitEsc: return framework::kExitStep;
            case framework::kExitEnter: {
                const double m = archives::read_number(edited());
                if (m < 1 || m > 12 || m != static_cast<long>(m)) {
                    beep();
                    continue;
                }
                month_ = (m < 10 ? "0" : "") + std::to_string(static_cast<long>(m));
                show(4, 28, month_, 0, 7);
                if (!CONTRPRO()) continue;
                return step::period;
            }
            default: continue;
        }
    }
}

// F1 on the month: the last send numbers and dates typed over. Numbers are
// digits only, dates pass the date check; ESC leaves without writing, and
// each value changed is written alone under the record's lock.
void RegisterProgram::TE0101() {
    trace.enter("TE0101");
    SendState s = read_send_state(archive, shared_numbers());
    show_bar(bars_.empty);
    struct Ask {
        int row, column;
        bool date;
        std::string value;
    };
    Ask asks[] = {{17, 102, false, std::to_string(s.movements_number)},
                  {17, 111, true, trim(s.movements_date)},
                  {20, 102, false, std::to_string(s.subjects_number)},
                  {20, 111, true, trim(s.subjects_date)}};
    for (size_t i = 0; i < std::size(asks);) {
        Ask& a = asks[i];
        const int exit = a.date ? edit_date(a.row, a.column, a.value, 0, 7) : edit(a.row, a.column, 5, a.value);
        if (exit == framework::kExitEsc) return;
        if (exit == framework::kExitUp) {
            if (i > 0) --i;
            continue;
        }
        const std::string v = trim(edited());
        bool ok = !v.empty();
        for (char c : v) ok = ok && c >= '0' && c <= '9';
        if (ok && a.date) ok = v.size() == 6 && valid_date(v);
        if (!ok) {
            beep();
            continue;
        }
        a.value = v;
        show(a.row, a.column, a.date ? framework::DATBAR(v) : framework::format_mask("#####", static_cast<int>(archives::whole(v))), 0, 7);
        ++i;
    }
    SendState typed;
    typed.movements_number = archives::whole(asks[0].value);
    typed.movements_date = asks[1].value;
    typed.subjects_number = archives::whole(asks[2].value);
    typed.subjects_date = asks[3].value;
    correct_send_state(archive, shared_numbers(), s, typed);
}

}  // namespace qira::oilregister
