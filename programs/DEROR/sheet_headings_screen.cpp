// 35000: the choice of the register and of its sheets, then the print.
#include "archives/record.h"
#include "framework/numbers.h"
#include "framework/print_job.h"
#include "programs/DEROR/deror.h"
#include "programs/DEROR/sheet_headings.h"
#include "stock/counters.h"

namespace qira::deror {

// The questions run as steps: 35010 asks the register, 35030 the first sheet, 35040 the last, and
// 35100 ends the loop. Esc at any of them leaves `print` false, so the window closes and nothing
// is printed.
int Deror::r35000() {
    trace.enter(35000);
    framework::SavedScreen window =
        framework::FINAPRI(screen.screen(), framework::message_window(9, 9, 30, 50), "INTESTAZIONE REGISTRI");
    show(11, 11, "1- Registro di Carico      Deror", 0, 11);
    show(12, 11, "2- Registro di Lavorazione Deror", 0, 11);
    show_bar(bars_.empty);
    int choice = 0, first = 0, last = 0;
    bool print = false;
    for (int step = 35010; step != 35100;) {
        if (step == 35010) {
            show(14, 11, "SCELTA [1/2]: ", 0, 11);
            if (edit(14, 25, 1, "") == framework::kExitEsc) break;
            choice = static_cast<int>(stock::whole(edited()));
            // The step is unchanged here, so a wrong choice asks the same question again.
            if (choice != 1 && choice != 2) {
                beep();
                continue;
            }
            step = 35030;
        } else {
            // The first and last sheet share this branch and differ only in row, caption and the
            // variable they fill.
            const bool from = step == 35030;
            const int row = from ? 18 : 20;
            show(row, 11, from ? "STAMPO DAL FOGLIO NUMERO: " : "        AL FOGLIO NUMERO: ", 0, 11);
            const int code = edit(row, 37, 3, "");
            if (code == framework::kExitEsc) break;
            // The up key goes back one question without storing what was typed.
            if (code == framework::kExitUp) {
                step = from ? 35010 : 35030;
                continue;
            }
            // An entry below 1 counts as sheet 1, and the number actually used is shown back in
            // the field.
            const int sheet = std::max(1, static_cast<int>(stock::whole(edited())));
            entered(row, 37, framework::format_mask("###", sheet));
            (from ? first : last) = sheet;
            if (from) {
                step = 35040;
            } else if (last < first) {
                // The step stays 35040, so only the last sheet is asked again; first 5 and last 3
                // would end here.
                beep();  // no sheets to print
            } else {
                print = true;
                step = 35100;
            }
        }
    }
    // The window is closed before the print begins, on the Esc path as well.
    framework::FINCHIU(screen.screen(), std::move(window));
    if (!print) return kMainMenu;

    print_job("INTESTAZIONE REGISTRI", choice == 1 ? "11.11." : "11.1.1", [&](framework::PrintJob& job) {
        write_register_sheets(company, choice, first, last, job_output(job));
        // The job ends with one closing action, chosen by its destination: LASOFF for "L", the
        // control character 0x12 for the others.
        if (job.destination_a == "L") job.LASOFF();
        else job.write("\x12");
    });
    return kMainMenu;
}

}  // namespace qira::deror
