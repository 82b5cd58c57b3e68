// The registry upload form, the register's main screen, and its keys.
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/windows.h"
#include "programs/oilbook09/oilbook09.h"

namespace qira::oilbook09 {

using archives::fit;
using archives::trim;

// Each handler returns the step to run next, so the order of the screens lies in their return
// values and not in this switch. The start step prepares the screen and key bar, then leads to
// main; an unknown step ends the program.
int OilBook09::run_step(int step) {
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
        case step::paper: return r15();
        default: return framework::kExitStep;
    }
}

// TELE: the upload form with the firm's registry identity and send state.
int OilBook09::TELE() {
    // This step draws and waits for no key: it goes straight on to step::month, where the input
    // begins.
    trace.enter("TELE");
    const framework::WindowDescriptor w = framework::form_window(1, 1, 47, 120);
    framework::PULAREA(screen.screen(), 1, 1, 47, 120, w.text_colour);
    framework::CORNICE(screen.screen(), w, "REGISTRO DI CARICO/SCARICO OLII");
    screen.box_coordinates = "2,54,8,119";
    framework::r10700(screen);
    show(3, 55, "CUAA Impresa: " + firm_cuaa(), 0, 7);
    show(5, 55,
         shared_numbers() ? "Progressivo Invio condiviso con l'Oleficio" : "Progressivo Invio Indipendente            ",
         0, 7);
    show(6, 55, "Path  : " + settings.par_register_folder, 0, 7);
    show(7, 55,
         "Codice: " + fit(settings.par_register_company, 3) + "     Codice Stabilimento: " +
             trim(settings.par_plant_code),
         0, 7);
    show_send_state();
    // Characters 2 and 3 of the DDMMYY work date are the month: 150325 gives 03. A month already
    // set is kept when the form is drawn again.
    if (month_.empty()) month_ = work.work_date.substr(2, 2);
    return step::month;
}

}  // namespace qira::oilbook09
