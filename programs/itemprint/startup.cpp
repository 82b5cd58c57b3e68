// Start-up, the main screen, the menu and the dispatch of itemprint.
#include <array>
#include <cstdint>
#include <utility>

#include "archives/numtext.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "framework/windows.h"
#include "framework/popupmenu.h"
#include "programs/itemprint/itemprint.h"

namespace qira::itemprint {

using archives::trim;

namespace {

// The nineteen menu lines in the console's code page: "─" 196, "├" 195, "└" 192.
std::vector<std::string> menu_captions() {
    // One byte of the console code page for one cell. The same sign written in UTF-8 would take
    // three bytes and upset the caption widths.
    const std::string h(1, static_cast<char>(196));
    std::string line;
    // Twenty-two bars, so that a branch line is as wide as the others: 1 corner + 22 bars + 13
    // characters of text = 36, against 26 + 5 + 5 = 36 for the "VENDUTO" line above it.
    for (int i = 0; i < 22; ++i) line += h;
    return {"Giacenze............................",
            "Listino.............................",
            "Venduto / acquistato................",
            "Totale inventario...................",
            "Stampa inventario...................",
            "Arrotonda listino...................",
            "aZzera articoli q.ta' inferiore a 0.",
            "VENDUTO q.ta' *coefficente" + h + h + h + h + h + "tUtti",
            std::string(1, static_cast<char>(195)) + line + "x Categoria..",
            std::string(1, static_cast<char>(192)) + line + "x  aRticolo..",
            "cancella articoli q.ta' minore o= 0.",
            "controllo coMponenti................",
            "movimeNti articolo..................",
            "movimenti lOtto.....................",
            "movimenti conto Deposito fornitore..",
            "costo mEdio articolo................",
            "stampa statisticHe..................",
            "elenco csv..........................",
            "giacenze confezionato EXCEL........."};
}

// The hot letter of each line: its first capital, but for the lines whose
// letter is placed otherwise.
std::vector<std::uint8_t> hot_letters(const std::vector<std::string>& captions) {
    std::vector<std::uint8_t> hot;
    for (size_t i = 0; i < captions.size(); ++i) {
        const std::string& c = captions[i];
        // Positions are counted from 0 here and stored from 1: in "aZzera" the Z is found at 1 and
        // stored as 2.
        size_t at = c.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        // The first capital would be the V of "VENDUTO"; the U of "tUtti" at the end of the line
        // is taken instead, at 26 + 5 + 1 = 32, stored as 33.
        if (i == 7) at = c.find("tUtti") + 1;
        // This caption has no capital letter, so the search above finds nothing and the digit 0
        // near its end serves as the hot key.
        if (i == 10) at = c.find("0.");
        if (i == 17) at = 17;
        if (i == 18) at = 21;
        hot.push_back(static_cast<std::uint8_t>(at + 1));
    }
    return hot;
}

}  // namespace

// books_ is bound to archive, which comes from the base class; the base is constructed before the
// members, so archive exists by then. The key bars are made once here and shown later by the
// functions that need them.
ItemPrint::ItemPrint(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)), books_(archive) {
    field.key_mask = "11111111111";
    bar_article_ = framework::function_tags({{6, "Ric <0"}, {7, "Ric Alt2"}, {8, "Ric Descr"}, {9, "Ric Cod"}});
    bar_search_ = framework::function_tags({{9, "Ricerca"}});
    bar_blank_ = framework::function_tags({});
}

// Work data, terminal and company have to be loaded before this call, as the title is put together
// from them. Their padding blanks are trimmed.
void ItemPrint::set_title() {
    trace.enter(10000);
    console.set_size(50, 120);
    console.set_title(":: Olvenio W " + trim(work.release_text) + " :: " + framework::DATBAR(work.work_date) +
                      "   [ Azienda: " + trim(terminal.company_code) + "  " +
                      archives::upper_case(trim(company.company_name)) + " ] .itemprint.  STAMPE ARTICOLI");
}

// r10700 receives its settings through screen, so the coordinates are set first, and the title is
// cleared so that one left from an earlier box is not used again.
void ItemPrint::draw_main_screen() {
    trace.enter(10000);
    screen.box_coordinates = "2,40,23,80";
    screen.box_title.clear();
    framework::r10700(screen);
    console.show_cursor(false);
}

