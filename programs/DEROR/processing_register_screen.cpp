// REGLAV: the window of the monthly processing register (its last print
// date, the month, trial or final), then the page. A final print stores its
// date only once the print was made and a copy kept, and asks first when it
// would move the date back.
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "programs/DEROR/deror.h"
#include "programs/DEROR/processing_register.h"
#include "stock/counters.h"

namespace qira::deror {

using namespace archives;

// The window is a small state machine over field: month leads to kind, and kind to done. Up from
// the month reaches the last print date, which leads back to the month. ESC leaves the loop with
// field short of done, and that alone keeps the print below from running.
int Deror::REGLAV() {
    trace.enter("REGLAV");
    const std::string title = "STAMPA REGISTRO DI LAVORAZIONE DEROR";
    framework::SavedScreen window = framework::FINAPRI(screen.screen(), framework::message_window(3, 20, 24, 81), title);
    show(6, 22, "Data Ultima Stampa: ../../..", 0, 11);
    screen.box_coordinates = " 4,21,8,50";
    screen.box_scheme = 4;
    screen.box_title = "";
    framework::r10700(screen);
    show(10, 22, "Mese [1/12]: \xFA\xFA", 0, 11);
    show(13, 22, "Data di Stampa: ", 0, 11);
    show(14, 22, "Stampa in Prova / Definitiva [P/D]: \xFA", 0, 11);
    // This local copy follows what the user types in the date field, and the check for a final
    // print compares against it.
    std::string last_print = trim(pars_.processing_register_last_print.text);
    entered(6, 42, framework::DATBAR(last_print));
    int month = season_.work_month;
    std::string kind, print_date;
    enum { month_field, last_print_field, kind_field, done } field = month_field;
    show_bar(bars_.empty);
    while (field != done) {
        if (field == month_field) {
            trace.enter("REL10");
            const int code = edit(10, 35, 2, std::to_string(month));
            if (code == framework::kExitEsc) break;
            if (code == framework::kExitUp) {
                field = last_print_field;
                continue;
            }
            const long typed = stock::whole(edited());
            // A refused value beeps and leaves field as it was, so the loop edits the month again,
            // starting from the last accepted one.
            if (typed < 1 || typed > 12) {
                beep();
                continue;
            }
            month = static_cast<int>(typed);
            field = kind_field;
        } else if (field == last_print_field) {
            trace.enter("REL14");
            const int code = edit_date(6, 42, last_print, 0, 15);
            if (code == framework::kExitEsc) break;
            if (code == framework::kExitUp) {
                entered(6, 42, framework::DATBAR(last_print));
                field = month_field;
                continue;
            }
            const std::string typed = edited();
            // An empty date is accepted and clears the stored one; a date that was typed must pass
            // r21000 with 0.
            if (!typed.empty() && framework::r21000(typed) != 0) {
                beep();
                continue;
            }
            last_print = typed;
            // The corrected date is stored at once, before any print, so it stays even if the user
            // then leaves with ESC.
            store_parameter("processing_register_last_print", last_print);
            field = month_field;
        } else {
            trace.enter("REL30");
            const int year = register_year(season_, month);
            auto two = [](int n) { return framework::DUECIF(static_cast<std::uint8_t>(n)); };
            // The print date is not typed: it is the last day of the chosen month as DDMMYY.
            // February of season 2324 gives 290224.
            print_date = two(days_in_month(month)) + two(month) + two(year % 100);
            entered(13, 38, framework::DATBAR(print_date));
            const int code = edit(14, 58, -1, "");
            if (code == framework::kExitEsc) break;
            if (code == framework::kExitUp) {
                field = month_field;
                continue;
            }
            kind = trim(edited());
            if (kind != "P" && kind != "D") {
                beep();
                continue;
            }
            // With no earlier date there is nothing to compare. DATNUM is used because DDMMYY text
            // does not sort by date: 310124 is later than 301123, and 010224 later than both. An
            // equal date asks too, since that is the same month printed again.
            if (kind == "D" && read_number(last_print) > 0 &&
                framework::DATNUM(print_date) <= framework::DATNUM(last_print)) {
                const std::optional<std::string> answer =
                    ask(16, 22, 20, 80, "ATTENZIONE",
                        "Ultima definitiva " + framework::DATBAR(last_print) + ". Ristampo [S/N]: ", 1, "N");
                // Anything but S, ESC included, goes back to the kind field with nothing printed.
                if (!answer || *answer != "S") continue;
            }
            field = done;
        }
    }
    if (field == done) {
        std::filesystem::path made;
        const bool ok = print_job(
            title, "11.1.1",
            [&](framework::PrintJob& job) {
                // The figures are worked out inside the job, from the movements as they stand when
                // the page is made, not when the window opened.
                const ProcessingMonth figures = CALCOLA(archive, processing_inputs(), month);
                RegisterHeading heading{company.company_name, season_.code, tables.month_names[static_cast<size_t>(month)],
                                        register_year(season_, month)};
                write_processing_register(figures, month, heading, job_output(job));
            },
            "15", 200, &made);
        // The conditions run in order: a trial print stops at the kind and makes no copy, and a
        // failed copy leaves the stored date alone. The copy's name carries season, company and
        // print date, so a reprint of the same month asks for the same name.
        if (ok && kind == "D" &&
            keep_register_copy(title, made,
                               "REGISTRO_LAVORAZIONE_" + season_.code + "_" + archive.codes().company + "_" +
                                   print_date + ".PDF"))
            store_parameter("processing_register_last_print", print_date);
    }
    framework::FINCHIU(screen.screen(), std::move(window));
    return kMainMenu;
}

}  // namespace qira::deror
