// Start-up, the screens of the tank program, the party archives and the
// dispatch of the steps.
#include <algorithm>
#include <utility>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/legend.h"
#include "framework/windows.h"
#include "parties/party_counts.h"
#include "programs/tankdesk/carcis.h"
#include "programs/tankdesk/screen_text.h"
#include "programs/tankdesk/tankdesk.h"
#include "stock/counters.h"
#include "stock/oil_kinds.h"
#include "tools/csv_list.h"

namespace qira::tankdesk {

using archives::trim;

// The archive handed to stock_ belongs to the base class, so it is already built when the members
// are initialised. stock_ also takes the addresses of this program's trace and screen, which ties
// it to this one object.
TankDesk::TankDesk(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)), stock_(archive) {
    field.key_mask = "11111111111";
    screen.legend_layout = "2";
    using framework::function_tags;
    bars_.empty = function_tags({});
    // The number in a pair is the function key, and r1000 tests for the same numbers. A label
    // added or moved here needs its case changed there, as the bar itself starts nothing.
    bars_.main = function_tags({{2, "Mov Mag"}, {3, "Situaz Mag"}, {7, "Articoli"}, {8, "Qta' Cist"}, {9, "Ricerca"}});
    bars_.tank = function_tags({{2, "Codice"}, {3, "Situaz Cis"}, {8, "Vis Movime"}, {9, "Progressiv"}}, "Pag");
    bars_.movements =
        function_tags({{2, "Azz Mov"}, {6, "Ric Lotto"}, {7, "Ric Cister"}, {8, "Ric Cli/Fo"}, {9, "Ric Codice"}});
    bars_.search = function_tags({{9, "Ricerca"}});
    bars_.page = function_tags({}, "Pag");
    bars_.party = function_tags({{9, "Ricerca"}}, "Pag", {}, "9000 + F9 Ric Forn (Cli Est)");
    stock_.trace = &trace;
    stock_.screen = &screen;
    stock_.terminal = terminal_hooks();
}

// The base call comes first: the settings, the work date and the company name handed to stock_ are
// read from members after it has run.
void TankDesk::read_settings() {
    ConsoleProgram::read_settings();
    stock_.settings = stock::StockSettings::from(settings);
    stock_.work_date = work.work_date;
    stock_.company_name = trim(company.company_name);
}

void TankDesk::set_title() {
    trace.enter(10000);
    console.set_title(":: Olvenio W " + trim(archives::nul_to_blank(work.release_text)) + " :: " +
                      framework::DATBAR(work.work_date) + "   [ Azienda: " + terminal.company_code + "  " +
                      trim(company.company_name) + " ] .tankdesk. gestione cisterne");
}

// The terminal suffix goes into stock_ before r120, which may pass stock_ on to LEGFRA.
void TankDesk::open_data_files() {
    stock_.terminal_suffix = terminal_suffix();
    r120();
}

// 120: the counts and the files kept open for the run.
void TankDesk::r120() {
    trace.enter(120);
    customers_ = partydesk::read_party_count(archive, 1);
    suppliers_ = partydesk::read_party_count(archive, 2);
    // Customers are put on the party slot at the start, so a first lookup of a customer code finds
    // the right file open and opens nothing.
    open_parties(1);
    archive.O(archives::Indart_slot);
    archive.O(archives::Artico_slot);
    archive.O(archives::Incist_slot);
    // These slots are opened before CARCIS, which updates records on Cister_slot and asks for the
    // tank count.
    for (int slot : {archives::Cister_slot, archives::Artcis_slot, archives::Movcist_slot}) archive.O(slot);
    if (stock_.settings.oil_mill_link) stock::LEGFRA(stock_);
    r5900();
    if (stock_.settings.oil_mill_link) CARCIS();
}

