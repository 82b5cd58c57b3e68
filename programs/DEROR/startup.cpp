// Start-up of the pomace program: the season of the work date, the counts,
// the season's files, the key bars and the intake screen.
#include <utility>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/masks.h"
#include "framework/numbers.h"
#include "programs/DEROR/deror.h"
#include "programs/DEROR/shared_records.h"
#include "stock/counters.h"

namespace qira::deror {

namespace {

// A key bar: captions of F1 to F9, then the two free captions.
std::string bar(const std::array<std::string_view, 11>& captions) {
    // Each of the nine keys takes 12 characters: its digit, a caption of 10 and a bar. The two
    // free captions have no digit, which makes 9 * 12 + 21 = 129 characters in all.
    std::string tags;
    for (size_t k = 0; k < 9; ++k) tags += std::to_string(k + 1) + archives::fit(captions[k], 10) + "|";
    return tags + archives::fit(captions[9], 10) + "|" + archives::fit(captions[10], 10);
}

}  // namespace

// The position in each list is the key number, so the blank entries are needed: "Ricerca" is ninth
// in `search` and belongs to F9, but eighth in `tank` and belongs to F8. Captions left off the end
// are empty and print as blanks. The text only labels the keys; the screens decide what each key
// code does, so a caption moved here needs the same change there.
KeyBars pomace_key_bars() {
    KeyBars b;
    b.empty = bar({});
    b.search = bar({"", "", "", "", "", "", "", "", "Ricerca"});
    b.tank = bar({"", "", "", "", "", "", "", "Ricerca"});
    b.movement_number = bar({"", "Menu'", "", "", "Compatta", "", "Ric Altern", "Ric Fornit", "Ricerca"});
    b.supplier = bar({"", "Bolletta", "", "", "AnnullaMov", "", "Mov Fornit", "Ricerca", "Ric Altern"});
    return b;
}

// Each name is 25 characters wide, and a type outside 1 to 6 gives 25 blanks, so the columns after
// it keep their place. The type summary relies on this width for its border.
std::string pomace_type_name(int type) {
    static const std::array<std::string_view, 6> names = {
        "Centrifuga               ", "Centrifuga a due fasi    ", "Tradizionale             ",
        "Tradizionale CON umidita'", "Polverino                ", "Polverino con umidita'   ",
    };
    return type >= 1 && type <= 6 ? std::string(names[static_cast<size_t>(type - 1)]) : std::string(25, ' ');
}

Deror::Deror(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)) {}

void Deror::r60000() {
    // Set before the base class step runs, so that the step already finds the override in place.
    terminal.company_switch_override.assign(1, 'P');
    ConsoleProgram::r60000();
}

void Deror::read_settings() {
    ConsoleProgram::read_settings();
    // The season is worked out from the work date after the base class has read its settings, and
    // its code is given to the archive before PARS is opened.
    season_ = season_of(work.work_date);
    archive.codes().season = season_.code;
    trace.enter("PARS");
    archive.O(archives::Pars_slot);
    archive.get(archives::Pars_slot, 1);
    // Record 1 is decoded into pars_, which later supplies the article number of the spent pomace
    // to read_spent_pomace_price and to the supplier account. Those do not read PARS again.
    archives::L_72(archive.buffer(archives::Pars_slot), pars_);
}

void Deror::fill_tables() {
    ConsoleProgram::fill_tables();
    field.key_mask = "11111111111";
    screen.legend_layout.assign(1, '2');
    // Built once here; the screens then pass members of bars_ to show_bar.
    bars_ = pomace_key_bars();
    archive.set_party_type(2);
}

// The title contains the season code, so season_ must have been set by read_settings before this
// runs. It is called each time r10000 draws the intake screen.
void Deror::set_title() {
    console.set_size(50, 132);
    console.set_title(":: Olvenio W " + archives::trim(archives::nul_to_blank(work.release_text)) + " :: " +
                      framework::DATBAR(work.work_date) + "   [ Azienda: " + terminal.company_code + "  " +
                      archives::trim(company.company_name) + " ] .MOVIMENTI DEROR. <Campagna " + season_.code +
                      ">");
}

