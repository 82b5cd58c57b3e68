// Start-up, title, main screen and files of moneybook.
#include <utility>

#include "archives/numtext.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "framework/placeholders.h"
#include "framework/windows.h"
#include "programs/moneybook/moneybook.h"

namespace qira::moneybook {

using framework::dots;
using framework::kBar;

// The key bars are built once here. F2, F8 and F9 are offered on bar_number_ alone; bar_date_
// keeps the two Pag tags, and bar_none_ is built without tags.
MoneyBook::MoneyBook(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)) {
    field.key_mask = "11111111111";
    bar_number_ = framework::function_tags({{2, "Stampa Reg"}, {8, "Azzera"}, {9, "Ricerca"}}, "Pag", "Pag");
    bar_date_ = framework::function_tags({}, "Pag", "Pag");
    bar_none_ = framework::function_tags({});
}

// The title takes its text from the work, terminal and company records, so they must be filled
// before this runs.
void MoneyBook::set_title() {
    trace.enter(10000);
    console.set_size(50, 120);
    console.set_title(":: Olvenio W " + archives::trim(work.release_text) + " :: " + framework::DATBAR(work.work_date) +
                      "   [ Azienda: " + archives::trim(terminal.company_code) + "  " +
                      archives::trim(company.company_name) + " ] .movimenti cassa.");
}

// search() walks 1 to count_, the number taken here, while print_register() asks stored_count()
// again for each print.
void MoneyBook::open_data_files() {
    trace.enter("APRI");
    archive.O(archives::Cassa_slot);
    count_ = stored_count();
}

// Draws the fixed texts, with dots holding the places of the values. PULAREA comes first because
// it clears the area everything else is drawn on.
void MoneyBook::draw_main_screen() {
    trace.enter(10010);
    framework::PULAREA(screen.screen(), 1, 1, 47, 120, console::make_attr(0, 7));
    show(1, 2, "Codice : " + dots(5) + "  [ Progressivo: " + dots(5) + " ]", 0, 7);
    // r10700 takes its box from the fields of screen: "3,1,5,28" spans rows 3 to 5 and columns 1
    // to 28. The title is emptied so that one left by an earlier box is not drawn.
    for (const char* box : {"3,1,5,28", "7,1,11,80"}) {
        screen.box_coordinates = box;
        screen.box_title.clear();
        framework::r10700(screen);
    }
    show(4, 2, " Data Movimento: " + dots(2) + "/" + dots(2) + "/" + dots(2), 0, 7);
    show(8, 2, " Descrizione: " + dots(50), 0, 7);
    for (int row = 9; row <= 10; ++row) show(row, 2, "            : " + dots(50), 0, 7);
    show(13, 3, "       C  A  S  S  A       ", 15, 1);
    show(14, 4, "  ENTRATA   *   USCITA   ", 15, 1);
    show(13, 39, "         F U O R I    C A S S A         ", 15, 1);
    show(14, 40, "    BANCA   * FORNITORI  *  CLIENTI   ", 15, 1);
    // The bars come after the headings on purpose: in row 14 those at columns 16, 52 and 65 cover
    // the asterisks of the heading texts.
    for (int row = 14; row <= 16; ++row) {
        for (int column : {3, 16, 29, 39, 52, 65, 78}) show(row, column, kBar, 15, 1);
    }
    show(17, 3, std::string(27, ' '), 15, 1);
    show(17, 39, std::string(40, ' '), 15, 1);
    // Ten characters, placed two columns right of a bar: the bars at 3, 16, 39, 52 and 65 give
    // columns 5, 18, 41, 54 and 67.
    const std::string amount = dots(3) + "," + dots(3) + "." + dots(2);
    for (int column : {5, 18, 41, 54, 67}) show(16, column, amount, 0, 7);
}

int MoneyBook::run_step(int s) {
    switch (s) {
        case step::number: return number_field();
        case step::form: return walk_form();
        default: return framework::kExitStep;
    }
}

}  // namespace qira::moneybook
