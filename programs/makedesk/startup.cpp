// Start-up, the screens of the production program, the exit and the
// dispatch of the steps.
#include <algorithm>
#include <utility>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "parties/party_counts.h"
#include "programs/makedesk/makedesk.h"
#include "programs/makedesk/screen_text.h"
#include "stock/article_stock.h"
#include "stock/counters.h"
#include "stock/oil_kinds.h"
#include "stock/tank_check.h"

namespace qira::makedesk {

using archives::trim;
using framework::format_mask;

// Sets up what stays the same for the whole run: the legend bars, one for each situation of the
// screen, and the links from stock_ to this program.
MakeDesk::MakeDesk(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)), stock_(archive) {
    field.key_mask = "11111111111";
    screen.legend_layout = "2";
    using framework::function_tags;
    bars_.empty = function_tags({});
    // Each pair is a function key and the caption shown for it, so {2, "Produzioni"} stands for
    // F2. The captions only label the keys; a new pair here does not by itself make a key act.
    bars_.main = function_tags({{2, "Produzioni"}, {3, "Crea MovMa"}, {4, "Contr Art"}, {5, "Parametri"},
                                {6, "Ric Fornit"}, {7, "Ric Alter2"}, {8, "Ric Alter"}, {9, "Ric Descr"}},
                               "Pag");
    bars_.pages = function_tags({}, "Pag");
    bars_.date = function_tags({}, "Pag", {}, "Pag Cambia Art da Produrre  ");
    bars_.archive = function_tags({{1, "Mod Regis"}, {8, "Elimina"}}, "Pag");
    bars_.article_search =
        function_tags({{6, "Ric Fornit"}, {7, "Ric Alter2"}, {8, "Ric Alter"}, {9, "Ric Descr"}});
    bars_.tank = function_tags({{8, "Ricerca"}});
    bars_.lot = function_tags({{9, "Crea Lotto"}});
    bars_.party = function_tags({{8, "Ric Nome"}, {9, "Ric Alter"}});
    // stock_ keeps pointers to this object's own trace and screen, so the object must stay where
    // it is in memory as long as stock_ is used.
    stock_.trace = &trace;
    stock_.screen = &screen;
    stock_.terminal = terminal_hooks();
}

// The settings as read, with the start-up adjustments held in memory only.
void MakeDesk::read_settings() {
    // The framework's reading comes first, because the lines below adjust what it has loaded.
    ConsoleProgram::read_settings();
    // The stored byte can differ, for instance "L". Code that saves settings must therefore write
    // only its own fields, or this "E" would reach the record.
    settings.par_0 = "E";
    settings.par_velbo_folder = trim(settings.par_velbo_folder);
    // Anything but a plain S or N, a blank included, counts as S.
    if (settings.par_search_zero_stock != "S" && settings.par_search_zero_stock != "N")
        settings.par_search_zero_stock = "S";
    // The order is by position and not by parameter number: 165 comes before 161. Code that picks
    // an entry by its index depends on it.
    one_litre_ = {archives::whole(settings.par_number_165.text), archives::whole(settings.par_number_161.text),
                  archives::whole(settings.par_number_281.text), archives::whole(settings.par_number_285.text),
                  archives::whole(settings.par_number_289.text)};
    // Taken after the adjustments above, so that the stock functions work from the adjusted
    // settings and not from the record's raw ones.
    stock_.settings = stock::StockSettings::from(settings);
    stock_.work_date = work.work_date;
    stock_.company_name = trim(company.company_name);
    // The date range starts as a single day, the work date at both ends.
    from_date_ = to_date_ = work.work_date;
}

void MakeDesk::set_title() {
    trace.enter(10000);
    // NUL bytes become blanks before the trim, so a field filled with NULs leaves nothing in the
    // title.
    console.set_title(":: Olvenio W " + trim(archives::nul_to_blank(work.release_text)) + " :: " +
                      framework::DATBAR(work.work_date) + "   [ Azienda: " + terminal.company_code + "  " +
                      trim(archives::nul_to_blank(company.company_name)) + " ] .makedesk.  PRODUZIONE");
}

