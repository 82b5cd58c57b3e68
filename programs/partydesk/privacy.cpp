// PRIV: the privacy notice and consent letter, one page per party of a
// range, through the print job. Empty and cancelled records of the range
// get no letter. The card on screen is left as it is.
#include <algorithm>
#include <string>
#include <utility>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/print_job.h"
#include "framework/windows.h"
#include "programs/partydesk/partydesk.h"
#include "programs/partydesk/privacy_letter.h"

namespace qira::partydesk {

namespace {
constexpr int kParty = archives::Party_slot;
}  // namespace

// The dialog is a small state machine on `step`: a valid answer moves it forward, Up moves it
// back, Esc sets it to -1, and only step 3, reached after both ends of the range are accepted,
// prints.
void PartyDesk::PRIV() {
    trace.enter("PRIV");
    framework::SavedScreen saved = framework::FINAPRI(console.screen(), framework::message_window(5, 19, 16, 67),
                                                      "INFORMATIVA PRIVACY        (GDPR 2016/679)");
    show_bar(framework::function_tags({}, {}, {}, "INVIO SELEZIONE"));
    show(7, 21, "Data [S/N]: .", 0, 11);
    show(10, 21, "dal Socio......: ", 0, 11);
    show(12, 21, " al Socio......: ", 0, 11);
    std::string with_date = "S";
    show(7, 33, with_date, 0, 11);
    // On a new card `current` is count + 1, so both ends are capped at the last stored party: with
    // 120 parties and a new card the range starts as 120 to 120.
    long range[2] = {std::min(current, count), std::min(current, count)};
    // Starting at 1 skips the date question, which keeps its "S" unless the user goes Up to it
    // from the first number.
    int step = 1;  // 0 the date answer, 1 and 2 the range
    while (step >= 0 && step <= 2) {
        if (step == 0) {
            const int exit = edit(7, 33, -1, with_date);
            if (exit == framework::kExitEsc) step = -1;
            else if (edited() == "S" || edited() == "N") with_date = edited(), step = 1;
            else beep();
            continue;
        }
        const int row = step == 1 ? 10 : 12;
        const int exit = edit(row, 38, 4, std::to_string(range[step - 1]));
        if (exit == framework::kExitEsc) {
            step = -1;
            continue;
        }
        if (exit == framework::kExitUp) {
            --step;
            continue;
        }
        long typed = archives::whole(edited());
        // A 0 stands for the widest range: party 1 at the lower end, the last party at the upper
        // one. The number taken is shown, because the field itself still holds what was typed.
        if (typed == 0) {
            typed = step == 1 ? 1 : count;
            show(step == 1 ? 13 : 14, 32, framework::format_mask("####", static_cast<int>(typed)), 0, 11);
        }
        if (typed < 1 || typed > count) {
            beep();
            continue;
        }
        range[step - 1] = typed;
        ++step;
    }
    if (step == 3) {
        framework::PrintJob job = terminal_print_job("1..1.1", "10");
        framework::Outcome outcome = job.STAWW();
        // An empty destination or "N" prints nothing and, with the outcome still ok, gives no
        // notice either.
        if (outcome.ok && !job.destination_a.empty() && job.destination_a != "N") {
            const std::string date = with_date == "S" ? framework::DATBAR(work.work_date) : "____/____/________";
            for (long r = range[0]; r <= range[1]; ++r) {
                archive.get(kParty, r);
                // Decoded into a local record, so the member `party` behind the card keeps its
                // unsaved edits.
                archives::Party p;
                archives::L_2(archive.buffer(kParty), p);
                const std::string name = archives::trim(archives::nul_to_blank(p.party_name));
                if (name.empty() || name == "ZZ") continue;
                for (const std::string& line : privacy_letter(p, company, date)) job.line(line);
                // The page break is written here because the lines of privacy_letter carry none;
                // without it the next letter would follow on the same page.
                job.write("\f");
            }
            outcome = job.STAWWS();
        }
        console.screen().mark_all_dirty();
        if (!outcome.ok) notice("PRIVACY", outcome.message);
    }
    framework::FINCHIU(console.screen(), std::move(saved));
}

}  // namespace qira::partydesk
