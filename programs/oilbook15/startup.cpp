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
    : RegisterProgram(console_, std::move(args_)) {}

// The settings with their first field "L" unless it is "E", and the year
// codes the register's files are named with.
void OilBook15::read_settings() {
    ConsoleProgram::read_settings();
    if (settings.par_0 != "L" && settings.par_0 != "E") settings.par_0 = "L";
    settings.par_register_folder = trim(settings.par_register_folder);
    settings.par_register_company = trim(settings.par_register_company);
    set_register_codes();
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
    stock_.terminal_suffix = terminal_suffix();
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

}  // namespace qira::oilbook15
