// Start-up, files and counts, the party archives and the exit of oilbook15.
#include <utility>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "framework/windows.h"
#include "oilregister/operation_codes.h"
#include "programs/oilbook15/oilbook15.h"
#include "stock/article_stock.h"
#include "stock/counters.h"
#include "stock/oil_kinds.h"
#include "stock/tank_check.h"

namespace qira::oilbook15 {

using archives::trim;

namespace {

std::string two_digits(long n) {
    n = ((n % 100) + 100) % 100;
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

OilBook15::OilBook15(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)), lists_(screen), stock_(archive) {
    field.key_mask = "11111111111";
    screen.legend_layout = "2";
    using framework::function_tags;
    bars_.empty = function_tags({});
    bars_.startup = function_tags({{2, "Codici New"}, {3, "Riporti"}, {6, "Cod Vecchi"}, {9, "Intestaz R"}});
    bars_.main = function_tags({{1, "Mod PrData"}, {2, "Stampa Cod"}, {3, "Dati Anagr"}, {4, "Dati Movim"},
                                {5, "Movimenti "}, {6, "Stampa Reg"}, {7, "Vis Cod   "}, {8, "Vis  Anagr"},
                                {9, "Vis  Movim"}, {11, "Cod Operaz"}});
    bars_.confirm = function_tags({{1, "Nome File "}});
    bars_.search = function_tags({{9, "Ricerca"}});
    bars_.cancel = function_tags({{3, "Annulla"}});
    bars_.party = function_tags({{8, "Ric Nome"}, {9, "Ric Alter"}}, {}, {}, "9000+Codice Cliente Esterno ");
    bars_.litres_to_kg = function_tags({{9, "Litri a Kg"}});
    bars_.kg_to_litres = function_tags({{9, "Kg A Litri"}});
    bars_.article = function_tags({{7, "Ric Alt 2"}, {8, "Ric Descr"}, {9, "Ric Altern"}}, "Pag");
    bars_.tank = function_tags({{8, "Ric Cister"}}, "Pag");
    stock_.trace = &trace;
    stock_.screen = &screen;
    stock_.terminal = terminal_hooks();
}

// The settings with their first field "L" unless it is "E", and the year
// codes the register's files are named with.
void OilBook15::read_settings() {
    ConsoleProgram::read_settings();
    if (settings.par_0 != "L" && settings.par_0 != "E") settings.par_0 = "L";
    settings.par_register_folder = trim(settings.par_register_folder);
    settings.par_register_company = trim(settings.par_register_company);
    const long year = stock::whole(year_code);
    next_year_ = two_digits(year + 1);
    previous_year_ = two_digits(year - 1);
    year4_ = "20" + year_code;
    stock_.settings = stock::StockSettings::from(settings);
    stock_.work_date = work.work_date;
    stock_.company_name = trim(company.company_name);
}

void OilBook15::set_title() {
    trace.enter(10000);
    console.set_size(50, 120);
    console.set_title(":: Olvenio W " + trim(archives::nul_to_blank(work.release_text)) + " :: " +
                      framework::DATBAR(work.work_date) + "   [ Azienda: " + terminal.company_code + "  " +
                      trim(company.company_name) + " ] .REGISTRI OLII. <02.07.2015>");
}

// 10000: the cleared screen.
void OilBook15::r10000() {
    framework::PULAREA(screen.screen(), 1, 1, console.rows(), console.cols(), console::make_attr(8, 0));
}

void OilBook15::open_data_files() {
    APFIL();
    trace.enter("CODOPE");
    codes_ = oilregister::code_count(archive);
    reflists::ELECAUS(lists_);
}

// APFIL: the files the register reads, and their counts.
void OilBook15::APFIL() {
    trace.enter("APFIL");
    customers_ = party_count(1);
    suppliers_ = party_count(2);
    articles_ = article_count();
    extra_quantity_.assign(static_cast<size_t>(articles_ + 1), 0.0f);
    archive.O(archives::Indfat_slot);
    moves_count_ = stock::read_document_counts(archive).register_moves;
    open_parties(1);
    for (int slot : {archives::Artico_slot, archives::Intfat_slot, archives::Tipfat_slot, archives::Datfat_slot,
                     archives::Fattur_slot, archives::Fatdor_slot, archives::Ripox_slot})
        archive.O(slot);
    tanks_ = stock::read_tank_count(archive);
    archive.O(archives::Cister_slot);
    if (stock_.settings.oil_mill_link) {
        const stock::OilKindTotals totals = stock::LEGFRA(stock_);
        for (long a = 0; a <= articles_; ++a) extra_quantity_[static_cast<size_t>(a)] = totals.total(a);
    }
}

// The number of customers (record 1) or suppliers (record 2), read afresh.
long OilBook15::party_count(long record) {
    archive.O(archives::PartyCounters_slot);
    archive.get(archives::PartyCounters_slot, record);
    archives::PartyCounters c;
    archives::L_1(archive.buffer(archives::PartyCounters_slot), c);
    archive.close(archives::PartyCounters_slot);
    return std::max(0L, static_cast<long>(c.party_count.value));
}

long OilBook15::article_count() { return std::max(0L, stock::read_article_count(archive)); }

// LEG_C (customers, type 1) and LEG_F (suppliers, type 2) on slots 2 and 22.
void OilBook15::open_parties(int party_type) {
    if (open_party_type_ == party_type) return;
    archive.set_party_type(party_type);
    archive.O(archives::Party_slot);
    archive.O(archives::PartyAdditional_slot);
    open_party_type_ = party_type;
}

// Whether a party code names a customer (1 to 8999) or a supplier (9000 +
// n) that exists, or none (0). The counts are read again before a code
// beyond them is refused: the party may have been created meanwhile.
bool OilBook15::party_code_known(long code) {
    if (code == 0) return true;
    if (code < 0) return false;
    if (code < 9000) return code <= customers_ || code <= (customers_ = party_count(1));
    const long n = code - 9000;
    return n <= suppliers_ || n <= (suppliers_ = party_count(2));
}

std::string OilBook15::party_name(long code) {
    if (code <= 0) return {};
    if (code < 9000) {
        open_parties(1);
    } else {
        open_parties(2);
        code -= 9000;
    }
    if (code <= 0) return {};
    archive.get(archives::Party_slot, code);
    archives::Party party;
    archives::L_2(archive.buffer(archives::Party_slot), party);
    return party.party_name;
}

// 9000: the tank and article checks the settings ask for, then the main menu.
void OilBook15::r9000() {
    trace.enter(9000);
    if (settings.par_mod_oil_packing == "S" || settings.par_mod_pomace == "S") stock::LCIST(stock_, 1, 0);
    if (settings.par_check_articles == "S") stock::ARTICON(stock_, 0);
    ConsoleProgram::r9000();
}

}  // namespace qira::oilbook15
