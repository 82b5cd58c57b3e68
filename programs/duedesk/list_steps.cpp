// The keys of the instalment number field that leave the form: F2 the
// due-date list, F9 the instalment search, F4 the deletion of the side's
// schedule; the party and account searches of the form; the reminder.
#include <filesystem>
#include <system_error>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/searches.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/pcl.h"
#include "framework/picklist.h"
#include "framework/print_job.h"
#include "framework/windows.h"
#include "programs/duedesk/duedesk.h"
#include "programs/duedesk/lists.h"

namespace qira::duedesk {

namespace fs = std::filesystem;

// One name for the list's writer, the search tool and listpress, per
// terminal.
std::string DueDesk::list_name() const { return "MOVIMENTI" + terminal_suffix() + ".CSV"; }

bool DueDesk::write_list(const std::string& bytes) {
    if (framework::replace_file(list_name(), bytes)) return true;
    notice("ATTENZIONE", "Impossibile scrivere " + list_name());
    return false;
}

// listpress prints the list where it is installed; elsewhere the list goes
// through the print job.
void DueDesk::hand_list(const DueListChoice& choice) {
    archive.O(archives::Casban_slot);
    if (!write_list(due_list_file(archive, count_, parties_, choice, company.company_name))) return;
    if (const auto listpress = process::find_program("listpress")) {
        process::RunOptions options;
        options.hooks = terminal_hooks();
        const process::RunResult run = process::run_and_wait(listpress->string(), {list_name()}, options);
        if (!run.ok()) notice("ATTENZIONE", "Stampa della lista non riuscita: " + run.message);
        return;
    }
    framework::PrintJob job = terminal_print_job("11.11.", "15");
    framework::Outcome outcome = job.STAWW();
    if (outcome.ok && !(job.destination_a.empty() && job.destination_b.empty())) {
        due_list_print(job, archive, count_, parties_, choice, company.company_name);
        outcome = job.STAWWS();
    }
    if (!outcome.ok) notice("ATTENZIONE", "Stampa non riuscita: " + outcome.message);
}

// F2: the period, the paid selection and the party of the list.
void DueDesk::due_list() {
    trace.enter("LISTA");
    // From the first column: the form's captions begin in the second, and
    // their first letters would show beside a window opened at the third.
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), framework::form_window(5, 1, 12, 64), "LISTA");
    show(6, 4, "Dalla Data    :", 0, 7);
    show(7, 4, " Alla Data    :", 0, 7);
    show(8, 4, "Pagati [S/N/T]:", 0, 7);
    show(9, 4, side_ == Side::receivables ? "Cliente       :" : "Fornitore     :", 0, 7);
    DueListChoice& c = list_choice_;
    if (c.from.empty()) c.from = work.work_date;
    if (c.to.empty()) c.to = work.work_date;
    int at = 0;
    while (at < 4) {
        show_bar(at == 3 ? bar_party_ : bar_generic_);
        const int row = 6 + at;
        int exit = 0;
        if (at < 2) {
            std::string& date = at == 0 ? c.from : c.to;
            exit = ConsoleProgram::edit_date(row, 20, date, 0, 7);
            const std::string typed = archives::trim(edited());
            if (exit == framework::kExitEsc) break;
            if (exit == framework::kExitUp) {
                at = std::max(0, at - 1);
                continue;
            }
            if (typed.empty() || framework::r21000(typed) != 0 ||
                (at == 1 && framework::DATNUM(typed) < framework::DATNUM(c.from))) {
                beep();
                continue;
            }
            date = typed;
            show(row, 20, framework::DATBAR(date), 0, 7);
        } else if (at == 2) {
            field.upper_case = 1;
            exit = edit(row, 20, -1, std::string(1, c.paid));
            if (exit == framework::kExitEsc) break;
            if (exit == framework::kExitUp) {
                at = 1;
                continue;
            }
            const std::string a = archives::upper_case(archives::trim(edited()));
            if (a != "S" && a != "N" && a != "T") {
                beep();
                continue;
            }
            c.paid = a[0];
        } else {
            exit = edit(row, 20, 4, c.party > 0 ? std::to_string(c.party) : "");
            if (exit == framework::kExitEsc) break;
            if (exit == framework::kExitUp) {
                at = 2;
                continue;
            }
            long code = archives::whole(edited());
            if (exit == 8 || exit == 9) {
                code = party_search(exit);
                if (code < 0) continue;
            } else if (exit != framework::kExitEnter) {
                continue;
            }
            if (code < 0 || code > parties_) {
                beep();
                continue;
            }
            c.party = code;
            show(row, 20, framework::format_mask("####", static_cast<int>(code)), 0, 7);
            show(row, 25, code > 0 ? archives::fit(party_name_of(code), 38) : std::string(38, ' '), 0, 7);
            count_ = stored_count();
            hand_list(c);
            break;
        }
        ++at;
    }
    framework::FINCHIU(screen.screen(), std::move(saved));
}