// The order matters: read_counts sets the count that r95 shows and opens the article file that the
// price is read from, and r95 follows r10000 because that routine draws the screen afresh.
void Deror::open_data_files() {
    read_counts();
    for (int slot : {9, 12, 14, 18, 19, 22, 23, 73, 82, 84}) archive.O(slot);
    // Blanks columns 1 to 90 of rows 1 to 44 before the intake screen is drawn.
    for (int row = 1; row <= 44; ++row) show(row, 1, std::string(90, ' '), 7, 0);
    r10000();
    r95();
    read_spent_pomace_price();
}

// Reads how many records each file has, as the limits for numbers typed later, and leaves Party,
// Artico, Inms and Movs open. The supplier account and the summaries read some of these slots
// without opening them, so closing one here would break them.
void Deror::read_counts() {
    trace.enter("CONTEGGI");
    archive.O(archives::PartyCounters_slot);
    // Record 1 holds the customer count and record 2 the supplier count, each in the first five
    // characters. The buffer is read before the next get because both records pass through the
    // same one.
    archive.get(archives::PartyCounters_slot, 1);
    customer_count_ = stock::whole(archive.buffer(archives::PartyCounters_slot).text(0, 5));
    archive.get(archives::PartyCounters_slot, 2);
    supplier_count_ = stock::whole(archive.buffer(archives::PartyCounters_slot).text(0, 5));
    archive.close(archives::PartyCounters_slot);
    archive.O(archives::Party_slot);
    article_count_ = stock::read_article_count(archive);
    archive.close(archives::Indart_slot);
    archive.O(archives::Artico_slot);
    carrier_count_ = std::max(0L, stock::whole(settings.par_carrier_count));
    document_count_ = stock::read_document_counts(archive).documents;
    archive.O(archives::Inms_slot);
    archive.O(archives::Movs_slot);
    // movement_count does not open its slot, so Inms must be open by now.
    count_ = movement_count(archive);
    tank_count_ = stock::read_tank_count(archive);
}

// The price stays 0 when the settings name no article, and no record is read then; spent pomace is
// valued at 0 in that case. Otherwise the first of the article's prices is taken. It is read at
// start-up and kept in spent_pomace_price_.
void Deror::read_spent_pomace_price() {
    const long article = stock::whole(pars_.article_exhausted_pomace.text);
    spent_pomace_price_ = 0;
    if (article <= 0) return;
    archives::Artico record;
    archive.get(archives::Artico_slot, article);
    archives::L_6(archive.buffer(archives::Artico_slot), record);
    spent_pomace_price_ = record.art_price1_5[0].value;
}

// A slot pattern of the intake screen ("RR,CC   " and letters: "b" input
// slots, "g" display slots, "|" a box line): each run of its letters is
// put on the screen and painted by POSCA, which paints what it finds
// under a mask line, so that the captions between the runs stay.
void Deror::paint_slots(std::string_view line) {
    // The row is in characters 0 and 1, the column in 3 and 4, and the pattern starts at 8. A
    // pattern line shorter than 8 characters would make substr throw.
    const int row = static_cast<int>(stock::whole(line.substr(0, 2)));
    const int column = static_cast<int>(stock::whole(line.substr(3, 2)));
    const std::string_view pattern = line.substr(8);
    for (size_t start = 0; start < pattern.size();) {
        if (pattern[start] == ' ') {
            ++start;
            continue;
        }
        size_t end = start;
        while (end < pattern.size() && pattern[end] != ' ') ++end;
        const std::string_view run = pattern.substr(start, end - start);
        // The place within the pattern is added to the starting column. In " 3, 2   bbbbb  |ggg"
        // the first run starts at column 2 and the second, at position 7 of the pattern, at column
        // 2 + 7 = 9. The bar is not a blank, so it belongs to the second run.
        const int at = column + static_cast<int>(start);
        show(row, at, run, 7, 0);
        // Two digits, a comma, two digits and three blanks are 8 characters, plus the terminator.
        // A run must therefore start no further than column 99; a longer number would be cut
        // short. The run itself may reach beyond that column.
        char head[9];
        std::snprintf(head, sizeof head, "%2d,%2d   ", row, at);
        framework::POSCA(screen, std::string(head) + std::string(run));
        start = end;
    }
}

void Deror::value(int row, int column, std::string_view text) { show(row, column, text, 15, 8); }

void Deror::highlight(int row, int column, std::string_view text) { show(row, column, text, 14, 8); }

