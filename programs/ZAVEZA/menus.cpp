// ZAVEZA's menus on the pop-up menu box: MENUX and ARCHIVI, and the
// hand-overs they lead to.
#include "framework/popupmenu.h"
#include "citrus/citrus_menu.h"
#include "programs/ZAVEZA/zaveza.h"

namespace qira::zaveza {

using citrus::CitrusMenu;
using citrus::show_menu;

int Zaveza::MENUX() {
    trace.enter("MENUX");
    show_bar("");
    CitrusMenu menu;
    menu.add("Conferimenti", 1);
    menu.add("Ddt", 1);
    menu.add("Fatture", 1);
    menu.add_separator();
    // Separators count as entries in the number show_menu returns: Archivi is 5 and Parametri 8.
    // Adding or moving an entry therefore shifts the cases of the switch below.
    menu.add("Archivi                >>>", 1);
    menu.add("Stampe                 >>>", 1);
    menu.add_separator();
    menu.add("Parametri", 1);
    // main_position_ outlives this call, so the menu opens again on the entry last chosen; a value
    // outside 1 to 10 falls back to the first.
    if (main_position_ < 1 || main_position_ > 10) main_position_ = 1;
    int current = main_position_;
    const int chosen = show_menu(console, menu, "MENU", current);
    if (chosen > 0) main_position_ = chosen;
    switch (chosen) {
        case popupmenu::menu_escape: return framework::kExitStep;
        case 1: return kDeliveries;
        case 5: return kArchives;
        // The two numbers travel as the third and fourth start words of the program handed over
        // to.
        case 8: hand_over_citrus("citrustools", 4, 0); return kMainMenu;
        default: beep(); return kMainMenu;
    }
}

int Zaveza::ARCHIVI() {
    trace.enter("ARCHIVI");
    CitrusMenu menu;
    menu.add("Cestelli", 1);
    // The number is the place of the entry's key letter: 11 gives R, because C already picks
    // Cestelli, and 3 gives diVevoz its V.
    menu.add("Centri di Raccolta", 11);
    menu.add("diVevoz", 3);
    menu.add("Descrizioni", 1);
    int current = 1;
    switch (show_menu(console, menu, "ARCHIVI", current)) {
        case popupmenu::menu_escape: return kMainMenu;
        case 1: hand_over_citrus("citrustools", 2, 0); return kArchives;
        case 2: hand_over_citrus("citrustools", 3, 0); return kArchives;
        case 3: hand_over_citrus("DIVEVOZ", 5, 0); return kArchives;
        case 4: hand_over_citrus("citrustools", 6, 0); return kArchives;
        default: beep(); return kArchives;
    }
}

}  // namespace qira::zaveza