std::string DueDesk::party_name_of(long code) {
    archive.get(archives::Party_slot, code);
    return std::string(archive.buffer(archives::Party_slot).text(0, 40));
}

// F8 by name, F9 by alternative code: the chosen party's code, or -1.
long DueDesk::party_search(int key) {
    trace.enter("RICCLI");
    show_bar(framework::function_tags({}, {}, {}, "INVIO Selezione"));
    std::vector<std::string> rows;
    for (long k = 1; k <= parties_; ++k) {
        archive.get(archives::Party_slot, k);
        archives::Party p;
        archives::L_2(archive.buffer(archives::Party_slot), p);
        rows.push_back(key == 9 ? archives::fit(p.party_alt_code, 10) + " " + archives::fit(p.party_name, 25) + " " +
                                      archives::fit(p.party_town, 19)
                                : archives::fit(p.party_name, 30) + " " + archives::fit(p.party_town, 25));
    }
    if (rows.empty()) {
        beep();
        return -1;
    }
    framework::WindowDescriptor window = framework::message_window(1, 1, 50, 0);
    const int chosen = framework::SCELTA(console, rows, 1, 1, window, "", 0, console::make_attr(15, 1));
    return chosen;
}

// The accounts as a pick list: the chosen code, or -1 (a beep when there
// is none).
long DueDesk::account_pick() {
    trace.enter("RICBAN");
    const long accounts = archive.file(archives::Casban_slot).count();
    if (accounts <= 0) {
        beep();
        return -1;
    }
    std::vector<std::string> rows;
    for (long k = 1; k <= accounts; ++k) {
        archive.get(archives::Casban_slot, k);
        rows.push_back(framework::format_mask("###", static_cast<int>(k)) + " " +
                       archives::fit(archive.buffer(archives::Casban_slot).text(0, 26), 26));
    }
    framework::WindowDescriptor window = framework::message_window(4, 2, 22, 0);
    return framework::SCELTA(console, rows, 1, 1, window, "", 0, console::make_attr(15, 1));
}

// F9: the instalments in the search tool; the chosen record, or -1.
long DueDesk::instalment_search() {
    trace.enter("RICSCA");
    count_ = stored_count();
    if (!write_list(search_list(archive, count_, parties_))) return -1;
    std::string message;
    const long chosen = documents::run_search_tool(list_name(), "Movimenti", terminal_hooks(), message, terminal_suffix());
    if (!message.empty()) notice("ATTENZIONE", message);
    return chosen >= 1 && chosen <= count_ ? chosen : -1;
}

// F4: the side's schedule emptied after a question. The files are emptied
// in place, not deleted: another terminal holding them open keeps writing
// into the same file. Whatever the answer, the program then ends.
void DueDesk::delete_schedule() {
    trace.enter("CANSCA");
    framework::SavedScreen saved =
        framework::FINAPRI(screen.screen(), framework::alert_window(5, 3, 7, 44), "ATTENZIONE!!!");
    std::string answer;
    for (;;) {
        show(6, 4, "Cancellazione archivio scadenze [S/N]: ", 15, 12);
        field.upper_case = 1;
        const int exit = edit(6, 43, -1, "N");
        if (exit == framework::kExitEsc) break;
        answer = archives::upper_case(archives::trim(edited()));
        if (answer == "S" || answer == "N") break;
        beep();
    }
    if (answer == "S") {
        std::string failed;
        const auto empty_file = [&](int slot) {
            std::error_code ec;
            const fs::path path = archive.file(slot).path();
            if (fs::exists(path, ec)) fs::resize_file(path, 0, ec);
            if (ec) failed += (failed.empty() ? "" : ", ") + path.filename().string();
        };
        // Under the counter's lock: no instalment is numbered meanwhile.
        archives::change_field(archive, archives::Indsca_slot, static_cast<long>(side_), "schedule_count",
                               [&](std::string_view) {
                                   empty_file(archives::Scaatt_slot);
                                   return std::string();
                               });
        archive.O(archives::MovcB_slot);
        archives::change_field(archive, archives::Cdiva_slot, 2, "cdiva_field4", [&](std::string_view) {
            empty_file(archives::MovcB_slot);
            return std::string();
        });
        if (!failed.empty()) notice("ATTENZIONE", "Cancellazione non riuscita: " + failed);
    }
    framework::FINCHIU(screen.screen(), std::move(saved));
}

// The reminder: the unpaid payables due up to the work date, every
// supplier, with no window and no prompt.
void DueDesk::reminder_list() {
    trace.enter("PROMEM");
    DueListChoice choice;
    choice.from = "";
    choice.to = work.work_date;
    choice.paid = 'N';
    count_ = stored_count();
    hand_list(choice);
}

}  // namespace qira::duedesk