// Shows count_ as last read and does not fetch it, so the caller must refresh it first when the
// movement count may have changed.
void Deror::r95() { highlight(4, 113, framework::format_mask("#####", static_cast<int>(count_))); }

// 10000: the intake screen.
void Deror::r10000() {
    // Within a row the captions and dots come first and paint_slots after them, because its runs
    // are written over what is already there. Swapping the two would cover the slots with the
    // caption text.
    trace.enter(10000);
    set_title();
    framework::bare_entry_screen(screen, 110);
    auto box = [&](const char* corners, const char* title) { framework::draw_box(screen, corners, 3, title); };
    auto text = [&](int row, int column, std::string_view t) { show(row, column, t, 7, 0); };
    using framework::RIMAS;
    RIMAS(screen, " 2, 2   Codice \xB3Ragione Sociale               \xB3 Indirizzo                       Codice Fiscale   Codice Sian");
    text(3, 2, ".....  |..............................| ..............................  ................ .......... ");
    paint_slots(" 3, 2   bbbbb  |gggggggggggggggggggggggggggggg| gggggggggggggggggggggggggggggg  gggggggggggggggg gggggggggg ");
    RIMAS(screen, " 4, 2          \xB3                              \xB3 Cap   Citta'                         Partita iva Inviato    ");
    text(5, 2, "                                        ..... .............................. ........... .");
    paint_slots(" 5, 2          |gggggggggggggggggggggggggggggg| ggggg gggggggggggggggggggggggggggggg ggggggggggg g          ");
    box("1,1,6 ,109", " FORNITORE ");
    text(5, 99, "Ass: \xFA\xFA\xFA\xFA\xFA");
    RIMAS(screen, " 9, 2   Data        Data         A Mezzo\xB3                                                        ");
    paint_slots(" 9, 2                                   |bbbb ggggggggggggggggggggggggg                          ");
    RIMAS(screen, "10, 2                                   \xB3                                                        ");
    // The dot and the bar stand where the next line puts its slots: the text starts at column 27,
    // so its seventh and eighth characters fall on columns 33 and 34, the places of the single b
    // and of the bar.
    text(10, 27, "M/D/V .|");
    paint_slots("10, 2   bbbbbbbb    bbbbbbbb           b|gggggggggggggggggggggggggggggg                          ");
    RIMAS(screen, "11, 2   N.Bolletta  Numero                                                                       ");
    paint_slots("11, 2                                   |gggggggggggggggggggggggggggggg                          ");
    text(12, 2, "..........  ..........                                                                   ");
    RIMAS(screen, "12, 2                                   \xB3                                                        ");
    paint_slots("12, 2   bbbbbbbbbb  bbbbbbbbbb          |gggggggggggggggggggggggggggggg                          ");
    box("8,1 ,13,12", "ENTRATA");
    box("8,13,13,24", " DDT ");
    box("8,25,13,65", " TRASPORTO ");
    RIMAS(screen, "16, 2   Tipo     [1/6]:                                                                          ");
    paint_slots("16, 2                   b ggggggggggggggggggggggggg                                              ");
    RIMAS(screen, "18, 2   Peso Lordo  Kg:                                                                          ");
    paint_slots("18, 2                   bbbbbbbb                                                                 ");
    RIMAS(screen, "19, 2   Tara        Kg:                                                                          ");
    paint_slots("19, 2                   bbbbbbbb                                                                 ");
    // The line under it has only g slots, so the net weight, the price and the amounts are
    // displayed here, unlike the gross weight and the tare, which have b slots.
    RIMAS(screen, "20, 2   Peso Netto  Kg:          x          =            +iva 10%            =                   ");
    paint_slots("20, 2                   gggggggg   gggggggg   gggggggggg          gggggggggg   gggggggggg        ");
    box("15,1,21,90", " DEROR ");
    // Two note lines of 88 characters, from column 14 to column 101, just inside the box drawn
    // from column 13 to column 102. Changing the length means changing the box as well.
    paint_slots("24,14   " + std::string(88, 'b') + " ");
    paint_slots("25,14   " + std::string(88, 'b') + " ");
    box("23,13,26,102", " NOTE ");
    box("23,1,26,12", "CAUSALE ");
}

}  // namespace qira::deror