// The counts, the files kept open for the run and the oil-mill program's
// quantities.
void MakeDesk::open_data_files() {
    trace.enter("APFIL");
    stock_.terminal_suffix = terminal_suffix();
    archive.O(archives::Indfat_slot);
    // A negative count is raised to 0. For the articles this matters below: a negative size cast
    // to size_t would ask for a huge vector.
    tanks_ = std::max(0L, stock::read_tank_count(archive));
    articles_ = std::max(0L, stock::read_article_count(archive));
    // Indexed by article number, so it has one element more than there are articles: 7 articles
    // give elements 0 to 7. All start at zero and stay so when the oil-mill link is off.
    extra_quantity_.assign(static_cast<size_t>(articles_ + 1), 0.0f);
    for (int slot : {archives::Artico_slot, archives::Compo_slot, archives::Produ_slot, archives::Intfat_slot,
                     archives::Tipfat_slot, archives::Fattur_slot, archives::Fatdor_slot, archives::Datfat_slot,
                     archives::Cister_slot})
        archive.O(slot);
    customers_ = partydesk::read_party_count(archive, 1);
    // The party type is set before the two party slots are opened, and it is the same type 1 whose
    // count was just read.
    archive.set_party_type(1);
    archive.O(archives::Party_slot);
    archive.O(archives::PartyAdditional_slot);
    if (stock_.settings.oil_mill_link) {
        const stock::OilKindTotals totals = stock::LEGFRA(stock_);
        for (long a = 0; a <= articles_; ++a) extra_quantity_[static_cast<size_t>(a)] = totals.total(a);
    }
    p_.date = work.work_date;
    r10000();  // the screen shows the counters, read with the files open
}

// The first 30 characters of customer n; blanks for none.
std::string MakeDesk::customer_name(long n) {
    // The blanks are as wide as a name, so showing them wipes a longer name left on the screen.
    if (n <= 0) return std::string(30, ' ');
    // The read replaces whatever the party slot's buffer held, so a caller must not count on an
    // earlier party still being there.
    archive.get(archives::Party_slot, n);
    archives::Party party;
    archives::L_2(archive.buffer(archives::Party_slot), party);
    return archives::fit(archives::nul_to_blank(party.party_name), 30);
}

// Empty because the screen needs the counts: open_data_files draws it through r10000 once the
// files are open.
void MakeDesk::draw_main_screen() {}

// 10000: the background window, the article count, the boxes.
void MakeDesk::r10000() {
    trace.enter(10000);
    framework::WindowDescriptor w = framework::window_at(1, 1, 47, 120);
    w.style = framework::kNoFrame;
    w.text_colour = console::make_attr(0, 11);
    framework::SavedScreen main = framework::FINAPRI(screen.screen(), w, "");
    (void)main;  // the background stays for the whole run
    show(2, 19, format_mask("#####", static_cast<int>(articles_)), 0, 11);
    r10010();
}

// 10010: the upper boxes and their captions.
void MakeDesk::r10010() {
    trace.enter(10010);
    // The corners are top row, left column, bottom row and right column. They pass through fields
    // of the shared screen object, which r10700 reads, so both must be set before each call.
    const auto box = [&](const char* corners, const char* title) {
        screen.box_coordinates = corners;
        screen.box_title = title;
        framework::r10700(screen);
    };
    box("1,1,16,58", "");
    box("1,60,8,120", "");
    box("10,60,16,120", " CISTERNA ");
    box("17,60,21,120", " LOTTO ");
    const std::string b = kBar;
    // 24 blanks from column 2 put the bar in column 26. The stock rows below must fill the same
    // width: " Inventario " is 12 characters and the quantity pattern 1+1+3+1+3+1+2 = 12.
    const std::string blank24(24, ' ');
    show(2, 2, " Articolo: " + dots(4) + " [" + dots(5) + "]             Unita' di Misura: " + dots(2), 0, 11);
    show(4, 2, " " + dots(55), 0, 11);
    const std::string empty_row = blank24 + b + std::string(31, ' ');
    show(7, 2, empty_row, 0, 11);
    show(8, 2, blank24 + b + " Cliente    : " + dots(4) + " [" + dots(4) + "]      ", 0, 11);
    show(9, 2, blank24 + b + " " + dots(30), 0, 11);
    show(10, 2, empty_row, 0, 11);
    show(11, 2, blank24 + b + " Committente: " + dots(4) + "             ", 0, 11);
    const std::string q = dots(1) + "," + dots(3) + "," + dots(3) + "." + dots(2);
    show(12, 2, " Inventario " + q + b + " " + dots(30), 0, 11);
    show(13, 2, " Carico     " + q + b + " Causale                       ", 0, 11);
    show(14, 2, " Scarico    " + q + b + " " + dots(8) + "                      ", 0, 11);
    show(15, 2, " Esistenza  " + q + b + "                               ", 0, 11);
    // The byte f8 is the degree sign of code page 437, as 85 further down is an accented a. A hex
    // escape takes in every hex digit after it, so no letter from a to f may follow directly in
    // the same literal.
    show(2, 61, "Lavorazione n\xf8: " + dots(4) + "                        Registrato: " + dots(1) + " ", 0, 11);
    show(4, 61, "Data: " + dots(2) + "/" + dots(2) + "/" + dots(2), 0, 11);
    show(5, 61, "NOTE:", 0, 11);
    show(6, 61, dots(58), 0, 11);
    show(7, 61, dots(58), 0, 11);
    show(11, 62, dots(15), 0, 11);
    show(11, 78, "     Cis Art ", 0, 11);
    show(12, 63, "               Tipo:", 0, 11);
    show(13, 63, "               Bio :", 0, 11);
    show(14, 63, "               Fre :", 0, 11);
    show(13, 94, " OLIO: ", 0, 11);
    show(18, 61, "Lotto     : " + dots(15) + " [" + dots(5) + "]", 0, 11);
    show(20, 61, "Quantita' da produrre " + dots(2) + ": " + dots(3) + "," + dots(3), 0, 11);
    // Lands in the second brackets of the Cliente row, so it must come after that row is drawn or
    // the dots would cover it.
    show(8, 47, format_mask("####", static_cast<int>(customers_)), 0, 11);
    r10020();
}