// CARCIS: the master data of each tank taken again from the oil-mill
// program's file, each tank under its record lock; quantities, acidity,
// lot, second note and the oil-mill quantity stay. A line that is not
// sound leaves its tank as it was and is named in a notice.
void TankDesk::CARCIS() {
    trace.enter("CARCIS");
    const std::optional<std::string> text = tools::read_text_file("CARCIS");
    // Without the file no tank is touched; the operator gets the notice and start-up goes on.
    if (!text) {
        notice("ATTENZIONE", "File CARCIS non trovato: cisterne non aggiornate");
        return;
    }
    const CarcisFile file = read_carcis(*text, tank_count());
    // Tanks are numbered from 1 and the list from 0: entry 0 updates record 1, entry 4 record 5.
    // An entry with no value leaves its record unread and unwritten.
    for (size_t i = 0; i < file.tanks.size(); ++i) {
        if (!file.tanks[i]) continue;
        const TankMaster& m = *file.tanks[i];
        // The record is unpacked inside the locked update and packed again from the same t, so a
        // field not assigned here goes back with the content it has at that moment, not one read
        // earlier.
        archive.locked_update(archives::Cister_slot, static_cast<long>(i + 1), [&](archives::Record& r) {
            archives::Cister t;
            archives::L_82(r, t);
            t.tank_category.text = m.category;
            t.tank_organic = m.organic;
            t.tank_cold_extracted = m.cold_extracted;
            t.tank_pdo = m.pdo;
            t.tank_pgi = m.pgi;
            t.tank_capacity.text = m.capacity;
            t.tank_description = m.description;
            t.tank_note1 = m.note;
            t.tank_code = m.code;
            archives::W_82(t, r);
        });
    }
    // The notes are joined and shown once, after the loop, so the sound tanks are already written
    // when the operator sees which lines were left out.
    if (file.notes.empty()) return;
    std::string text_of_notes;
    for (const std::string& n : file.notes) text_of_notes += n + "\n";
    notice("ATTENZIONE", text_of_notes);
}

// Customers (type 1) or suppliers (type 2) on the party slots.
void TankDesk::open_parties(int party_type) {
    // Both party types share one slot, and open_party_type_ remembers which is on it; 0 at the
    // start matches neither. A change of party type that bypassed this method would leave that
    // memory stale, and the early return would then keep the wrong file.
    if (open_party_type_ == party_type) return;
    archive.set_party_type(party_type);
    archive.O(archives::Party_slot);
    open_party_type_ = party_type;
}

// 1..8999 a customer, 9001 on a supplier (record = code - 9000).
std::string TankDesk::party_name(long code) {
    // Code 9000 itself names nobody and gives an empty name, as do 0 and negative codes. 45 reads
    // customer record 45; 9012 reads supplier record 12. The slot stays on the type last asked
    // for.
    if (code <= 0 || code == 9000) return {};
    open_parties(code < 9000 ? 1 : 2);
    const long record = code < 9000 ? code : code - 9000;
    archive.get(archives::Party_slot, record);
    archives::Party party;
    archives::L_2(archive.buffer(archives::Party_slot), party);
    return trim(party.party_name);
}

// A negative count on file is taken as 0, so that count + 1, the number r1000 gives a new tank, is
// at least 1.
long TankDesk::tank_count() { return std::max(0L, stock::read_tank_count(archive)); }

// The highest tank number whose record is not blank.
long TankDesk::last_used_tank() {
    archive.O(archives::Cister_slot);
    // The search runs down from the end of the file, not from the counter, so it also finds tanks
    // above the counter. With 12 records of which 11 and 12 are blank it returns 10. It leaves
    // another record in the slot's buffer.
    for (long t = archive.file(archives::Cister_slot).count(); t >= 1; --t) {
        archive.get(archives::Cister_slot, t);
        const std::string& bytes = archive.buffer(archives::Cister_slot).bytes();
        // The length 2 is needed: without it the string would end at the NUL, and a record filled
        // with NULs would count as used.
        if (bytes.find_first_not_of(std::string(" \0", 2)) != std::string::npos) return t;
    }
    return 0;
}

// 10000: the main window, then the tank screen.
void TankDesk::draw_main_screen() {
    framework::SavedScreen main = framework::FINAPRI(screen.screen(), framework::message_window(1, 1, 40, 106), "");
    (void)main;  // the main window stays for the whole run
    r10010();
}

