// Start-up: the hand-over request, the archive mode, the counters and the
// record screen.
#include <string>
#include <utility>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/numbers.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "programs/partydesk/partydesk.h"

namespace qira::partydesk {

namespace {
constexpr int kCounters = 1, kParty = 2, kExtra = 22, kMenu = 62, kMenuRecord = 90;
}  // namespace

// Each bar is a list of key numbers and captions. The captions only label the keys, so one changed
// here has to keep matching what the program does on that key.
PartyDesk::PartyDesk(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)) {
    bars.blank = framework::function_tags({});
    bars.selection = framework::function_tags({{2, "Acconti"}, {3, "ImportAzie"}, {4, "ImportSian"},
                                               {5, "Ric Id"}, {6, "ImportaCF"}, {7, "Esporta"},
                                               {9, "Ricerca"}},
                                              "Pag");
    bars.card = framework::function_tags({{2, "Note"}, {3, "Ins Zona"}, {4, "Destinaz"}, {5, "Hub"},
                                          {6, "Agente"}, {7, "Annulla"}, {8, "Privacy"}, {9, "Ritiri"}},
                                         "Pag");
    bars.search = framework::function_tags({{9, "Ricerca"}});
    // Copied from the search bar, so this line must stay after the one that fills it.
    bars.town_search = bars.search;
    bars.tax_code = framework::function_tags({{9, "Cod Fiscal"}});
    bars.name = framework::function_tags({{3, "DelIdDoc"}});
    bars.import = framework::function_tags(
        {{1, "Estensione"}, {4, "Sian"}, {5, "Altro"}, {7, "Prova Stam"}, {8, "Prova"}, {9, "Visualizza"}});
    bars.sent = framework::function_tags({{4, "Escl Vuoti"}, {8, "Carica Est"}, {9, "Azz Invio"}});
    bars.foreign = framework::function_tags({{8, "Ric Esteri"}, {9, "Istat Auto"}});
    bars.registry =
        framework::function_tags({{3, "Email"}, {4, "Ins Vuoti"}, {5, "csv"}, {6, "Export"}, {7, "Fitofarm"}, {8, "Saldi"}, {9, "Crea"}});
}

// The bottom bar in two rows; every function key may end a field.
void PartyDesk::fill_tables() {
    // The base tables are filled first, so that the two settings below stand over whatever it puts
    // there.
    ConsoleProgram::fill_tables();
    screen.legend_layout.assign(1, '2');
    field.key_mask = "11111111111";
}

// docdesk's request is taken once, and cleared on disk at once under the
// record's lock: read again at every redraw it could be another terminal's.
// The other fields of the record are left as they are on disk.
void PartyDesk::read_menu_request() {
    std::string stored;
    // The callback gets the stored text and returns the text to store. A "1" is noted in `stored`
    // and replaced by an empty text; another value goes back untrimmed, exactly as it was. Should
    // the callback not run, `stored` stays empty and the start counts as not handed over.
    archives::change_field(archive, kMenuRecord, 1, "return_mode", [&](std::string_view text) {
        stored = archives::trim(archives::nul_to_blank(text));
        return stored == "1" ? std::string() : std::string(text);
    });
    archive.close(kMenuRecord);
    handed_over = stored == "1";
    if (handed_over) main_menu = "docdesk";
    // docdesk asks for its customers; MENU.<co> is what mainhub left.
    if (!handed_over) {
        archives::Menu menu;
        read_record_1(kMenu, menu, [](const archives::Record& r, archives::Menu& m, const archives::LayoutContext& c) {
            archives::L_62(r, m, c);
        });
        // Reached only without a hand-over: after one, `mode` keeps the value it had before this
        // call. open_data_files, set_title and r10000 all read `mode`, so it has to be settled
        // before them.
        mode = archive_mode(menu.archive_mode);
    }
    // Taken from the company record, which must be loaded by now. r10000 treats only a number
    // above 0 as sharing.
    shared_company = static_cast<int>(archives::whole(company.shared_articles_company.value));
}

// One of the two settings is enough, and only a capital "S" counts; a blank or a small "s" leaves
// the register off.
bool PartyDesk::oil_register() const {
    return settings.par_mod_oil_packing == "S" || settings.par_mod_pomace == "S";
}

void PartyDesk::open_data_files() {
    // The party type is set before the files are opened, the same order copy_to_shared_company
    // keeps for the other company's archive.
    archive.set_party_type(mode.party_type);
    archive.O(kCounters);
    archive.O(kParty);
    archive.O(kExtra);
}

void PartyDesk::set_title() {
    // r10000 paints rows 1 to 40 of these 42, which leaves the last two rows to the bottom bar.
    console.set_size(42, 120);
    console.set_title(":: Olvenio W " + archives::trim(archives::nul_to_blank(work.release_text)) + " :: " +
                      framework::DATBAR(work.work_date) + "   [ Azienda: " + terminal.company_code + "  " +
                      archives::trim(company.company_name) + " ] .partydesk. GESTIONE " + mode.title);
}

