// Start-up of the article program: settings, counts, open files, the oil-mill
// quantities, the function-key bars and the title.
#include "archives/numtext.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "programs/itemdesk/itemdesk.h"
#include "stock/context.h"
#include "stock/oil_kinds.h"

namespace qira::itemdesk {

using framework::function_tags;

// Construction only passes on the console and the moved argument list. Settings, bars, counts and
// open files are filled in by the steps below, so a member such as mill_quantities_ is not sized
// before open_data_files has run.
ItemDesk::ItemDesk(console::Console& console, std::vector<std::string> args)
    : ConsoleProgram(console, std::move(args)) {}

// 60000 with the company-code override "P": the company code always comes
// from TTY.DAT.
void ItemDesk::r60000() {
    // Set ahead of the base call, so the override is already in place when the base routine runs.
    terminal.company_switch_override.assign(1, 'P');
    ConsoleProgram::r60000();
}

void ItemDesk::read_settings() {
    ConsoleProgram::read_settings();
    // A stored 0 means two decimals, so a price without decimals cannot be configured; 4 stays 4.
    // The result sets both the width of the cost masks and the rounding of a cost freed of VAT.
    const long decimals = archives::whole(settings.par_price_decimals);
    price_decimals_ = decimals == 0 ? 2 : static_cast<int>(decimals);
    // Anything other than S or N counts as S, so later code can rely on one of the two.
    if (settings.par_search_zero_stock != "S" && settings.par_search_zero_stock != "N")
        settings.par_search_zero_stock = "S";
}

void ItemDesk::fill_tables() {
    ConsoleProgram::fill_tables();
    field.key_mask = "11111111111";
    screen.legend_layout.assign(1, '2');
    // The bars are built once and shown by the routines with show_bar. They are legends only: the
    // keys are acted on where a field is edited, as F2 and F9 are in 55000, so a label and its
    // handler have to be changed together.
    Bars& b = bars_;
    b.empty = function_tags({});
    b.prompt = function_tags({{1, "Ric Listin"}, {2, "Ricalc Lis"}, {3, "Ric Barre"}, {4, "R CoefConv"},
                              {5, "Sotto Scor"}, {6, "Qta' Oleif"}, {7, "Ric Alt 2"}, {8, "Ric Descr"},
                              {9, "Ric Altern"}},
                             "Pag", "kg", "+fra -mag");
    b.selection = function_tags({}, {}, {}, "INVIO SELEZIONE");
    b.card = function_tags({{1, "Listini"}, {2, "Note"}, {3, "Duplica Ar"}, {4, "Ricalc Lis"}, {5, "Componenti"},
                            {6, "Altri Dati"}, {7, "Taglie"}, {8, "Mod Progr"}, {9, "Lotti"}},
                           "Pag", {}, "spex = SPESE ACCESSORIE");
    b.remove_vat = function_tags({{9, "Scorporo"}});
    b.new_supplier = function_tags({{2, "Nuovo Forn"}, {9, "Ricerca"}});
    b.recalculate = function_tags({{4, "Ricalc Lis"}});
    b.search = function_tags({{9, "Ricerca"}});
    b.sizes = function_tags({{7, "Taglie"}});
    b.second_field = function_tags({{3, "Gram"}, {4, "Costo2"}, {5, "Importa"}, {8, "Movimenti"}, {9, "Annulla"}});
    b.help = function_tags({{9, "Help"}});
    b.vat_rate = function_tags({{4, "Mod Aliq %"}});
    b.barcode = function_tags({{9, "Barcode"}});
    b.sizes_grid = function_tags({{9, "T Standard"}});
    b.components = function_tags({{9, "Canc Compo"}});
    b.component_search = function_tags({{6, "Ric Fornit"}, {7, "Ric Alter2"}, {8, "Ric Descr"}, {9, "Ric Altern"}});
}

void ItemDesk::set_title() {
    // The window holds 50 rows by 130 columns. The title is a routine of its own, so it can be
    // renewed without resizing.
    console.set_size(50, 130);
    r10000();
}

// 10000: the console title.
void ItemDesk::r10000() {
    trace.enter(10000);
    // NULs in the release text are turned into blanks and the company name loses its padding
    // before both go into the title.
    console.set_title(":: Olvenio W " + archives::nul_to_blank(work.release_text) + " :: " +
                      framework::DATBAR(work.work_date) + "   [ Azienda: " + terminal.company_code + "  " +
                      archives::trim(company.company_name) + " ] .itemdesk. Terminale " + terminal_number);
}

void ItemDesk::draw_main_screen() {
    screen.colour = console::make_attr(0, 7);
    console.show_cursor(false);
}

void ItemDesk::open_data_files() {
    // The counts come first because article_count_ sizes the oil-mill table below. This also
    // leaves the party counters open.
    read_counts();
    for (int slot : {archives::Artico_slot, archives::Taglie_slot, archives::Compo_slot, archives::Categ_slot})
        archive.O(slot);
    // The party type is chosen before the party archive is opened; type 2 is the one whose records
    // serve as suppliers.
    archive.set_party_type(2);
    archive.O(archives::Party_slot);
    // Indexed by article number, with element 0 unused: two articles give three elements, all zero
    // unless the shared tanks fill them.
    mill_quantities_.assign(static_cast<size_t>(article_count_) + 1, 0);
    if (settings.par_shared_tanks == "S") {
        trace.enter("LEGFRA");
        stock::StockContext context = stock_context();
        stock::OilKindTotals totals = stock::LEGFRA(context);
        // The stock routine works on this same archive object and may have closed its slots, so
        // they are opened again before anything else reads. An error it reports is only shown, and
        // the start goes on with the totals it returned.
        reopen_files();
        mill_quantities_ = std::move(totals.totals);
        if (!totals.error.empty()) notice("ATTENZIONE", totals.error);
    }
}

stock::StockContext ItemDesk::stock_context() {
    stock::StockContext context(archive);
    // The context points at this object's screen and trace and works on its archive, so it must
    // not outlive the desk.
    context.screen = &screen;
    context.settings = stock::StockSettings::from(settings);
    context.work_date = work.work_date;
    context.company_name = company.company_name;
    context.trace = &trace;
    context.terminal = terminal_hooks();
    context.terminal_suffix = terminal_suffix();
    return context;
}

// The files the card keeps open, again after a stock routine that opens and
// closes its own.
void ItemDesk::reopen_files() {
    // The type is set again before the party slot can be reopened; slots still open are left
    // alone.
    archive.set_party_type(2);
    for (int slot : {archives::Artico_slot, archives::Taglie_slot, archives::Compo_slot, archives::Categ_slot,
                     archives::Party_slot, archives::PartyCounters_slot})
        if (!archive.is_open(slot)) archive.O(slot);
}

// The counts the card checks against: categories, suppliers and articles.
void ItemDesk::read_counts() {
    trace.enter("counts");
    category_count_ = archives::whole(company_count.indit_counter2.text);
    archive.O(archives::PartyCounters_slot);
    // Record 2 is the suppliers' counter, the same one 55200 takes new numbers from. Its value is
    // the highest supplier code that 55000 accepts.
    archive.get(archives::PartyCounters_slot, 2);
    archives::PartyCounters suppliers;
    archives::L_1(archive.buffer(archives::PartyCounters_slot), suppliers);
    supplier_count_ = archives::whole(suppliers.party_count.text);
    article_count_ = stored_article_count();
}

// The article count as INDART holds it now: other terminals add articles
// while this one runs.
long ItemDesk::stored_article_count() {
    archives::Indart articles;
    // Read from the archive at each call, not taken from article_count_, which keeps the value
    // found at start-up.
    read_record_1(archives::Indart_slot, articles, archives::L_5);
    return archives::whole(articles.article_count.text);
}

// Either of the two options is enough to call for the panel.
bool ItemDesk::oil_panel() const { return settings.par_mod_oil_packing == "S" || settings.par_mod_pomace == "S"; }

}  // namespace qira::itemdesk