// Draws the empty form, wiping any values shown. r1000 calls it again after a card and after the
// windows opened over it, and r1050 then writes the values over the dots.
void TankDesk::r10010() {
    trace.enter(10010);
    framework::PULAREA(screen.screen(), 2, 2, 39, 105, console::make_attr(0, 11));
    screen.box_coordinates = "2,2,4,27";
    framework::r10700(screen);
    // The label is 10 characters from column 3, so the number's dots start at 13 and the count's
    // at 21, the columns where r1000 and edit_tank_counter edit.
    show(3, 3, "Cisterna: " + dots(4) + "  [ " + dots(4) + " ]", 0, 11);
    show(3, 21, framework::format_mask("####", static_cast<int>(tank_count())), 0, 11);
    screen.box_coordinates = "2,34,4,47";
    screen.box_title = "Codice";
    framework::r10700(screen);
    show(3, 36, dots(10), 0, 11);
    show(4, 81, kBar + "   LOTTO          " + kBar, 0, 11);
    const std::string b = kBar;
    show(5, 2, std::string(32, ' ') + b + std::string(13, ' ') + b + std::string(32, ' ') + b + "anno " + b +
                   std::string(12, ' ') + b, 0, 11);
    show(6, 2, " Descrizione                    " + b + "Acidit\x85 media" + b + " Note                           " + b +
                   " cist" + b + "Progressivo " + b, 0, 11);
    // The widths in this row fix the field columns: description at 3, acidity at 38, first note at
    // 50, lot year at 82, lot number at 88. r1050 and edit_card use these numbers directly, so a
    // change of width here must be made there too.
    show(7, 2, " " + dots(30) + " " + b + "   " + dots(2) + "." + dots(4) + "   " + b + " " + dots(30) + " " + b +
                   dots(2) + "   " + b + dots(4) + "        " + b, 0, 11);
    show(8, 2, std::string(32, ' ') + b + std::string(13, ' ') + b + " " + dots(30) + " " + b + "     " + b +
                   std::string(12, ' ') + b, 0, 11);
    screen.box_coordinates = "12,40,19,105";
    screen.box_title = " Olio ";
    framework::r10700(screen);
    show(14, 41, "Categoria    [1-11]:" + dots(2) + " " + dots(28), 0, 11);
    show(15, 41, "Biologico          : " + dots(1), 0, 11);
    show(16, 41, "Estratto a Freddo  : " + dots(1), 0, 11);
    show(17, 41, "Dop                : " + dots(1), 0, 11);
    show(18, 41, "Igp                : " + dots(1), 0, 11);
    r10020();
}

// 10020: the situation box and, with shared tanks, the notice.
void TankDesk::r10020() {
    screen.box_coordinates = "23,2,35,32";
    screen.box_title = " SITUAZIONE Kg ";
    framework::r10700(screen);
    const std::string q = dots(3) + "," + dots(3) + "," + dots(3) + " ";
    // Label and blanks take 17 characters from column 3, which puts the figures at column 20,
    // where VISQ, edit_card and edit_progressives write them.
    show(24, 3, " Capacita'     : " + q, 0, 11);
    show(26, 3, " Oleificio     : " + q, 0, 11);
    show(28, 3, " Inventario    : " + q, 0, 11);
    show(29, 3, " Carico        : " + q, 0, 11);
    show(30, 3, " Scarico       : " + q, 0, 11);
    show(32, 3, " Esistenza     : " + q, 15, 1);
    show(34, 3, " Disponibilita': " + q, 0, 11);
    if (!stock_.settings.oil_mill_link) return;
    screen.box_coordinates = "28,40,35,105";
    screen.box_title = " ATTENZIONE ";
    framework::r10700(screen);
    const char* lines[] = {"Le Cisterne di Olvenio sono condivise con quelle dell'Oleificio,",
                           "pertanto ogni modifica apportata in Kovora sara' apportata anche",
                           "in Olvenio.",
                           "E' inutile modificare le caratteristiche delle cisterne di",
                           "Olvenio perche' il programma le aggiornera' automaticamente",
                           "con quelle di Kovora."};
    // The six lines fill rows 29 to 34, the inside of the box from 28 to 35. Another line needs
    // both the loop's limit and the box changed.
    for (int i = 0; i < 6; ++i) show(29 + i, 41, lines[i], 4, 11);
}

// The main loop and the movement window return the number of the next step, which comes back here.
// A number not listed gives kExitStep, the value r1000 itself returns on ESC.
int TankDesk::run_step(int step) {
    switch (step) {
        case step::main: return r1000();
        case step::movements: return r3000();
        default: return framework::kExitStep;
    }
}

}  // namespace qira::tankdesk
