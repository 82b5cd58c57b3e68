// The settings, title, main window and step table of both register
// programs.
#include "oilregister/register_edition.h"

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/windows.h"

namespace qira::oilregister {

using archives::fit;
using archives::trim;

// The order matters: adjust_settings runs before the trimming, and the stock settings are built
// last, from values already adjusted and trimmed.
void RegisterEdition::read_settings() {
    ConsoleProgram::read_settings();
    adjust_settings();
    settings.par_register_folder = trim(settings.par_register_folder);
    settings.par_register_company = trim(settings.par_register_company);
    set_register_codes();
    stock_.settings = stock::StockSettings::from(settings);
    stock_.work_date = work.work_date;
    stock_.company_name = trim(company.company_name);
}

void RegisterEdition::set_title() {
    trace.enter(10000);
    console.set_size(50, 120);
    console.set_title(":: Olvenio W " + trim(archives::nul_to_blank(work.release_text)) + " :: " +
                      framework::DATBAR(work.work_date) + "   [ Azienda: " + terminal.company_code + "  " +
                      trim(company.company_name) + " ] .REGISTRI OLII. " + title_tag());
}

// Each branch returns the number of the step to run next. The start step does its set-up and goes
// on to the main window; a number not listed here is left to edition_step, whose answer in this
// class is the exit step.
int RegisterEdition::run_step(int step) {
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
        default: return edition_step(step);
    }
}

int RegisterEdition::edition_step(int) { return framework::kExitStep; }

int RegisterEdition::TELE() {
    trace.enter("TELE");
    const framework::WindowDescriptor w = framework::form_window(1, 1, 47, 120);
    framework::PULAREA(screen.screen(), 1, 1, 47, 120, w.text_colour);
    framework::CORNICE(screen.screen(), w, main_title());
    // The box spans rows 2 to 8 and columns 54 to 119, so the texts below, from column 55, start
    // just inside its left edge.
    screen.box_coordinates = "2,54,8,119";
    framework::r10700(screen);
    show(3, 55, "CUAA Impresa: " + firm_cuaa() + identity_tail(), 0, 7);
    // Both texts are 42 places wide, so either one fully covers the other when drawn over it.
    show(5, 55,
         shared_numbers() ? "Progressivo Invio condiviso con l'Oleficio" : "Progressivo Invio Indipendente            ",
         0, 7);
    show(6, 55, "Path  : " + settings.par_register_folder, 0, 7);
    show(7, 55,
         "Codice: " + fit(settings.par_register_company, 3) + "     Codice Stabilimento: " +
             trim(settings.par_plant_code),
         0, 7);
    show_send_state();
    if (has_correction_options()) show_correction_box();
    // The work date's month is proposed only while none is set, "03" for "150326"; a month already
    // chosen survives a return to this window.
    if (month_.empty()) month_ = work.work_date.substr(2, 2);
    return step::month;
}

}  // namespace qira::oilregister
