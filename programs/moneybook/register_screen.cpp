// F2 "Stampa Reg": the period of the cash register print and its print job.
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/print_job.h"
#include "framework/windows.h"
#include "programs/moneybook/moneybook.h"
#include "programs/moneybook/register_print.h"

namespace qira::moneybook {

// An accepted date is kept in register_from_ or register_to_, so the next print proposes it again.
// Esc leaves before a print job exists, but a first date already accepted stays.
void MoneyBook::print_register() {
    trace.enter("STAREG");
    framework::SavedScreen saved =
        framework::FINAPRI(screen.screen(), framework::message_window(10, 10, 20, 50), "STAMPA REGISTRO DI CASSA");
    const std::string dots(2, static_cast<char>(250));
    const std::string mask = dots + "/" + dots + "/" + dots;
    show(12, 12, "Dalla Data : " + mask, 0, 7);
    show(14, 12, " Alla Data : " + mask, 0, 7);
    if (register_from_.empty()) register_from_ = work.work_date;
    if (register_to_.empty()) register_to_ = work.work_date;
    int at = 0;
    // at 0 asks the first date and 1 the second. Up drops what was typed and returns to the first,
    // after which the second is asked again, so the order check runs against the final first date.
    while (at < 2) {
        const int row = at == 0 ? 12 : 14;
        std::string& date = at == 0 ? register_from_ : register_to_;
        const int exit = edit_date(row, 25, date, 0, 7);
        const std::string typed = edited();
        if (exit == framework::kExitEsc) {
            framework::FINCHIU(screen.screen(), std::move(saved));
            return;
        }
        if (exit == framework::kExitUp) {
            at = 0;
            continue;
        }
        // Equal dates pass and give a one-day print. The order is compared through DATNUM because
        // DDMMYY text sorts by day: as text, 010224 would come before 310124.
        if (typed.empty() || framework::r21000(typed) != 0 ||
            (at == 1 && framework::DATNUM(typed) < framework::DATNUM(register_from_))) {
            beep();
            continue;
        }
        date = typed;
        ++at;
    }
    framework::PrintJob job = terminal_print_job("11.11.", "12");
    framework::Outcome outcome = job.STAWW();
    // A good STAWW with both destinations empty prints nothing and gives no message.
    if (outcome.ok && !(job.destination_a.empty() && job.destination_b.empty())) {
        for (const std::string& l : cash_register(archive, stored_count(), register_from_, register_to_)) job.line(l);
        outcome = job.STAWWS();
    }
    framework::FINCHIU(screen.screen(), std::move(saved));
    if (!outcome.ok) notice("ATTENZIONE", "Stampa non riuscita: " + outcome.message);
}

}  // namespace qira::moneybook
