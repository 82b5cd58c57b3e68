// DIVEVOZ's start-up, title, screens and exit back to ZAVEZA.
#include <utility>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "platform/process/process.h"
#include "programs/DIVEVOZ/divevoz.h"

namespace qira::divevoz {

namespace {

// Brings the program up, draws its fixed screens, dispatches its steps and hands control back.
// Opening the data files also reads the crop limit per member and then draws the main screen,
// which prints that limit, so the reading has to come first. The main screen draws its boxes and
// ends with the crop area, whose texts sit inside them. Each step number goes to one handler,
// whose return value is passed on unchanged.
constexpr char dot = '\xFA';

std::string dots(std::string text) {
    for (char& c : text)
        if (c == '.') c = dot;
    return text;
}

}  // namespace

// One blank product row of 74 characters, filling columns 46 to 119 between the box borders on 45
// and 120. Its separators fall on columns 74, 95 and 108, as in the headings r10100 draws, so a
// change of width here must be made there too.
std::string empty_row_text() {
    std::string row = "..... .......... ...........\xB3........ ..... .... \xB3 .......... \xBA ..........";
    for (char& c : row)
        if (c == '.') c = dot;
    return row;
}

Divevoz::Divevoz(console::Console& console_, std::vector<std::string> args_)
    : CitrusProgram(console_, std::move(args_)),
      member_bar_(framework::function_tags({{7, "Ric CodFis"}, {8, "Ric Nome"}, {9, "Ric Altern"}}, "Pag")),
      crop_number_bar_(framework::function_tags(
          {{2, "Impegno"}, {3, "Atto Notor"}, {4, "Iscrizione"}, {8, "Tot Impegn"}, {9, "Ric Coltur"}}, {}, {},
          "INVIO nuova coltura")),
      crop_bar_(framework::function_tags({{2, "Colture"}, {3, "Annulla"}, {9, "Ric Comuni"}})),
      rows_bar_(framework::function_tags({{2, "Registra"}})) {}

void Divevoz::set_title() { set_citrus_title(".DIVEVOZ ZAVEZA."); }

// The counters slot is read here but is not among the four opened here, so the base class call
// stays first.
void Divevoz::open_data_files() {
    CitrusProgram::open_data_files();
    for (int slot : {archives::Coltur_slot, archives::Impegn_slot, archives::Kcolt_slot, archives::Categ_slot})
        archive.O(slot);
    archive.get(archives::Indagr_slot, 1);
    archives::Indagr counters;
    archives::L_301(archive.buffer(archives::Indagr_slot), counters);
    // A count of zero or below becomes 1, while 5 stays 5, so the limit is at least one crop.
    per_member_ = std::max(1L, archives::whole(counters.crops_per_grower.value));
    r10000();
    X65200();
}

// A step number without a case ends in kExitStep, so a new step needs its own case here.
int Divevoz::run_step(int step) {
    switch (step) {
        case kMember: return r100();
        case kCropNumber: return r3000();
        case kLoad: return r3050();
        case kCropFields: return crop_fields();
        case kRows: return product_rows();
        case kCheck: return FICOLT();
        case kSave: return r3350();
        case kLeaveCrop: return r3400();
        case kLeaveMember: return r3500();
        default: return framework::kExitStep;
    }
}

// Both branches write the full 120 columns, so nothing of a longer earlier text stays on row 47.
void Divevoz::help_line(std::string_view text) {
    if (text.empty()) show(47, 1, std::string(120, ' '), 0, 7);
    else show(47, 1, archives::fit(text, 120), 1, 7);
}

// 10000: the title and the main screen with the member's box.
void Divevoz::r10000() {
    trace.enter(10000);
    set_title();
    console.show_cursor(false);
    for (int row = 1; row <= 47; ++row) show(row, 1, std::string(120, ' '), 7, 0);
    // Corners are top row, left column, bottom row and right column. The request travels in fields
    // of screen, which r10700 then reads, so they are set before the call.
    const auto box = [&](const char* corners, const char* title) {
        screen.box_coordinates = corners;
        screen.box_scheme = 5;
        screen.box_title = title;
        framework::r10700(screen);
    };
    box("1,1,6,120", "SOCIO");
    show(2, 2, dots("Codice: ..... [.....]"), 15, 1);
    // The string made by dots lives until this statement ends, which covers the drawing done
    // inside box.
    box("7,1,14,120", dots("COLTURA ... [ 1 / ... ] <       >").c_str());
    box("15,1,35,38", "");
    box("7,96,19,120", "");
    box("22,45,46,120", "");
    r10100();
}

// 10100: the crop area, every place empty.
void Divevoz::r10100() {
    trace.enter(10100);
    // Column 20 is the second group of three dots in the crop box's title, "[ 1 / ... ]", so the
    // limit replaces them.
    show(7, 20, framework::format_mask("###", static_cast<int>(per_member_)), 15, 1);
    static const char* const cadastral[] = {
        "Comune Fondo                   Pr ISTAT  |Superfice N\xF8 Piante Conduzione|               Pagina",
        ".............................. .. ...... |........  ......    ...       |               ......",
        "Denominazione                            |                              |               Foglio",
        "..............................           |                              |               ......",
        "Anno d'impianto  Sezione Censuaria       |SESTO -Fra le File -Sulle File|                     ",
        "....             .                       |       .....        .....     |                     ",
    };
    for (int k = 0; k < 6; ++k) {
        std::string line = cadastral[k];
        for (char& c : line) {
            if (c == '|') c = '\xB3';
            else if (c == '.') c = dot;
        }
        show(8 + k, 2, line, 15, 1);
    }
    static const std::pair<int, const char*> captions[] = {
        {16, "Coltura                   : ..    "}, {17, "Porta innesto             : ..    "},
        {18, "Inizio produzione         : ......"}, {19, "Fine   produzione         : ......"},
        {20, "Tipo impianto             : .."},     {21, "Tipo coltura              : .."},
        {22, "Stato produzione          : .."},     {23, "n\xF8 Piante no in produzione: ....."},
        {24, "Motivo produzione parziale: .."},     {25, "Caratteristiche Impianto  : .."},
        {26, "Irrigazione   tipo        : .."},     {27, "Giacitura     tipo        : .."},
        {28, "Conduzione    tipo        : .."},     {29, "Regime                    : .."},
        {31, "Superficie Freatica       : ........"}, {32, "Superficie Fiumi-Laghi-ecc: ........"},
        {33, "Superficie Sorgentizia    : ........"}, {34, "Superficie Serbatoio      : ........"},
    };
    for (const auto& [row, text] : captions) {
        std::string line = text;
        // Index 26 is the colon, so a full stop inside a caption would be kept and only the places
        // after it change.
        for (size_t k = 26; k < line.size(); ++k)
            if (line[k] == '.') line[k] = dot;
        show(row, 2, line, 15, 1);
    }
    show(8, 97, "Part \xB3SubP \xBAPart \xB3SubP ", 15, 1);
    for (int row = 9; row <= 18; ++row) show(row, 97, "     \xB3     \xBA     \xB3     ", 15, 1);
    show(22, 106, dots("Campagna ../.."), 15, 1);
    // Not passed through dots, because the full stop in the quantity heading must stay.
    show(23, 46, "Articolo                    \xB3Terreno             \xB3 Q.t\x85       \xBA Q.t\x85      ", 15, 1);
    show(24, 51, "                       \xB3               Anno \xB3 Presunta   \xBA Impegnata ", 15, 1);
    show(25, 51, " Specie     Variet\x85    \xB3Ha       Piant Imp. \xB3 Kg.        \xBA Kg.       ", 15, 1);
    for (int r = 1; r <= 20; ++r) show(25 + r, 46, empty_row_text(), 15, 1);
    // Column 115 is where "../.." begins in the text put at column 106, so this has to follow it.
    show(22, 115, season_label_, 14, 8);
    help_line("");
}

// 9010: back to ZAVEZA's menu with the member last accepted.
void Divevoz::r9010() {
    trace.enter(9010);
    citrus::CitrusWords next = words;
    std::vector<std::string> argv = citrus::citrus_arguments(next, 0, 0);
    // The last argument is overwritten with the member, and dropped when there is none, so the
    // list must not be empty here.
    argv.back() = member_text_;
    if (member_text_.empty()) argv.pop_back();
    hand_over_message = process::hand_over("ZAVEZA", argv, terminal_hooks());
}

}  // namespace qira::divevoz
