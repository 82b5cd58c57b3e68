// 35000: the numbered sheets of the paper register and, on the last one,
// the certificate of their count.
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "framework/print_job.h"
#include "framework/windows.h"
#include "programs/oilbook09/oilbook09.h"

namespace qira::oilbook09 {

using archives::trim;

// Asks for a range of sheet numbers and the kind of head, then prints one headed, otherwise blank
// sheet for each number. Nothing is stored: the range starts again from 1 to 1 at each call.
void OilBook09::r35000() {
    trace.enter(35000);
    const framework::WindowDescriptor w = framework::message_window(10, 20, 16, 70);
    framework::SavedScreen under = framework::FINAPRI(screen.screen(), w, "NUMERAZIONE FOGLI");
    show(12, 22, " STAMPO DAL FOGLIO NUMERO : ", 0, 11);
    show(13, 22, "         AL FOGLIO NUMERO : ", 0, 11);
    show(14, 22, " Dor e Decreto       [S/N]: ", 0, 11);
    long first = 1, last = 1;
    std::string decree = "N";
    // Steps 0 and 1 ask the first and last number and step 2 the decree letter, each on its own
    // row from 12 to 14.
    for (int step = 0; step < 3;) {
        show_bar(bars_.empty);
        const int row = 12 + step;
        const int exit = step < 2 ? edit(row, 50, 3, std::to_string(step == 0 ? first : last))
                                  : edit(row, 50, -1, decree);
        if (exit == framework::kExitEsc) {
            framework::FINCHIU(screen.screen(), std::move(under));
            return;
        }
        // The typed text is dropped on the way up. Whoever goes back to change the first number
        // must pass the last one again, so the test against first is repeated and the range stays
        // in order.
        if (exit == framework::kExitUp) {
            if (step > 0) --step;
            continue;
        }
        if (step < 2) {
            long v = archives::whole(edited());
            // Zero or a negative number becomes 1, so numbering starts at 1 at the lowest.
            if (v <= 0) v = 1;
            // A range that ends before it starts would print nothing but a
            // certificate of no pages: asked again.
            if (step == 1 && v < first) {
                beep();
                continue;
            }
            (step == 0 ? first : last) = v;
            show(row, 50, framework::format_mask("###", static_cast<int>(v)), 0, 11);
        } else {
            const std::string a = trim(edited());
            // Only the capital letters pass; the print loop below tests for "S" and takes the
            // other head otherwise.
            if (a != "S" && a != "N") {
                beep();
                continue;
            }
            decree = a;
        }
        ++step;
    }
    // The window is closed before the print job is prepared, as the job may ask for its
    // destination on the same screen.
    framework::FINCHIU(screen.screen(), std::move(under));

    framework::PrintJob job;
    prepare_print(job, "14");
    framework::Outcome outcome = job.STAWW();
    if (outcome.ok && !job.destination_a.empty() && job.destination_a != "N") {
        const bool laser = job.destination_a == "L";
        const std::string esc(1, '\x1b');
        for (long sheet = first; sheet <= last; ++sheet) {
            // PCL cursor moves to row 0 and column 0, so that each sheet's head starts at the same
            // spot. They are sent whatever the destination.
            job.write(esc + "&a0R" + esc + "&a0C");
            job.line(trim(company.company_name) + "      Indirizzo: " + trim(company.company_address) + " " +
                     trim(company.company_city) + (laser ? "                          Pagina: " : "      Pagina: ") +
                     framework::format_mask("###", static_cast<int>(sheet)));
            // The identification code field holds the registry PIN, a
            // secret: its label prints without it.
            if (decree == "S") {
                // With "S" the head has four lines, adding the decree number and the articles of
                // the regulation; the other form has three.
                job.line(trim(company.company_name2) + "      Partita IVA: " + trim(company.company_vat_number) +
                         "       Codice Identificativo (art. 1 DPR 458/99): ");
                job.line("Num. Decreto: " + trim(company.bdnoo_number) + "   Rappresentante Legale: " +
                         trim(company.legal_rep_name) + "   Codice Fiscale: " + trim(company.legal_rep_fiscal_code));
                job.line("            REGISTRO DI CARICO E SCARICO DEGLI OLI EXTRAVERGINI E VERGINI SFUSI E "
                         "CONFEZIONATI CON DESIGNAZIONE DELL'ORIGINE");
                job.line("                                                  (Artt. 4 e 9,  Reg. CE n. 1019/2002)");
            } else {
                job.line(trim(company.company_name2) + "      Partita IVA: " + trim(company.company_vat_number));
                job.line("Rappresentante Legale: " + trim(company.legal_rep_name) + " - Codice Fiscale: " +
                         trim(company.legal_rep_fiscal_code));
                job.line("            REGISTRO DI CARICO E SCARICO DEGLI OLI EXTRAVERGINI E VERGINI SFUSI E "
                         "CONFEZIONATI (Reg. CE n. 1019/2002)");
            }
            if (sheet == last) {
                // PCL font selection for the certificate: upright, fixed spacing, 10 characters to
                // the inch. It comes after the head of the last sheet, so no other head is printed
                // in this type.
                if (laser) job.write(esc + "(s3T" + esc + "(s0S" + esc + "(s0P" + esc + "(s10H");
                // The blank lines push the certificate down the sheet, below the head.
                for (int i = 0; i < 40; ++i) job.line();
                // Both ends of the range count: sheets 5 to 12 are declared as 12 - 5 + 1 = 8
                // pages.
                job.line("IL PRESENTE REGISTRO MODULO CONTINUO SI COMPONE DI NUMERO " + std::to_string(last - first + 1) +
                         " PAGINE NUMERATE PROGRESSIVAMENTE");
                job.line("DALLA N. " + std::to_string(first) + " ALLA N. " + std::to_string(last) +
                         " E VIDIMATE PRIMA DELL'USO.");
            }
            // Each sheet is ended here, the last one included, so the next print starts on a new
            // page.
            job.write("\f");
        }
        // Takes the place of the earlier outcome, so the notice below reports a failure of either
        // the preparation or the printing.
        outcome = job.STAWWS();
    }
    if (!outcome.ok) notice("ATTENZIONE", outcome.message);
}

}  // namespace qira::oilbook09
