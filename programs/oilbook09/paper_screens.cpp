// The paper register's screens: the period selection on the title screen
// (with its keys: codes, opening balances, sheet numbering), the print of
// the register, the numbered sheets and the opening-balance window.
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/print_job.h"
#include "framework/windows.h"
#include "platform/outside/outside.h"
#include "programs/oilbook09/oilbook09.h"
#include "programs/oilbook09/paper_register.h"

namespace qira::oilbook09 {

using archives::fit;
using archives::trim;

namespace {

// The table is indexed by the month number itself, without taking one off. For "150409" the month
// is 4, and with 30 in that entry the result is "300409".
std::string last_day(const std::string& ddmmyy, const framework::ConstantTables& tables) {
    const int month = static_cast<int>(archives::whole(ddmmyy.substr(2, 2)));
    return std::to_string(tables.days_per_month[static_cast<size_t>(month)]) + ddmmyy.substr(2, 4);
}

}  // namespace

// Labels 15 to 100: the period of the paper register, then its print.
int OilBook09::r15() {
    trace.enter(15);
    r10000();
    const std::string work_date = work.work_date.substr(0, 6);
    // The period offered first is the whole month of the work date. Both values are kept across
    // the loop, so a return to the first date shows what was last accepted.
    std::string from = "01" + work_date.substr(2, 4), to = last_day(work_date, tables);
    for (int step = 1;;) {
        show_bar(bars_.startup);
        if (step == 1) {
            const int exit = edit_date(18, 24, from, 0, 7);
            if (exit == framework::kExitEsc) return framework::kExitStep;
            // The codes document, the text file, the opening balances and the sheet numbering are
            // reached only from the first date. Each comes back to that field with from unchanged,
            // as the typed text is read only after Enter.
            if (exit == 2) {
                const process::Outcome o = outside::open_document("CODOP.PDF");
                if (!o.ok) notice("ATTENZIONE", o.message);
                continue;
            }
            if (exit == 6) {
                const process::Outcome o = outside::edit_text_file("CODREG", terminal_hooks());
                if (!o.ok) notice("ATTENZIONE", o.message);
                continue;
            }
            if (exit == 3) {
                RIPIX();
                continue;
            }
            if (exit == 9) {
                r35000();
                continue;
            }
            if (exit != framework::kExitEnter) continue;
            const std::string v = trim(edited());
            // The trimmed text must have all six digits of ddmmyy, because DATNUM and the day and
            // month cuts work on fixed positions.
            if (v.size() != 6 || !valid_date(v)) {
                beep();
                continue;
            }
            from = v;
            show(18, 24, framework::DATBAR(from), 0, 7);
            step = 2;
            continue;
        }
        const int exit = edit_date(19, 24, to, 0, 7);
        if (exit == framework::kExitEsc) return framework::kExitStep;
        if (exit == framework::kExitUp) {
            step = 1;
            continue;
        }
        if (exit != framework::kExitEnter) continue;
        const std::string v = trim(edited());
        // The dates are compared as numbers, since ddmmyy text does not sort by time: "010210"
        // comes before "310109" as text. The same day for both is accepted.
        if (v.size() != 6 || !valid_date(v) || framework::DATNUM(v) < framework::DATNUM(from)) {
            beep();
            continue;
        }
        to = v;
        show(19, 24, framework::DATBAR(to), 0, 7);
        // On a refusal the user is sent back to the first date, with both dates kept as accepted.
        if (!CONTRPRO()) {
            step = 1;
            continue;
        }
        r1000(from, to);
        return step::main;
    }
}

// LERIPX: the 24 values of RIPOX record 1.
std::array<double, 24> OilBook09::LERIPX() {
    // Used by RIPIX to fill its fields and by r1000 for the starting balances. The number is
    // worked out from the stored text, not taken from the value stored beside it.
    archive.O(archives::Ripox_slot);
    archive.get(archives::Ripox_slot, 1);
    archives::Ripox r;
    archives::L_20(archive.buffer(archives::Ripox_slot), r);
    std::array<double, 24> values{};
    for (size_t i = 0; i < 24; ++i) values[i] = archives::read_number(r.opening_values[i].text);
    return values;
}

void OilBook09::prepare_print(framework::PrintJob& job, const std::string& pitch) {
    // This assignment replaces the whole job, so the prompt settings must come after it or they
    // would be lost. The job keeps a pointer to the screen, which has to outlive it.
    job = terminal_print_job("1..11.", pitch);
    job.prompt_screen = &screen.screen();
    job.prompt_hooks = prompt_hooks();
    job.prompt_row = 17;
    job.prompt_column = 3;
    job.prompt_colour = console::make_attr(0, 7);
}

// 1000: the register of the period through the print job.
void OilBook09::r1000(const std::string& from, const std::string& to) {
    trace.enter(1000);
    framework::PrintJob job;
    prepare_print(job, "20");
    framework::Outcome outcome = job.STAWW();
    // An empty destination or "N" ends the run quietly, with nothing read or printed. A failed
    // STAWW skips the work as well and is reported at the end.
    if (outcome.ok && !job.destination_a.empty() && job.destination_a != "N") {
        const framework::WindowDescriptor w = framework::form_window(1, 1, 8, 80);
        framework::SavedScreen under = framework::FINAPRI(screen.screen(), w, "ELABORAZIONE IN CORSO...");
        const std::array<double, 24> values = LERIPX();
        // Only the first 16 of the 24 values start the totals, in the order Balances expects. The
        // last eight are the half-year carry-over and take no part in the register.
        Balances opening{};
        std::copy(values.begin(), values.begin() + 16, opening.begin());
        const RegisterFirm firm{company.company_name, company.company_city};
        // All pages are built in memory before the first line is sent. Destination "L" gets the
        // longer page of 60 lines, any other one 36.
        const std::vector<std::string> lines =
            register_lines(archive, stock_.layout, from, to, opening, firm, job.destination_a == "L" ? 60 : 36,
                           [this](long n, long count, const std::string& what) {
                               show(2, 2,
                                    framework::format_mask("#####", static_cast<int>(n)) + " / " +
                                        framework::format_mask("#####", static_cast<int>(count)),
                                    0, 7);
                               show(4, 2, fit(what, 60), 0, 7);
                               show(5, 2, framework::DATBAR(work.work_date), 0, 7);
                           });
        // register_lines switches the party type and opens the party file by itself, so the type
        // remembered here no longer tells which file is open and is cleared.
        open_party_type_ = 0;
        for (const std::string& l : lines) {
            if (l == "\f") {
                job.write("\f");
            } else {
                job.line(l);
            }
        }
        // This outcome replaces the one from STAWW, so the single notice below serves both. The
        // progress window is closed first, so that the notice does not appear over it.
        outcome = job.STAWWS();
        framework::FINCHIU(screen.screen(), std::move(under));
    }
    if (!outcome.ok) notice("ATTENZIONE", outcome.message);
}

}  // namespace qira::oilbook09
