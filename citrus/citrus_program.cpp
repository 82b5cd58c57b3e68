/*
 * Start-up settles the year and company codes first, because the archive's codes, the season and
 * the window title are all taken from them. The counts read when the files are opened then bound
 * the loops of the grower and product lists, while the INDAGR counts are read from the file at
 * each call. A hand-over closes the files, and opens them again only if the next program did not
 * start.
 */
#include "citrus/citrus_program.h"

#include <algorithm>
#include <utility>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "citrus/list_window.h"
#include "citrus/pick_rows.h"
#include "reflists/towns.h"
#include "stock/counters.h"
#include "stock/pomace_stock.h"

namespace qira::citrus {

// For a work date of 150325 the code is "2425", and its first two digits give the start date
// 010924.
Season season_of(std::string_view work_date) {
    Season s;
    s.code = stock::season_code(work_date);
    s.start_date = "0109" + s.code.substr(0, 2);
    return s;
}

CitrusProgram::CitrusProgram(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)) {}

void CitrusProgram::r60000() {
    // Started from the main menu without words, the company comes from the
    // terminal configuration whatever its switch says.
    terminal.company_switch_override.assign(1, 'P');
    ConsoleProgram::r60000();
}

void CitrusProgram::read_work_date() {
    ConsoleProgram::read_work_date();
    // The words are read after the base class has set the year and company, since both are passed
    // in and then replaced by the result. The archive's codes have to follow them before a file is
    // opened.
    words = read_citrus_words(args, year_code, terminal.company_code);
    year_code = words.year_code;
    terminal.company_code = words.company_code;
    archives::Codes& codes = archive.codes();
    codes.year = year_code;
    codes.company = codes.archive = terminal.company_code;
    season = season_of(work.work_date);
}

void CitrusProgram::read_settings() {
    ConsoleProgram::read_settings();
    carrier_count = std::max(0L, archives::whole(settings.par_carrier_count));
}

void CitrusProgram::fill_tables() {
    ConsoleProgram::fill_tables();
    field.key_mask = "11111111111";
    screen.legend_layout.assign(1, '2');
    // Party type 2 is the suppliers' archive, which is where the growers are listed from; it is
    // set before the party file is opened.
    archive.set_party_type(2);
}

void CitrusProgram::open_data_files() {
    trace.enter("APERTURE");
    archive.O(archives::PartyCounters_slot);
    archive.get(archives::PartyCounters_slot, 2);
    // Record 2 of the counters belongs to the suppliers, and its count is the first five
    // characters. A negative number counts as 0, which leaves the grower list empty. The counters
    // file is needed only for this and is closed at once.
    supplier_count = std::max(0L, archives::whole(archive.buffer(archives::PartyCounters_slot).text(0, 5)));
    archive.close(archives::PartyCounters_slot);
    archive.O(archives::Party_slot);
    article_count = stock::read_article_count(archive);
    archive.close(archives::Indart_slot);
    for (int slot : {archives::Artico_slot, archives::Indfat_slot, archives::PartyAdditional_slot,
                     archives::Vettor_slot, archives::ComInps_slot, archives::Indagr_slot, archives::Movagr_slot,
                     archives::Cestel_slot, archives::Ceracc_slot})
        archive.O(slot);
}

// Needs the work date, company and season, so it belongs after read_work_date().
void CitrusProgram::set_citrus_title(std::string_view tag) {
    console.set_size(50, 120);
    console.set_title(":: Olvenio W " + archives::nul_to_blank(work.release_text) + " :: " +
                      framework::DATBAR(work.work_date) + "   [ Azienda: " + terminal.company_code + "  " +
                      archives::trim(archives::nul_to_blank(company.company_name)) + " ] " + std::string(tag) +
                      " <Campagna " + season.code + ">");
}

namespace {

archives::Indagr stored_counters(archives::Archive& archive) {
    // Reads the record again at each call, so a count written since the last call is seen. The
    // shared INDAGR buffer is overwritten by this.
    archive.get(archives::Indagr_slot, 1);
    archives::Indagr counters;
    archives::L_301(archive.buffer(archives::Indagr_slot), counters);
    return counters;
}

}  // namespace

long CitrusProgram::stored_delivery_count() {
    return std::max(0L, archives::whole(stored_counters(archive).deliveries.text));
}

long CitrusProgram::stored_crate_type_count() {
    return std::max(0L, archives::whole(stored_counters(archive).crate_types.text));
}

long CitrusProgram::stored_centre_count() {
    return std::max(0L, archives::whole(stored_counters(archive).collection_centres.text));
}

int CitrusProgram::r6000(int key) {
    trace.enter(6000);
    show_bar("");
    std::vector<std::string> lines;
    archives::Party grower;
    // Each record adds exactly one line, in file order from 1, so the number of the chosen line is
    // also the record number. Skipping a record here would make the callers open the wrong grower.
    for (long k = 1; k <= supplier_count; ++k) {
        archive.get(archives::Party_slot, k);
        archives::L_2(archive.buffer(archives::Party_slot), grower);
        lines.push_back(grower_row(key, k, grower));
    }
    return pick_line(console, lines, grower_heading(key), Look::archive);
}

int CitrusProgram::r6400(int key) {
    trace.enter(6400);
    show_bar("");
    std::vector<std::string> lines;
    archives::Artico product;
    // As with the growers, line number and record number must stay equal, so no product is left
    // out.
    for (long k = 1; k <= article_count; ++k) {
        archive.get(archives::Artico_slot, k);
        archives::L_6(archive.buffer(archives::Artico_slot), product);
        lines.push_back(product_row(key, k, product));
    }
    return pick_line(console, lines, product_heading(key), Look::archive);
}

std::optional<archives::ComInps> CitrusProgram::r6600() {
    trace.enter(6600);
    const int chosen = pick_line(console, town_rows(archive.file(archives::ComInps_slot)), reflists::town_heading,
                                 Look::towns);
    // Comes before the test of the choice, so the whole screen is redrawn even when no town was
    // chosen.
    console.screen().mark_all_dirty();
    if (chosen < 1) return std::nullopt;
    archive.get(archives::ComInps_slot, chosen);
    archives::ComInps town;
    archives::L_52(archive.buffer(archives::ComInps_slot), town);
    return town;
}

void CitrusProgram::hand_over_citrus(std::string_view program, long function, long sub_mode) {
    trace.enter("PASSA");
    // The files are closed while this program still runs, because a successful hand-over does not
    // come back to do it.
    archive.close_all();
    const std::string why = process::hand_over(program, citrus_arguments(words, function, sub_mode), terminal_hooks());
    notice("ATTENZIONE", why);
    // Reached only after a failed start. The qualified name runs this class's own opening and not
    // an override, so files that a derived program opens in addition are not opened by this call.
    CitrusProgram::open_data_files();
}

}  // namespace qira::citrus
