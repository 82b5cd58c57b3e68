// F9 at the confirmation of the current edition's export: the correction
// options, kept until the program ends (COD10 to COD100).
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/placeholders.h"
#include "oilregister/register_program.h"

namespace qira::oilregister {

using archives::fit;
using archives::trim;
using framework::dots;

void RegisterProgram::show_correction_box() {
    screen.box_coordinates = "40,2,46,119";
    framework::r10700(screen);
    show(41, 3, "Codice Operazione: " + dots(3) + "      X solo questo Codice: " + dots(1) +
                    "     Progressivo iniziale: " + dots(4),
         0, 7);
    show(42, 3, "Data   Operazione: " + dots(8), 0, 7);
    show(44, 3, "Note: " + dots(110), 0, 7);
    show(45, 3, "    : " + dots(110), 0, 7);
    Correction& c = correction_;
    show(41, 22, fit(c.code, 3), 0, 7);
    show(41, 53, c.only_this ? "X" : " ", 0, 7);
    // A start of 0 means none given, so the dots of the empty field stay on screen.
    if (c.start > 0) show(41, 81, fit(std::to_string(c.start), 4), 0, 7);
    if (!trim(c.date).empty()) show(42, 23, framework::DATBAR(c.date), 0, 7);
    if (!c.note1.empty()) show(44, 9, fit(c.note1, 110), 0, 7);
    if (!c.note2.empty()) show(45, 9, fit(c.note2, 110), 0, 7);
}

void RegisterProgram::COD10() {
    trace.enter("COD10");
    // The edits are made on a copy, and correction_ changes only at the end. The two standard
    // notes are offered whenever the stored ones are blank, so a note cannot be kept empty by
    // clearing it once.
    Correction c = correction_;
    if (trim(c.note1).empty()) c.note1 = "DATA DELL'OPERAZIONE ";
    if (trim(c.note2).empty()) c.note2 = "OPERAZIONE INVIATA SUCCESSIVAMENTE ALL'INSERIMENTO DELLA CISTERNA NEL SIAN.";
    show_bar(bars_.empty);
    for (int step = 0; step < 6;) {
        int exit = 0;
        std::string v;
        switch (step) {
            case 0: exit = edit(41, 22, -3, c.code); break;
            case 1: exit = edit(41, 53, -1, c.only_this ? "X" : ""); break;
            case 2: exit = edit(41, 81, 4, c.start > 0 ? std::to_string(c.start) : ""); break;
            case 3: exit = edit_date(42, 23, trim(c.date), 0, 7); break;
            case 4: exit = edit(44, 9, -110, c.note1); break;
            default: exit = edit(45, 9, -110, c.note2); break;
        }
        // Esc ends the editing but not the method: the fields confirmed so far, and the standard
        // notes, are still stored below. The text being typed is lost, since edited() has not been
        // read yet.
        if (exit == framework::kExitEsc) break;
        if (exit == framework::kExitUp) {
            // Going up also drops the text of the field being left; on the first field it just
            // edits that field again.
            if (step > 0) --step;
            continue;
        }
        v = edited();
        bool ok = true;
        switch (step) {
            case 0: c.code = v; break;
            case 1:
                // Only a blank or a capital X is accepted. Otherwise the step does not advance,
                // and the field is offered again with its last good value.
                ok = trim(v).empty() || trim(v) == "X";
                if (ok) c.only_this = trim(v) == "X";
                break;
            case 2: c.start = archives::whole(v); break;
            case 3:
                ok = valid_date(trim(v));
                if (ok) c.date = trim(v);
                break;
            case 4: c.note1 = v; break;
            default: c.note2 = v; break;
        }
        if (!ok) {
            beep();
            continue;
        }
        ++step;
    }
    c.code = trim(c.code);
    c.date = trim(c.date);
    c.note1 = trim(c.note1);
    c.note2 = trim(c.note2);
    correction_ = c;
    // Redraws the box from the stored values, now trimmed.
    show_correction_box();
}

}  // namespace qira::oilregister
