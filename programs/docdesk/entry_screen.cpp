// The fixed frame of the entry screen: the header mask, the boxes, the code
// panel and the line grid.
#include "archives/record.h"
#include "programs/docdesk/docdesk.h"
#include "framework/boxes.h"
#include "framework/masks.h"

namespace qira::documents {

namespace {

// Rows and columns count from 1, and a column is one code page 437 character. A dot takes two
// bytes in the source but one column on screen, so the source length of a text is not its width.
struct MaskText {
    int row, col;
    std::string_view text;  // UTF-8 here, code page 437 on screen
    int fg, bg;
};

// The byte is already the middle dot of code page 437. Strings built here go straight to write();
// passing them through put() or utf8_to_cp437() would treat the byte as broken UTF-8.
std::string dots(size_t n) { return std::string(n, '\xFA'); }

// For text written in UTF-8 in the source. The conversion comes before the write, so that each
// character fills one cell.
void put(framework::ScreenState& s, int row, int col, std::string_view utf8, int fg, int bg) {
    s.screen().write(row, col, console::utf8_to_cp437(utf8), console::make_attr(fg, bg));
}

// Heading and empty row are both 130 columns wide and must keep their separators in the same
// places: 10, 58, 61, 65, 70, 83, 96, 105, 116, 120 and 125. A column widened in one has to be
// widened in the other, and in the row 47 separators of MASRIGHE.
constexpr std::string_view kGridHeading =
    "Quantita'│ Descrizione                                   │UM║Tip│Cist│Numero Lotto║Prezzo Unit │%  Sc   "
    "│ Totale   │Al%│Coll│Calib";
constexpr std::string_view kGridRow =
    "         │                                               │  ║   │    │            ║            │        "
    "│          │   │    │     ";

}  // namespace

// Draws labels and dots only; the dots mark where values are shown later. It does not clear the
// screen first, so r10001 fills it before calling.
void DocDesk::MASTESTA() {
    static constexpr MaskText texts[] = {
        {1, 2, "·", 8, 7},
        {2, 2, "Tipo: ·· -·  N°: ·····/·····", 1, 7},
        {3, 2, "                            ", 1, 7},
        {4, 2, "Data: ··/··/··   [         ]", 1, 7},
        {7, 2, "                            ", 1, 7},
        {8, 2, "___________Pagato___________", 1, 7},
        {9, 2, " [XABCPS]: ·   ·············", 1, 7},
        {2, 32, "Codice : ····· (F ····)                  Ind ·····  Committente:             Produzione", 1, 7},
        {12, 2, "Inventario: ·,···,···.··", 1, 7},
        {14, 2, "Carico    : ·,···,···.··", 1, 7},
        {15, 2, "Scarico   : ·,···,···.··", 1, 7},
        {16, 2, "Esistenza : ·,···,···.··", 15, 12},
        {17, 2, "Confezione: ····", 0, 7},
        {19, 1, " Pagina: · Riga:··· / ···", 1, 12},
        {14, 32,
         "Pagamento   : ··· ···························· Rate: ··   ···· Riferimento Normativo Esenzione IVA", 1,
         7},
        {16, 32, "Agente 2    : ··· ····························                 ", 1, 7},
        {18, 32, "Destinazione: ··· ············································ ", 1, 7},
        {19, 32, "Cig: ··············· ····················", 1, 7},
        {8, 84, "···· ····················", 1, 7},
        {10, 32, "Dare          : ···,···.··", 1, 7},
        {11, 32, "Avere         : ···,···.··", 1, 7},
        {12, 32, "Saldo [ ]     : ···,···.··", 1, 12},
    };
    for (const MaskText& t : texts) put(screen, t.row, t.col, t.text, t.fg, t.bg);
    // Fitted to 77, a text written at column 32 covers columns 32 to 108. Text with dots is
    // converted before it is fitted, so that one byte is one column when the width is applied.
    auto fit77 = [](std::string text) { return archives::fit(text, 77); };
    auto blue = console::make_attr(1, 7);
    auto& s = screen.screen();
    // 40 dots fill columns 32 to 71 and 12 blanks reach 83, so the right-hand group starts at 84.
    // The next two rows use the same offset.
    s.write(3, 32, dots(40) + std::string(12, ' ') + dots(4) + " " + dots(20) + std::string(6, ' ') + dots(4), blue);
    s.write(4, 32, dots(40) + std::string(12, ' ') + "Causale  Stabilimen Ter nEti Annata", blue);
    // The dots stand under the labels of row 4: 8 from column 84 under Causale, 10 from 93 under
    // Stabilimen, one at 104 under Ter, one at 108 under nEti and 4 from 115 under the end of
    // Annata.
    s.write(5, 32,
            dots(40) + std::string(12, ' ') + dots(8) + " " + dots(10) + " " + dots(1) + "   " + dots(1) +
                "      " + dots(4),
            blue);
    s.write(6, 32, fit77("Codice Fiscale   Partita IVA     Listino Cod Des"), blue);
    s.write(7, 32, fit77(dots(16) + " " + dots(13) + std::string(6, ' ') + dots(1) + "    " + dots(7)), blue);
    s.write(8, 32, fit77(std::string(41, ' ') + "Esig IVA"), blue);
    s.write(9, 32, fit77(console::utf8_to_cp437("Saldo Iniziale: ···,···.··               [IDS]: ·")), blue);
    // Has to follow the row 9 text above, whose 77 columns would blank these dots again.
    s.write(9, 84, dots(25), blue);
    s.write(10, 84, dots(25), blue);
    s.write(15, 32, console::utf8_to_cp437("Agente 1    : ··· ····························") +
                        std::string(17, ' ') + dots(30),
            blue);
    s.write(17, 32, console::utf8_to_cp437("Agente 3    : ··· ····························") +
                        std::string(17, ' ') + console::utf8_to_cp437("Ritenuta %: ··.·· su: ···%"),
            blue);
    if (settings.par_mod_fuels == "S") {
        put(screen, 19, 104, "Densità 15°.....: ···.·····", 1, 7);
        put(screen, 20, 104, "Densità Ambiente: ···.·····", 1, 7);
    }
}

// The 25 rows of the line grid with only their column separators.
void DocDesk::clear_grid() {
    // Converted once, then written whole on each row, so values left in the grid disappear
    // together with their colours.
    const std::string row = console::utf8_to_cp437(kGridRow);
    for (int r = 22; r <= 46; ++r) screen.screen().write(r, 1, row, console::make_attr(7, 0));
}

// Row 21 holds the heading, 22 to 46 the lines and 47 the totals. clear_grid() touches only the
// middle part, so it can be used again without redrawing the other two.
void DocDesk::MASRIGHE() {
    auto& s = screen.screen();
    s.write(20, 1, "[" + dots(4) + "]", console::make_attr(7, 1));
    s.write(21, 1, console::utf8_to_cp437(kGridHeading), console::make_attr(9, 15));
    clear_grid();
    auto red = console::make_attr(12, 0);
    // The whole row is blanked first; the rounding, the total and the separators are then laid
    // over it. The total's 10 dots from column 106 end at 115, just before the separator at 116.
    s.write(47, 1, std::string(130, ' '), red);
    s.write(47, 58, console::utf8_to_cp437("Arrotondamento: ····.··"), red);
    s.write(47, 106, console::utf8_to_cp437("···,···.··"), red);
    for (int col : {116, 120, 125}) s.write(47, col, "\xB3", red);
    // Written over "Numero Lotto", which also starts at column 71 and is also 12 characters long,
    // so nothing of the old label stays.
    if (settings.par_mod_fuels == "S") s.write(21, 71, "Cod Prodotto", console::make_attr(9, 15));
}

// 10001: the entry screen from nothing.
void DocDesk::r10001() {
    trace.enter(10001);
    // Must come first, as it wipes all 50 rows. The totals go with it, which is why totals_shown
    // is reset next.
    screen.screen().fill(1, 1, 50, 130, {' ', console::make_attr(0, 7)});
    state_.totals_shown = false;
    MASTESTA();
    struct Box {
        std::string_view coordinates, title;
    };
    // Coordinates are top row, left column, bottom row, right column. r10700 is handed only the
    // screen, so each pass sets all the box fields and no title or style carries over from the box
    // before.
    for (const Box& box : {Box{"1,1,10,30", ""}, Box{"1,31,13,119", ""}, Box{"7,82,11,110", "DESTINATARIO"},
                           Box{"11,1,18,26", "ARTICOLO"}, Box{"1,82,6,119", ""}}) {
        screen.box_coordinates = std::string(box.coordinates);
        screen.box_frame_style = 1;
        screen.box_scheme = 0;
        screen.box_title = std::string(box.title);
        framework::r10700(screen);
    }
    // Set before CODIXE, which receives nothing but the screen. Column 120 is the first one right
    // of the boxes, which end at 119.
    screen.code_box_column = 120;
    framework::CODIXE(screen);
    MASRIGHE();
}

}  // namespace qira::documents
