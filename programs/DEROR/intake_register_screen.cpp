// REGCAR: the window of the intake register (its last number and print
// date, the period, trial or final), then the print. A final print stores
// the register's last number and date only once the print was made and a
// copy of it kept.
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/pcl.h"
#include "platform/paths/paths.h"
#include "programs/DEROR/deror.h"
#include "programs/DEROR/intake_register.h"
#include "programs/DEROR/shared_records.h"
#include "stock/counters.h"

namespace qira::deror {

using namespace archives;

namespace {

std::string date_mask() { return "\xFA\xFA/\xFA\xFA/\xFA\xFA"; }

}  // namespace

// Converts the print file to a PDF under the given name and returns whether that worked. On
// failure the operator is told that the final print is not recorded, and the false result is what
// makes REGCAR leave the stored number and date alone.
bool Deror::keep_register_copy(std::string_view title, const std::filesystem::path& print_file,
                               const std::string& name) {
    const std::filesystem::path folder = paths::map_windows_path("C:\\QIRA\\PDF");
    std::error_code ec;
    // The error code keeps a failed folder creation from throwing; the result of the conversion
    // below decides what is reported.
    std::filesystem::create_directories(folder, ec);
    const framework::PclConversion converted = framework::pcl_file_to_pdf(print_file, folder / name);
    if (converted.ok) return true;
    notice(title, "Copia del registro non salvata (" + (folder / name).string() + "): " + converted.message +
                      ". La stampa definitiva non e' registrata.");
    return false;
}

// Runs the window as a small state machine over `field`. The normal path is from_date, to_date,
// trial_or_final, done. Up from the first date leads to the last number and then the last print
// date, which return to from_date once accepted. Esc breaks out with `field` short of done, so
// nothing is printed. Either way the main menu follows.
int Deror::REGCAR() {
    trace.enter("REGCAR");
    const std::string title = "STAMPA REGISTRO DI CARICO DEROR";
    framework::SavedScreen window = framework::FINAPRI(screen.screen(), framework::message_window(3, 20, 24, 81), title);
    show(5, 22, "Ultimo Progressivo: \xFA\xFA\xFA\xFA\xFA", 0, 11);
    show(7, 22, "Data Ultima Stampa: " + date_mask(), 0, 11);
    screen.box_coordinates = " 4,21,8,50";
    screen.box_scheme = 4;
    screen.box_title = "";
    framework::r10700(screen);
    show(10, 22, "Dalla Data  [ggmmaa]: " + date_mask(), 0, 11);
    show(12, 22, " Alla Data  [ggmmaa]: " + date_mask(), 0, 11);
    show(14, 22, "Stampa in Prova / Definitiva [P/D]: \xFA", 0, 11);
    // Working copies: what is typed over them reaches the stored parameters only through
    // store_parameter.
    std::string last_number = trim(pars_.load_register_last_number.text);
    std::string last_print = trim(pars_.load_register_last_print.text);
    entered(5, 42, framework::format_mask("#####", static_cast<int>(stock::whole(last_number))));
    entered(7, 42, framework::DATBAR(last_print));
    // A reference to the member, so accepted dates outlive the window, even one left with Esc, and
    // can be proposed again.
    RegisterPeriod& period = register_period_;
    std::string kind;
    enum { from_date, to_date, trial_or_final, number, print_date, done } field = from_date;
    while (field != done) {
        show_bar(bars_.empty);
        if (field == from_date || field == to_date) {
            const bool from = field == from_date;
            const int row = from ? 10 : 12;
            std::string& date = from ? period.from : period.to;
            // A period not yet given proposes the work date (an empty date's
            // number is not 0: it counts as the year 2000).
            const int code = edit_date(row, 44, trim(date).empty() ? work.work_date : date, 0, 15);
            if (code == framework::kExitEsc) break;
            if (code == framework::kExitUp) {
                field = from ? number : from_date;
                continue;
            }
            const std::string typed = edited();
            const float n = framework::DATNUM(typed);
            // The date must be valid and strictly later than the last print, and the end may not
            // precede the start. With a last print of 310124, 310124 is refused and 010224
            // accepted. An accepted start leads on to the end date, so their order is checked
            // again after the start is changed.
            if (typed.empty() || framework::r21000(typed) != 0 ||
                n <= framework::DATNUM(last_print) || (!from && n < framework::DATNUM(period.from))) {
                beep();
                continue;
            }
            date = typed;
            field = from ? to_date : trial_or_final;
        } else if (field == trial_or_final) {
            const int code = edit(14, 58, -1, "");
            if (code == framework::kExitEsc) break;
            if (code == framework::kExitUp) {
                field = to_date;
                continue;
            }
            kind = trim(edited());
            if (kind != "P" && kind != "D") {
                beep();
                continue;
            }
            field = done;
        } else if (field == number) {
            trace.enter("REG12");
            const int code = edit(5, 42, 5, last_number);
            if (code == framework::kExitEsc) break;
            if (code == framework::kExitUp) {
                field = from_date;
                continue;
            }
            // A negative entry becomes 0, and the number is shown again as it was understood.
            last_number = std::to_string(std::max(0L, stock::whole(edited())));
            entered(5, 42, framework::format_mask("#####", static_cast<int>(stock::whole(last_number))));
            field = print_date;
        } else {
            trace.enter("REG14");
            const int code = edit_date(7, 42, last_print, 0, 15);
            if (code == framework::kExitEsc) break;
            if (code == framework::kExitUp) {
                // Puts the date in force back on the screen in place of whatever was typed over
                // it.
                entered(7, 42, framework::DATBAR(last_print));
                field = number;
                continue;
            }
            const std::string typed = edited();
            if (framework::r21000(typed) != 0) {
                beep();
                continue;
            }
            last_print = typed;
            // The number and the date are stored as a pair, once the date has passed its check;
            // Esc at either field stores neither.
            store_parameter("load_register_last_number", last_number);
            store_parameter("load_register_last_print", last_print);
            field = from_date;
        }
    }
    if (field == done) {
        long printed = 0;
        std::filesystem::path made;
        const bool ok = print_job(
            title, "11.11.",
            [&](framework::PrintJob& job) {
                // Counted again inside the job, so the register covers the movements present at
                // the time of printing.
                count_ = movement_count(archive);
                printed = write_intake_register(archive, count_, period, stock::whole(last_number),
                                                company.company_name, job_output(job));
            },
            "15", 200, &made);
        // The order of the tests matters: a failed print or a trial makes no copy, and a failed
        // copy stores nothing. With a last number of 120 and 35 rows printed, 155 is stored and
        // the next register starts at 156.
        if (ok && kind == "D" &&
            keep_register_copy(title, made,
                               "REGISTRO_CARICO_" + season_.code + "_" + archive.codes().company + "_" +
                                   period.from + "_" + period.to + ".PDF")) {
            store_parameter("load_register_last_number", std::to_string(printed));
            // The end of the period is stored, not the day of printing. As the next start must be
            // later than this date, two final registers cannot cover the same day unless the
            // stored date is changed by hand.
            store_parameter("load_register_last_print", period.to);
        }
    }
    // Esc and a finished print both come through here, so the screen under the window is put back
    // in either case.
    framework::FINCHIU(screen.screen(), std::move(window));
    return kMainMenu;
}

}  // namespace qira::deror
