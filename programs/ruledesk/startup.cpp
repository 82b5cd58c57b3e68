// Start-up, title and screen of ruledesk.
#include <utility>

#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/placeholders.h"
#include "framework/windows.h"
#include "oilregister/operation_codes.h"
#include "programs/ruledesk/ruledesk.h"

namespace qira::ruledesk {

using framework::dots;

namespace {

const console::Attr kText = console::make_attr(0, 7);
const console::Attr kPlaces = console::make_attr(8, 7);

}  // namespace

// Besides choosing where the program goes at its end, this builds the key bars once; the steps
// only pick which one to show.
RuleDesk::RuleDesk(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)) {
    // Started by the register program with its own name, ruledesk hands back
    // to it instead of the main menu.
    if (!args.empty() && args.front() == "oilbook15") main_menu = "oilbook15";
    field.key_mask = "11111111111";
    screen.legend_layout = "2";
    bar_number_ = framework::function_tags({{9, "Ricerca"}}, "Pag");
    bar_code_ = framework::function_tags({{5, "Leggi Prec"}, {9, "Spiega"}}, "Pag");
    bar_none_ = framework::function_tags({});
    bar_lists_ = framework::function_tags({{2, "Cancella"}, {3, "Inserisci"}});
}

void RuleDesk::set_title() {
    trace.enter(10000);
    console.set_size(50, 120);
    console.set_title("..:: CODICI OPERAZIONI ::.. - [ " + framework::DATBAR(work.work_date) + " ] ");
}

void RuleDesk::open_data_files() {
    trace.enter("CODOPE");
    archive.O(oilregister::kCodeSlot);
    // An early value, so that the count is set before the first step; r100 reads it again on each
    // visit.
    count_ = oilregister::code_count(archive);
}

// 10000: the window over the whole screen.
void RuleDesk::r10000() {
    trace.enter(10000);
    const framework::WindowDescriptor w = framework::form_window(1, 1, 47, 120);
    // The area is filled before the frame is drawn, as filling it afterwards would wipe the frame
    // out.
    framework::PULAREA(screen.screen(), w.top, w.left, w.bottom, w.right, kText);
    framework::CORNICE(screen.screen(), w, "CODICI OPERAZIONI");
}

// 10010: the boxes, their texts and the places of the values.
void RuleDesk::r10010() {
    trace.enter(10010);
    // The label is 8 characters from column 3, so the first dots start at column 11, where r100
    // edits the number, and the second at 17, where it shows the count.
    show(3, 3, "Codice: " + dots(4) + " [" + dots(4) + "]", 0, 7);
    screen.box_coordinates = "2,24,6,119";
    framework::r10700(screen);
    // Nineteen characters from column 25 put the dots at 44, the column where r200 edits the code.
    show(3, 25, "Codice Operazione: " + dots(5), 0, 7);
    show(5, 44, dots(50), 8, 7);
    show(9, 4, " C A M P I ", 1, 7);
    show(9, 63, " C A M P I ", 1, 7);
    // r10700 takes its box from these fields, so they must be set before each call. The text gives
    // top, left, bottom and right: rows 10 to 45, columns 2 to 60.
    screen.box_coordinates = "10,2 ,45,60 ";
    screen.box_title = "OBBLIGATORI";
    framework::r10700(screen);
    screen.box_coordinates = "10,61,45,119";
    screen.box_title = "FACOLTATIVI";
    framework::r10700(screen);
    for (int i = 1; i <= oilregister::kEntries; ++i) {
        // The dots mark the places that show_entry later writes over, so rows and columns must
        // agree with it: 3 and 9 for the required list, 62 and 68 for the admitted one.
        screen.screen().write(11 + i, 3, dots(5), kPlaces);
        screen.screen().write(11 + i, 9, dots(50), kPlaces);
        screen.screen().write(11 + i, 62, dots(5), kPlaces);
        screen.screen().write(11 + i, 68, dots(50), kPlaces);
    }
}

}  // namespace qira::ruledesk
