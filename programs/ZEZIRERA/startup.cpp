// Start-up: the bars, the title, the main screen and the files; the entry
// loop's steps; the exit, which hands a new delivery note to docdesk and
// otherwise goes back to the main menu.
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "framework/masks.h"
#include "platform/process/process.h"
#include "programs/ZEZIRERA/screen_layout.h"
#include "programs/ZEZIRERA/zezirera.h"

namespace qira::zezirera {

using archives::trim;

// The company code always comes from the terminal's configuration.
void Zezirera::r60000() {
    // Set before the base step runs, so that the step finds it in place; the row count comes
    // after, so that whatever the base leaves there is replaced by 50.
    terminal.company_switch_override.assign(1, 'P');
    ConsoleProgram::r60000();
    screen.screen_rows = 50;
}

void Zezirera::fill_tables() {
    // The base tables come first, then this program's own settings on top of them. Each bar is
    // built once here and only shown later. The number beside a label is the key's number, and it
    // is also what the field editor returns: the 9 of bar_code_ is the exit 9 that table_code
    // tests.
    ConsoleProgram::fill_tables();
    screen.legend_layout.assign(1, '2');
    field.key_mask = "11111111111";
    using framework::function_tags;
    bar_blank_ = function_tags({});
    bar_search_ = function_tags({{8, "Ricerca"}, {9, "Ricerca Al"}});
    bar_main_ = function_tags({{2, "DDT"}, {3, "Calibri"}, {4, "Imballi"}, {7, "Buono"}, {8, "Ric x Cli"},
                               {9, "Ric x Num"}},
                              "Pag");
    bar_date_ = function_tags({{2, "Stampa Dis"}, {3, "Stampa Buo"}, {5, "Annulla Di"}, {7, "St Dis Gra"}}, "Pag");
    bar_code_ = function_tags({{9, "Ricerca"}}, "Pag");
    bar_pick_ = function_tags({}, {}, {}, "INVIO selezione");
    bar_article_ = function_tags(
        {{2, "Sav-St Dis"}, {3, "Sav-St Buo"}, {7, "Sav-Dis Gr"}, {8, "Ric Des '"}, {9, "Ric Alt *"}});
    bar_paging_ = function_tags({}, "Pag");
    bar_lookup_ = function_tags({{9, "Ricerca"}});
    bar_generation_ = function_tags({{2, "Vettore"}, {9, "Selez Dist"}});
    bar_mark_ = function_tags({{2, "Togli X"}}, "Pag");
    bar_lot_ = function_tags({{9, "Lotto Auto"}});
}

void Zezirera::set_title() {
    // The same 50 rows by 120 columns that r10000 clears; a change of size has to be made in both
    // places.
    console.set_size(50, 120);
    console.set_title(":: Olvenio W " + trim(archives::nul_to_blank(work.release_text)) + " :: " +
                      framework::DATBAR(work.work_date) + "   [ Azienda: " + terminal.company_code + "  " +
                      trim(company.company_name) + " ] .ZEZIRERA DI PEDANA");
}

void Zezirera::draw_main_screen() { r10000(); }

void Zezirera::open_data_files() {
    for (int slot : {archives::Indist_slot, archives::Intdis_slot, archives::Distin_slot, archives::Calib_slot,
                     archives::Imbal_slot, archives::Indfat_slot, archives::Artico_slot, archives::Tipfat_slot,
                     archives::Intfat_slot, archives::Datfat_slot, archives::Fattur_slot, archives::Fatdor_slot})
        archive.O(slot);
    // The party type is set before the party counters and the party file are opened.
    archive.set_party_type(1);
    archive.O(archives::PartyCounters_slot);
    for (long t : {1L, 2L}) {
        // Record 1 holds the number of customers and record 2 that of suppliers. The count is
        // stored as text, so NULs become blanks and the blanks are trimmed before it is read as a
        // whole number.
        archive.get(archives::PartyCounters_slot, t);
        archives::PartyCounters c;
        archives::L_1(archive.buffer(archives::PartyCounters_slot), c);
        (t == 1 ? customers_ : suppliers_) = archives::whole(trim(archives::nul_to_blank(c.party_count.text)));
    }
    archive.O(archives::Party_slot);
    archive.O(archives::Indart_slot);
    // The number of articles is kept in record 1 of the index file, not derived from the article
    // file itself.
    archive.get(archives::Indart_slot, 1);
    archives::Indart a;
    archives::L_5(archive.buffer(archives::Indart_slot), a);
    articles_ = archives::whole(trim(archives::nul_to_blank(a.article_count.text)));
    // Comes last because it reads through the archive, which needs its files open by then.
    refresh_counts();
}

// Replaces the whole set of counts with what the files say now. The table windows call it before
// each choice of a code, since a save may have added an entry.
void Zezirera::refresh_counts() { counts_ = read_counts(archive); }

archives::Party Zezirera::read_party(long n) {
    archives::Party p;
    // Number 0 or below means no party: the caller gets an empty record and no file is read.
    if (n < 1) return p;
    archive.get(archives::Party_slot, n);
    archives::Record& r = archive.buffer(archives::Party_slot);
    // The cleaned bytes are put back into the slot's shared buffer before the fields are taken
    // from it, so NULs reach neither the returned party nor later users of that buffer.
    r = archives::Record(archives::nul_to_blank(r.bytes()));
    archives::L_2(r, p);
    return p;
}

archives::Artico Zezirera::read_article(long n) {
    archives::Artico a;
    if (n < 1) return a;
    archive.get(archives::Artico_slot, n);
    // The reference is to the slot's own buffer, so, as with parties, the blanks replace the NULs
    // there too and the next read of the slot overwrites them.
    archives::Record& r = archive.buffer(archives::Artico_slot);
    r = archives::Record(archives::nul_to_blank(r.bytes()));
    archives::L_6(r, a);
    return a;
}

// 10000: the header mask, the consignee box, the row headings and grid.
void Zezirera::r10000() {
    trace.enter(10000);
    // The whole screen is wiped first; the texts, the boxes and the grid are then laid over it,
    // later ones covering earlier ones where they meet.
    screen.screen().fill(1, 1, 50, 120, {' ', console::make_attr(7, 0)});
    framework::CODIXE(screen);
    const std::string dots40(40, '\xFA');
    const std::string lines[5] = {
        "N. \xFA\xFA\xFA\xFA\xFA   Cliente: \xFA\xFA\xFA\xFA " + dots40 +
            "                 Iniziale : \xFA\xFA,\xFA\xFA\xFA,\xFA\xFA\xFA.\xFA\xFA",
        std::string(25, ' ') + dots40 + std::string(17, ' ') + "Dare     : \xFA\xFA,\xFA\xFA\xFA,\xFA\xFA\xFA.\xFA\xFA",
        std::string(25, ' ') + dots40 + std::string(17, ' ') + "Avere    : \xFA\xFA,\xFA\xFA\xFA,\xFA\xFA\xFA.\xFA\xFA",
        "  Data                   Codice Fiscale      Partita IVA                          Saldo [ ]: "
        "\xFA\xFA,\xFA\xFA\xFA,\xFA\xFA\xFA.\xFA\xFA",
        archives::fit("\xFA\xFA/\xFA\xFA/\xFA\xFA" + std::string(17, ' ') + std::string(16, '\xFA') +
                          std::string(4, ' ') + std::string(11, '\xFA'),
                      106),
    };
    // The five lines go to rows 2 to 6, starting at column 2.
    for (int i = 0; i < 5; ++i) show(2 + i, 2, lines[i], 7, 0);
    show(11, 2, archives::fit("           [DDT emesso: \xFA]", 106), 7, 0);
    // Writes the balance label of row 5 a second time, in its own colour. The text begins 82
    // characters into a line shown from column 2, hence column 84; moving the label in the line
    // means changing this number too.
    show(5, 84, "Saldo [ ]: \xFA\xFA,\xFA\xFA\xFA,\xFA\xFA\xFA.\xFA\xFA", 12, 0);
    struct Box {
        const char* coordinates;
        const char* title;
    };
    // The coordinates are top, left, bottom, right. The consignee box lies in the lower right
    // corner of the large one and is drawn after it, so its frame is the one that stays where they
    // share an edge.
    for (const Box& b : {Box{"1,1,7,10", ""}, Box{"1,12,12,109", ""}, Box{"7,82,12,109", "DESTINATARIO"}}) {
        screen.box_coordinates = b.coordinates;
        screen.box_frame_style = 0;
        screen.box_title = b.title;
        framework::r10700(screen);
    }
    show(8, 84, "\xFA\xFA\xFA\xFA " + std::string(20, '\xFA'), 7, 1);
    show(9, 84, std::string(25, '\xFA'), 7, 1);
    show(10, 84, std::string(25, '\xFA'), 7, 1);
    show(18, 1, layout::heading_1, layout::heading_fg, layout::heading_bg);
    show(19, 1, layout::heading_2, layout::heading_fg, layout::heading_bg);
    // The headings fill rows 18 and 19, and the grid continues directly below them from row 20.
    r10100();
}

// 10100: the empty grid of the 20 rows and the totals row.
void Zezirera::r10100() {
    trace.enter(10100);
    // List row k stands on screen row 19 + k: row 1 on 20, row 20 on 39, which leaves 40 for the
    // totals.
    for (int k = 1; k <= kRowsPerList; ++k) show(19 + k, 1, layout::empty_row(k), layout::row_fg, layout::row_bg);
    show(40, 1, layout::totals_row(), layout::total_fg, layout::total_bg);
}

int Zezirera::run_step(int s) {
    // Each call does one step and answers with the number of the next. Redrawing has no choice to
    // offer and leads on to the counter; elsewhere the method called decides. A number not listed
    // here ends the loop through kExitStep.
    switch (s) {
        case step::redraw:
            r10000();
            return step::counter;
        case step::counter: return r20();
        case step::list_number: return r100();
        case step::show_list: return r105();
        case step::date: return r110();
        case step::customer: return r120();
        case step::mark: return r130();
        case step::consignee: return XDEST();
        case step::rows: return r199(1);
    }
    return framework::kExitStep;
}

// 9010: a delivery note just made goes to docdesk, which opens on it;
// otherwise the main menu takes over.
void Zezirera::r9010() {
    // Zero or a negative number means that no note is waiting, and the base class's exit is taken.
    // Otherwise the note number goes to the other program as its only argument, and the answer of
    // the hand-over is kept as the message.
    if (handed_note_ <= 0) return ConsoleProgram::r9010();
    trace.enter(9010);
    hand_over_message = process::hand_over("docdesk", {std::to_string(handed_note_)}, terminal_hooks());
}

}  // namespace qira::zezirera