// 10020: the component table, the lot type and the designation box.
void MakeDesk::r10020() {
    trace.enter(10020);
    screen.box_coordinates = "26,1,43,82";
    screen.box_title = "";
    framework::r10700(screen);
    const std::string b = kBar;
    // The widths of this heading match the rows below: the code and description take 31 columns
    // (4+1+26), the unit 2, and each of the three quantities 13.
    show(27, 2, "   " + b + "Cod  Descrizione               " + b + "UM" + b + "Quantit\x85     " + b +
                    "Disponibilit\x85" + b + "Occorrente   ",
         0, 11);
    // The 15 components take rows 28 to 42, between the box's edges at 26 and 43.
    for (int i = 1; i <= 15; ++i) {
        show(27 + i, 2, format_mask("##", i), 0, 11);
        show(27 + i, 4, " " + b + dots(4) + " " + dots(26) + b + dots(2) + b + dots(6) + "." + dots(6) + b + dots(2) +
                            "," + dots(3) + "," + dots(3) + "." + dots(2) + b + dots(2) + "," + dots(3) + "," +
                            dots(3) + "." + dots(2),
             0, 11);
    }
    // Cut or padded to exactly one character, so an empty setting becomes a blank and falls to the
    // last case of the choices below.
    const std::string type = archives::fit(settings.par_lot_pattern, 1);
    // With type 4 the progressive belongs to the tank, so it is read only once a tank is chosen;
    // until then 0 is shown.
    const long progressive = type == "4" && p_.tank > 0 ? static_cast<long>(read_tank(p_.tank).tank_lot_number.value)
                                                        : 0;
    if (type != "4") {
        // Read again at every drawing, since another terminal may have advanced the lot counter in
        // the meantime.
        archive.get(archives::Indfat_slot, 1);
        archives::Indfat counters;
        archives::L_11(archive.buffer(archives::Indfat_slot), counters);
        // Column 90 is the first dot in the brackets of the Lotto row: 61 + 12 for the caption +
        // 15 for the lot + 2 for " [". r10010 draws that row before calling here.
        show(18, 90, format_mask("#####", static_cast<int>(archives::whole(counters.last_lot_no.value))), 0, 11);
    } else {
        show(18, 90, format_mask("#####", static_cast<int>(progressive)), 0, 11);
    }
    show(18, 106, "Tipo Lotto: " + type, 0, 11);
    // Type 4 has no pattern to show, as its lot comes from the tank; an unknown type shows none
    // either.
    const char* pattern = type == "1"   ? "lll.ggg.aaaa"
                          : type == "2" ? "ggmma (Produzione)"
                          : type == "3" ? "ggmmaaaa (Scadenza)"
                                        : "";
    show(9, 100, pattern, 0, 11);
    screen.box_coordinates = "26,83,33,120";
    screen.box_title = " DOP/IGP ";
    framework::r10700(screen);
    show(27, 85, "Serie Collarini   dal: " + dots(10), 0, 11);
    show(28, 85, "                   al: " + dots(10), 0, 11);
    show(30, 85, "Capacita' Confezionamento: " + dots(2) + "." + dots(3), 0, 11);
    show(32, 85, "Annata                   :   " + dots(4), 0, 11);
}

// The value returned is the step to run next. A restart redraws everything and goes on to the
// article, r1000 names its own successor, and any step not listed ends the program.
int MakeDesk::run_step(int step) {
    switch (step) {
        case step::restart:
            r10000();
            return step::article;
        case step::article: return r1000();
        default: return framework::kExitStep;
    }
}

// 9000: the tank and article checks the settings ask for, then the main menu.
void MakeDesk::r9000() {
    trace.enter(9000);
    // Both checks run before the framework's r9000, which leaves for the main menu. An error from
    // the tank check is shown as a notice and does not hold up the exit.
    if (settings.par_mod_oil_packing == "S") {
        const stock::TankCheckResult r = stock::LCIST(stock_, 1, 0);
        if (!r.error.empty()) notice("ATTENZIONE", r.error);
    }
    if (settings.par_check_articles == "S") stock::ARTICON(stock_, 0);
    ConsoleProgram::r9000();
}

}  // namespace qira::makedesk
