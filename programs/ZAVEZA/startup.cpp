// ZAVEZA's start-up: its title, its screen and the delivery asked for by the
// third start word.
#include <utility>

#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/masks.h"
#include "framework/numbers.h"
#include "citrus/delivery_store.h"
#include "programs/ZAVEZA/zaveza.h"

namespace qira::zaveza {

Zaveza::Zaveza(console::Console& console_, std::vector<std::string> args_)
    : CitrusProgram(console_, std::move(args_)), bars_(delivery_key_bars()) {
    MODEF();
}

void Zaveza::set_title() {
    set_citrus_title(".CONFERIMENTI.");
}

// Word 3 opens a delivery only when it is one of the season's or the next
// new one; any other number shows the menu.
void Zaveza::open_data_files() {
    // The base class opens the archives first; the count read next is needed both by the screen,
    // which shows it, and by the test on word 3.
    CitrusProgram::open_data_files();
    count_ = stored_delivery_count();
    r10000();
    // With 3 deliveries stored, words 1 to 4 open the form, 4 being a new delivery, while 0 or 7
    // falls through to the menu. In a full season the last bound keeps count_ + 1 from being
    // opened.
    if (words.function >= 1 && words.function <= count_ + 1 && words.function <= citrus::kMostDeliveries) {
        // n_ is set before the throw, which leaves this function at once. The jump is an exception
        // because a void function has no step to return.
        n_ = words.function;
        throw framework::Jump{kOpen};
    }
}

// The mask keeps the count five columns wide, so a shorter number overwrites a longer one: 0 is
// shown as four blanks and a 0.
void Zaveza::show_count() { show(4, 113, framework::format_mask("#####", static_cast<int>(count_)), 14, 8); }

// 10000: the delivery screen.
void Zaveza::r10000() {
    trace.enter(10000);
    framework::bare_entry_screen(screen, 110);
    // The corners read top, left, bottom, right, so "1,1,8,109" spans rows 1 to 8 and columns 1 to
    // 109.
    auto box = [&](const char* corners, const char* title) { framework::draw_box(screen, corners, 3, title); };
    using framework::RIMAS;
    // Each RIMAS string opens with its own place: " 4, 2" is row 4, column 2.
    RIMAS(screen, " 2, 2   Codice Ragione Sociale                          DATA Nas Codice Fiscale   Partita IVA");
    // \x85 and \xF8 are one-byte DOS characters, à and the degree sign. A hex escape swallows any
    // hex digit that follows it, so keep a blank or the string's end after it.
    RIMAS(screen, " 4, 2          Indirizzo                                Citt\x85                                     Pr Cap");
    RIMAS(screen, " 6, 2   Centro di Raccolta");
    box("1,1,8,109", " FORNITORE ");
    auto text = [&](int row, int column, std::string_view t) { show(row, column, t, 7, 0); };
    text(13, 3, "Tipo");
    text(14, 18, "N\xF8");
    text(15, 18, "Data");
    text(18, 18, "N\xF8");
    text(19, 18, "Data");
    text(14, 34, "Cestello");
    text(14, 86, "Peso Kg");
    text(17, 34, "Trasporto P/C/T . (Proprio.Cooperativa.Terzi)");
    text(19, 34, "Vettore");
    text(22, 81, "N\xF8    Resi");
    text(22, 74, "Qualit\x85");
    box("13,17,16,31", "Bolletta");
    box("17,17,20,31", "DDT");
    box("13,32,20,119", "");
    box("21,2,25,79", "Prodotto");
    box("21,80,25,91", "Cestelli");
    text(28, 36, "Kg");
    text(28, 56, "Peso");
    text(28, 66, "Euro Kg");
    text(28, 77, "Euro");
    // Captions and signs go in pairs, one per row from 29 to 35, and spell out the sum: 1000 gross
    // - 50 tare - 30 crates = 920 net, then - 28 waste - 18 allowance = 874 valued. Change both
    // arrays and the loop bound together.
    const char* captions[] = {"Peso Lordo", "Tara", "Cestelli", "Peso Netto", "Scarto e Calo Peso %", "Abbuono",
                              "Peso Valutato"};
    const char* signs[] = {"+", "-", "-", "=", "-", "-", "="};
    for (int k = 0; k < 7; ++k) {
        text(29 + k, 3, captions[k]);
        text(29 + k, 32, signs[k]);
    }
    text(29, 46, "Valutato        *          =");
    text(31, 46, "IVA                  %    +");
    text(33, 46, "Totale                    =");
    box("27,2,36,41", "Quantit\x85");
    box("27,44,36,83", "Valore");
    box("11,1,37,120", " CONFERIMENTO ");
    show_count();
}

}  // namespace qira::zaveza