// The counts read once and the files kept open for every function.
void ItemPrint::open_data_files() {
    // Fills books_, whose counts are the upper limits of the record loops in the reports and
    // passes; this therefore has to run before any menu function.
    trace.enter("PBMAIN");
    books_.company_name = company.company_name;
    books_.work_date = work.work_date;
    books_.four_decimal_prices = trim(settings.par_price_decimals) == "4";
    books_.terminal_suffix = terminal_suffix();
    books_.categories = archives::whole(company_count.indit_counter2.value);
    archive.O(archives::Indfat_slot);
    archive.get(archives::Indfat_slot, 1);
    // A reference to the slot's buffer, not a copy, so both counts are taken from it before the
    // slot is closed.
    const archives::Record& counters = archive.buffer(archives::Indfat_slot);
    // NUL bytes are turned to blanks before the conversion, so a counter that was never written is
    // read like a blank one.
    books_.documents = archives::whole(archives::nul_to_blank(counters.text(0, 5)));
    books_.counter_sales = archives::whole(archives::nul_to_blank(counters.text(30, 7)));
    archive.close(archives::Indfat_slot);
    archive.O(archives::PartyCounters_slot);
    archive.get(archives::PartyCounters_slot, 1);
    books_.customers = archives::whole(archives::nul_to_blank(archive.buffer(archives::PartyCounters_slot).text(0, 5)));
    // Record 1 holds the customers and record 2 the suppliers, at the same offset. The first count
    // is converted before this read because both records are read through the same slot.
    archive.get(archives::PartyCounters_slot, 2);
    books_.suppliers = archives::whole(archives::nul_to_blank(archive.buffer(archives::PartyCounters_slot).text(0, 5)));
    archive.close(archives::PartyCounters_slot);
    archive.O(archives::Indart_slot);
    archive.get(archives::Indart_slot, 1);
    books_.articles = archives::whole(archives::nul_to_blank(archive.buffer(archives::Indart_slot).text(0, 6)));
    archive.close(archives::Indart_slot);
    // Unlike the counter slots above, these are not closed here: the functions read them without
    // opening them again.
    for (int slot : {archives::Compo_slot, archives::Artico_slot, archives::Taglie_slot, archives::Categ_slot,
                     archives::Movban_slot, archives::Intfat_slot, archives::Tipfat_slot, archives::Fattur_slot,
                     archives::Fatdor_slot, archives::Lotti_slot})
        archive.O(slot);
}

// The menu is the one step of this program; any other step number ends it.
int ItemPrint::run_step(int step) {
    if (step == 4000) return r4000();
    return framework::kExitStep;
}

// 4000/4010: the menu; ESC ends the program, a function runs once and ends it.
int ItemPrint::r4000() {
    trace.enter(4000);
    show_bar(bar_blank_);
    const std::vector<std::string> captions = menu_captions();
    const std::vector<std::uint8_t> hot = hot_letters(captions);
    framework::WindowDescriptor window = framework::menu_window(10, 30);
    int current = 1;
    const popupmenu::MenuColours colours{249, 251, 240, 14};
    for (;;) {
        // Items are numbered from 1 in the order of menu_captions, so caption index 7 comes back
        // as item 8. The loop comes round again just for a number outside the menu, after a beep.
        const int item = popupmenu::TENDINA(console, captions, hot, {}, {}, 1, current, window, "STAMPE ARTICOLI", 0,
                                            colours);
        if (item == popupmenu::menu_escape) return framework::kExitStep;
        // The limit 19 is the number of captions; a new menu line needs this limit, the captions,
        // the hot letters and the switch in run_function changed together.
        if (item < 1 || item > 19) {
            beep();
            continue;
        }
        trace.enter(4010);
        run_function(item);
        return framework::kExitStep;
    }
}

void ItemPrint::run_function(int item) {
    // The case numbers follow the order of the captions, so moving a line there means renumbering
    // here. Items 5 and 17 share one function told apart by a flag, and items 8 to 10 share
    // another told apart by the kind of list.
    switch (item) {
        case 1: return stock_list_function();
        case 2: return price_list_function();
        case 3: return sold_function();
        case 4: return inventory_totals_function();
        case 5: return inventory_print_function(false);
        case 6: return round_prices_function();
        case 7: return zero_stock_function();
        case 8: return coefficient_function(CoefficientList::every_row);
        case 9: return coefficient_function(CoefficientList::by_category);
        case 10: return coefficient_function(CoefficientList::by_article);
        case 11: return delete_articles_function();
        case 12: return components_function();
        case 13: return article_movements_function();
        case 14: return lot_list_function();
        case 15: return consignment_function();
        case 16: return average_cost_function();
        case 17: return inventory_print_function(true);
        case 18: return article_csv_function();
        case 19: return packaged_csv_function();
        default: return;
    }
}

}  // namespace qira::itemprint
