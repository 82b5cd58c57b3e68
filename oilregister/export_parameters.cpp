// The export parameters of the registry upload run (period, send date,
// mode, file names and confirmation) and the copy of a final run's files.
#include <filesystem>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/windows.h"
#include "oilregister/register_program.h"
#include "oilregister/send_copy.h"
#include "oilregister/send_state.h"

namespace qira::oilregister {

using archives::trim;

bool RegisterProgram::shared_numbers() const { return settings.par_shared_register_counter == "S"; }

std::string RegisterProgram::firm_cuaa() const {
    return archives::fit(trim(company.legal_rep_sex == "X" ? company.company_vat_number : company.company_fiscal_code),
                         16);
}

// TE020 to TE037: the period, the send date and the mode, each checked.
int RegisterProgram::TE020() {
    trace.enter("TE020");
    last_send_ = oilregister::read_send_state(archive, shared_numbers());
    const std::string work_date = work.work_date.substr(0, 6);
    run_.from = archives::read_number(last_send_.movements_date) != 0 ? day_after(last_send_.movements_date)
                                                                         : "01" + month_ + work_date.substr(4, 2);
    run_.to = work_date;
    run_.send_date = work_date;
    run_.mode = "P";
    show_bar(bars_.empty);
    show(6, 3, "Dalla Data     [ggmmaa]: ", 0, 7);
    show(7, 3, " Alla Data     [ggmmaa]: ", 0, 7);
    show(11, 3, "Data Invio     [ggmmaa]: ", 0, 7);
    show(13, 3, "Prova/Definitivo  [P/D]: ", 0, 7);
    struct Ask {
        int row;
        std::string* value;
    };
    const Ask asks[] = {{6, &run_.from}, {7, &run_.to}, {11, &run_.send_date}, {13, &run_.mode}};
    for (size_t i = 0; i < std::size(asks);) {
        const Ask& a = asks[i];
        const bool mode = a.value == &run_.mode;
        const int exit = mode ? edit(a.row, 29, -1, *a.value) : edit_date(a.row, 29, *a.value, 0, 7);
        if (exit == framework::kExitEsc) return framework::kExitStep;
        if (exit == framework::kExitUp) {
            if (i > 0) --i;
            continue;
        }
        const std::string v = trim(edited());
        bool ok;
        if (mode) {
            ok = v == "P" || v == "D";
        } else {
            ok = v.size() == 6 && valid_date(v);
            if (ok && a.value == &run_.to) ok = framework::DATNUM(v) >= framework::DATNUM(run_.from);
            if (ok && a.value == &run_.send_date)
                ok = framework::DATNUM(v) > framework::DATNUM(last_send_.movements_date);
        }
        if (!ok) {
            beep();
            continue;
        }
        *a.value = v;
        show(a.row, 29, mode ? v : framework::DATBAR(v), 0, 7);
        ++i;
    }
    return step::confirm;
}

// TE039 and TE050: the next send numbers, the file names and the
// confirmation; F1 retypes the movements file name.
int RegisterProgram::TE050() {
    trace.enter("TE050");
    run_.movements_number = last_send_.movements_number + 1;
    run_.subjects_number = last_send_.subjects_number + 1;
    run_.movements_name = oilregister::send_file_name(firm_cuaa(), run_.send_date, run_.movements_number, "OPERREGI");
    run_.name_typed = false;
    show(17, 55, archives::fit(run_.movements_name, 44), 0, 7);
    show(20, 55,
         archives::fit(oilregister::send_file_name(firm_cuaa(), run_.send_date, run_.subjects_number, "ANAGFCTO"), 44),
         0, 7);
    show(23, 3, "PROCEDO [S/N]: ", 0, 7);
    for (;;) {
        show_bar(has_correction_options() ? bars_.confirm_corrections : bars_.confirm);
        const int exit = edit(23, 18, -1, "S");
        if (exit == framework::kExitEsc) return framework::kExitStep;
        if (exit == 9 && has_correction_options()) {
            COD10();
            continue;
        }
        if (exit == framework::kExitUp) {  // F1
            if (edit(17, 55, -44, run_.movements_name) == framework::kExitEnter) {
                const std::string typed = trim(edited());
                const std::string problem = oilregister::send_name_problem(typed);
                if (!problem.empty()) {
                    notice("ATTENZIONE", problem);
                } else {
                    run_.movements_name = typed;
                    run_.name_typed = true;
                }
            }
            show(17, 55, archives::fit(run_.movements_name, 44), 0, 7);
            continue;
        }
        const std::string answer = trim(edited());
        if (answer == "N") return framework::kExitStep;
        if (answer == "S") return step::run;
        beep();
    }
}

// A final run's file into C:\TELE: the send number taken under the lock
// (another terminal may have sent since the screen showed it), the copy,
// and only then the end date of the period. A failed copy is said and the
// run ends without its success message.
bool RegisterProgram::send_file(SendKind kind, const std::filesystem::path& work_file, int shown_row) {
    long number = 0;
    try {
        number = oilregister::take_send_number(archive, shared_numbers(), kind);
    } catch (const std::exception& e) {
        notice("ATTENZIONE", e.what());
        return false;
    }
    const bool movements = kind == SendKind::movements;
    std::string name = movements && run_.name_typed
                           ? run_.movements_name
                           : oilregister::send_file_name(firm_cuaa(), run_.send_date, number,
                                                         movements ? "OPERREGI" : "ANAGFCTO");
    const std::string problem = oilregister::copy_to_send_folder(work_file, oilregister::send_folder(), name);
    if (!problem.empty()) {
        notice("COPIA IN C:\\TELE NON RIUSCITA", problem);
        return false;
    }
    oilregister::store_send_date(archive, kind, run_.to);
    show(shown_row, 32, archives::fit("C:\\TELE\\" + name, 57), 0, 7);
    return true;
}

}  // namespace qira::oilregister
