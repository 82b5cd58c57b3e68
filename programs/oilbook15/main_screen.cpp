// The main register screen and its function keys.
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/windows.h"
#include "programs/oilbook15/oilbook15.h"

namespace qira::oilbook15 {

using archives::fit;
using archives::trim;

// Each handler returns the number of the step to run next, so the path through the screens is
// decided in the handlers and not here. A step without a case gives kExitStep.
int OilBook15::run_step(int step) {
    switch (step) {
        case step::start:
            r10000();
            show_bar(bars_.startup);
            return step::main;
        case step::main: return TELE();
        case step::month: return TE010();
        case step::movements: return MOVREG();
        case step::period: return TE020();
        case step::confirm: return TE050();
        case step::run: return TE150();
        default: return framework::kExitStep;
    }
}

// TELE: the main window with the firm's registry identity.
int OilBook15::TELE() {
    trace.enter("TELE");
    const framework::WindowDescriptor w = framework::form_window(1, 1, 47, 120);
    framework::PULAREA(screen.screen(), 1, 1, 47, 120, w.text_colour);
    framework::CORNICE(screen.screen(), w, "REGISTRO DI CARICO/SCARICO OLII <26.06.2014>");
    screen.box_coordinates = "2,54,8,119";
    framework::r10700(screen);
    // The CUAA is the VAT number when legal_rep_sex holds "X", otherwise the fiscal code.
    const std::string cuaa = company.legal_rep_sex == "X" ? company.company_vat_number : company.company_fiscal_code;
    show(3, 55,
         "CUAA Impresa: " + fit(trim(cuaa), 16) + "   Deror: " + settings.par_mod_pomace +
             "   Cod Operazione: " + trim(settings.par_operation_number.text),
         0, 7);
    // Both texts are 42 characters wide: the blanks after the shorter one let it cover the longer
    // one completely.
    show(5, 55,
         settings.par_shared_register_counter == "S" ? "Progressivo Invio condiviso con l'Oleficio"
                                                      : "Progressivo Invio Indipendente            ",
         0, 7);
    show(6, 55, "Path  : " + settings.par_register_folder, 0, 7);
    show(7, 55,
         "Codice: " + fit(settings.par_register_company, 3) + "     Codice Stabilimento: " +
             trim(settings.par_plant_code),
         0, 7);
    show_send_state();
    show_correction_box();
    // Only an empty month is filled in, so one chosen earlier survives a redraw. The work date is
    // ddmmyy: "140225" gives "02".
    if (month_.empty()) month_ = work.work_date.substr(2, 2);
    return step::month;
}

}  // namespace qira::oilbook15
