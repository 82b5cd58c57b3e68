// ZAVEZA's start-up: its title, its screen and the delivery asked for by the
// third start word.
#include <utility>

#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/masks.h"
#include "framework/numbers.h"
#include "programs/ZAVEZA/zaveza.h"

namespace qira::zaveza {

Zaveza::Zaveza(console::Console& console_, std::vector<std::string> args_)
    : CitrusProgram(console_, std::move(args_)) {}

void Zaveza::set_title() {
    console.set_size(50, 120);
    console.set_title(":: Olvenio W " + archives::nul_to_blank(work.release_text) + " :: " +
                      framework::DATBAR(work.work_date) + "   [ Azienda: " + terminal.company_code + "  " +
                      archives::trim(archives::nul_to_blank(company.company_name)) + " ] .CONFERIMENTI. <Campagna " +
                      season.code + ">");
}

void Zaveza::open_data_files() {
    CitrusProgram::open_data_files();
    count_ = stored_delivery_count();
    r10000();
}

// Word 3 opens a delivery only when it is one of the season's or the next
// new one; any other number shows the menu.
int Zaveza::first_step() const { return kMainMenu; }

void Zaveza::show_count() { show(4, 113, framework::format_mask("#####", static_cast<int>(count_)), 14, 8); }

// 10000: the delivery screen.
void Zaveza::r10000() {
    trace.enter(10000);
    for (int row = 1; row <= 47; ++row) show(row, 1, std::string(120, ' '), 7, 0);
    screen.code_box_column = 110;
    framework::CODIXE(screen);
    auto box = [&](const char* coordinates, const char* title) {
        screen.box_coordinates = coordinates;
        screen.box_frame_style = 3;
        screen.box_title = title;
        framework::r10700(screen);
    };
    using framework::RIMAS;
    RIMAS(screen, " 2, 2   Codice Ragione Sociale                          DATA Nas Codice Fiscale   Partita IVA");
    RIMAS(screen, " 4, 2          Indirizzo                                Citt\x85                                     Pr Cap");
    RIMAS(screen, " 6, 2   Centro di Raccolta");
    box("1,1,8,109", " FORNITORE ");
    box("11,1,37,120", " CONFERIMENTO ");
    show_count();
}

}  // namespace qira::zaveza