// 10000: the record screen with its masks and boxes.
void PartyDesk::r10000() {
    trace.enter(10000);
    console.show_cursor(false);
    // Wipes the area before anything is drawn; run later it would erase the labels and boxes.
    console.screen().fill(1, 1, 40, 120, console::Cell{' ', console::make_attr(0, 11)});
    struct Mask {
        int row, column;
        const char* text;
    };
    // Positions are fixed by hand, so a longer label eats into the room after it. "Codice Fiscale
    // : " has 17 characters from column 2, which leaves columns 19 to 35 free before "Partita IVA:
    // " at 36. A hex escape such as \xFA also takes in hex digits that follow it directly, so text
    // beginning with 0-9 or A-F there needs a literal of its own.
    static const Mask masks[] = {
        {3, 3, "Codice: \xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA [\xFA\xFA\xFA\xFA\xFA] Codice alternativo: "
               "\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA   Zona      : \xFA\xFA\xFA\xFA\xFA  F: \xFA\xFA\xFA\xFA"},
        {4, 63, "Listino   : \xFA"},
        {5, 63, "Statistica: \xFA\xFA\xFA\xFA\xFA"},
        {6, 2, "Ragione Sociale: "},
        {6, 63, "Note: "},
        {7, 63, "Provvig. %: \xFA\xFA.\xFA\xFA"},
        {8, 63, "Codice iPA: \xFA\xFA\xFA\xFA\xFA\xFA"},
        {9, 2, "Indirizzo......: "},
        {10, 2, "Localita'......: "},
        {10, 63, "Art. Esenzione IVA: \xFA\xFA\xFA"},
        {11, 2, "Cap............: \xFA\xFA\xFA\xFA\xFA  Provincia: \xFA\xFA"},
        {17, 2, "Codice Fiscale : "},
        {17, 36, "Partita IVA: "},
        {19, 2, "N\xF8 Telefono....: "},
        {20, 2, "N\xF8 FAX.........: "},
        {22, 2, "E-mail.........: "},
        {25, 3, "PEC...........: "},
        {25, 60, " PREDEFINITI Tipo Documento"},
        {27, 3, "Codice                             Id         Pwd                    Esenzione IVA"},
        {28, 3, "Destinatario  : "},
        {30, 3, "IdDoc:"},
        {30, 19, " Cup:"},
        {30, 39, " Cig:"},
        {33, 2, "Agente: "},
        {35, 3, "Saldo Iniziale: "},
        {36, 3, "          DARE: "},
        {37, 3, "         AVERE: "},
        {36, 61, "Mittente    : "},
        {37, 61, "Destinatario: "},
        {38, 61, "Vettore     : "},
        {17, 91, "ISCRIZIONE"},
        {18, 91, "N\xF8  : "},
        {19, 91, "Data: "},
    };
    // The labels go down before the boxes because row 3 is one text lying under two of them. The
    // three blanks before "Zona" fall on columns 60 to 62, where the first box ends and the next
    // begins; drawn afterwards they would blank those edges.
    for (const Mask& m : masks) show(m.row, m.column, m.text, 0, 11);
    // Outside the table because its colour is 12, while the loop above draws every label in 11.
    show(38, 3, "     SALDO [ ]: ", 0, 12);
    struct Box {
        const char* coordinates;
        const char* title;
        int frame, title_style, scheme;
    };
    const bool oil = oil_register();
    // Coordinates run top, left, bottom, right. Unlike the masks this table is not static, since
    // the last title depends on `oil` and must be chosen again at each drawing.
    const Box boxes[] = {
        {"14,2,16,58", "Luogo di Nascita                        \xB3  Data  \xB3Sex", 0, 1, 5},
        {"2,2,5,60", "", 0, 1, 5},
        {"2,62,11,89", "", 0, 1, 5},
        {"12,90,20,119", "", 0, 1, 5},
        {"24,2,31,89", "", 0, 1, 5},
        {"34,2,39,34", "", 0, 1, 5},
        {"34,60,39,89", "Prezzi di Trasporto al Kg.", 0, 1, 5},
        {"37,35,39,55", "", 1, 1, 4},
        {"2,90,11,119", oil ? "Registro Olio" : "", 0, 1, 5},
    };
    for (const Box& b : boxes) {
        // r10700 takes the box from these screen fields, so all five are set for every box. The
        // one at 37,35 uses frame 1 and scheme 4, and the next goes back to 0 and 5.
        screen.box_coordinates = b.coordinates;
        screen.box_title = b.title;
        screen.box_frame_style = b.frame;
        screen.box_title_style = b.title_style;
        screen.box_scheme = b.scheme;
        framework::r10700(screen);
    }
    show(35, 61, "              escluso IVA", 8, 11);
    if (oil) {
        // The box at 2,90 is drawn with or without the oil register; only its title and the fields
        // from here on depend on it.
        show(4, 30, "Codice Sian", 0, 11);
        show(3, 91, " [ ] Inviato il \xFA\xFA/\xFA\xFA/\xFA\xFA", 0, 12);
        static const Mask oil_masks[] = {
            {5, 91, "Istat         : \xFA\xFA\xFA\xFA\xFA\xFA  "},
            {6, 91, "Codice Stato  : \xFA\xFA      "},
            {7, 91, "Codice Nazione: \xFA\xFA      "},
            {8, 91, "Sesso  [M/F/X]: \xFA       "},
            {10, 91, "Macroarea     : \xFA\xFA      "},
        };
        for (const Mask& m : oil_masks) show(m.row, m.column, m.text, 0, 11);
    }
    if (mode.party_type == 1) {
        // Shown for party type 1 alone, the type copy_to_shared_company sets on the other archive
        // before it writes there.
        if (shared_company > 0)
            show(4, 3, "Condiviso " + framework::format_mask("###", shared_company), 8, 11);
        show(13, 91, "Tipo Cliente [S/N/P]: ", 0, 11);
    }
    show(1, 2, std::to_string(mode.party_type) + "GESTIONE " + mode.title, 7, 8);
}

}  // namespace qira::partydesk
