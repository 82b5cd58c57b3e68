// Start-up of the document program: settings, counts, progressive numbers,
// note lines and the title line, in the order the later steps rely on.
#include <ctime>
#include <filesystem>
#include <system_error>

#include "archives/numtext.h"
#include "programs/docdesk/docdesk.h"
#include "framework/dates.h"

namespace qira::documents {

namespace {

using archives::whole;

std::tm local_now() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

// 60000 with the company-code override "P": the company code always comes
// from TTY.DAT records 10-12.
void DocDesk::r60000() {
    if (!args.empty()) state_.optional_doc_number = whole(args.front());
    terminal.company_switch_override.assign(1, 'P');
    ConsoleProgram::r60000();
    state_.drive_prefix = terminal.company_code == "DIS" ? "A:" : "";
    screen.screen_rows = 50;
    state_.calendar_year = std::to_string(1900 + local_now().tm_year).substr(2);
}

void DocDesk::read_company_count() {
    ConsoleProgram::read_company_count();
    state_.payment_term_count = whole(company_count.indit_payment_terms.value);
    lot_file_step();
}

// In 2013 an empty lot file was replaced by LOTTI.DAT, the lots of the year
// before; in any other year this does nothing.
void DocDesk::lot_file_step() {
    trace.enter("LOTTI");
    archive.O(archives::Lotti_slot);
    archive.get(archives::Lotti_slot, 1);
    archives::Lotti lots;
    archives::L_30(archive.buffer(archives::Lotti_slot), lots);
    archive.close(archives::Lotti_slot);
    if (lots.lot_count.value != 0 || state_.calendar_year != "13") return;
    namespace fs = std::filesystem;
    if (!fs::exists("LOTTI.DAT")) archives::DataFile("LOTTI.DAT", 1).close();
    fs::copy_file("LOTTI.DAT", "LOTTI" + year_code + "." + terminal.company_code,
                  fs::copy_options::overwrite_existing);
    std::error_code ignored;
    fs::remove("LOTTI.DAT", ignored);
}

void DocDesk::read_settings() {
    ConsoleProgram::read_settings();
    normalise_settings(settings);
    state_.settings_numbers = settings_numbers(settings);
    state_.printer_port = "LPT" + archives::trim(settings.par_laser_port);
    state_.print_file = "LASER";
}

// The constant tables, then the legend layout and the function-key bars.
void DocDesk::fill_tables() {
    ConsoleProgram::fill_tables();
    screen.legend_layout.assign(1, '2');
    state_.bars = document_function_bars();
}

// 10000: the console at 130 x 50 and the title line.
void DocDesk::set_title() {
    r10000();
}

void DocDesk::r10000() {
    trace.enter(10000);
    DIMCON(130, 50, 130, 50);
    console.set_title(":: Olvenio W " + archives::trim(archives::nul_to_blank(work.release_text)) + " :: " +
                      framework::DATBAR(work.work_date) + "   [ Azienda: " + terminal.company_code + "  " +
                      archives::trim(company.company_name) + " ] .fattura. Terminale " + terminal_number);
}

// The console window and buffer of the requested size (0: as they are). A
// terminal that cannot give it shows what fits, with the console's note.
void DocDesk::DIMCON(int window_columns, int window_rows, int buffer_columns, int buffer_rows) {
    int columns = window_columns > 0 ? window_columns : console.cols();
    int rows = window_rows > 0 ? window_rows : console.rows();
    if (buffer_columns > 0) columns = std::min(columns, buffer_columns);
    if (buffer_rows > 0) rows = std::min(rows, buffer_rows);
    console.set_size(rows, columns);
}

// The entry screen clears the whole screen in the same colour first.
void DocDesk::draw_main_screen() {
    screen.colour = console::make_attr(0, 7);
    console.show_cursor(false);
    r10001();
}

// The rest of start-up: note lines, commission grid, counts, progressive
// numbers and the files that stay open for the run.
void DocDesk::open_data_files() {
    undo_interrupted_save();
    read_note_lines();
    PROVV();
    read_counts();
    read_progressive_numbers();
    for (int slot : {6, 12, 13, 9, 14, 18, 19, 31}) archive.O(slot);
    if (settings.par_shared_tanks == "S" && stock_steps.LEGFRA) stock_steps.LEGFRA();
    state_.prompt_start = 0;
}

// The 18 note lines: records 1 to 8, then records 9 to 28 two by two, read
// from the file at one go.
void DocDesk::read_note_lines() {
    trace.enter("PUBBLI");
    constexpr long kRecords = 28;
    archive.O(archives::Pubbli_slot);
    std::string run;
    archives::DataFile& file = archive.file(archives::Pubbli_slot);
    const size_t width = file.record_length();
    file.get_run(1, kRecords, run);
    archive.close(archives::Pubbli_slot);
    auto record = [&](long k) {
        archives::Pubbli note;
        archives::L_25(archives::Record(run.substr(static_cast<size_t>(k - 1) * width, width)), note);
        return note.note_line;
    };
    for (int i = 0; i < 8; ++i) state_.note_lines[i] = record(i + 1);
    for (int i = 8; i < 18; ++i) {
        long first = 9 + 2 * (i - 8);
        state_.note_lines[i] = record(first) + record(first + 1);
    }
}

// The agents' commission grid: record 1 of PROVVI, ten rows of ten.
void DocDesk::PROVV() {
    trace.enter("PROVV");
    archives::Provvi grid;
    read_record_1(archives::Provvi_slot, grid, archives::L_26);
    for (size_t k = 0; k < grid.commission_cells.size(); ++k)
        state_.commission_grid[k / 10][k % 10] = grid.commission_cells[k].value;
}

void DocDesk::read_counts() {
    trace.enter("counts");
    // The customers', suppliers' and agents' counts: records 1 to 3, read at
    // one go.
    archive.O(archives::PartyCounters_slot);
    std::string run;
    archives::DataFile& file = archive.file(archives::PartyCounters_slot);
    const size_t width = file.record_length();
    file.get_run(1, 3, run);
    archive.close(archives::PartyCounters_slot);
    long* counts[] = {&state_.customer_count, &state_.supplier_count, &state_.agent_count};
    for (size_t k = 0; k < 3; ++k) {
        archives::PartyCounters c;
        archives::L_1(archives::Record(run.substr(k * width, width)), c);
        *counts[k] = whole(c.party_count.value);
    }

    archives::Indart articles;
    read_record_1(archives::Indart_slot, articles, archives::L_5);
    state_.article_count = whole(articles.article_count.value);

    archives::Incist tanks;
    read_record_1(archives::Incist_slot, tanks, archives::L_81);
    state_.tank_count = whole(tanks.tank_count.value);
    archive.O(archives::Cister_slot);
    archive.O(archives::Movcist_slot);
}

// INDFAT record 1, kept open for the run; read again at every number prompt.
void DocDesk::read_progressive_numbers() {
    trace.enter("INDFAT");
    if (!archive.is_open(archives::Indfat_slot)) archive.O(archives::Indfat_slot);
    archive.get(archives::Indfat_slot, 1);
    archives::L_11(archive.buffer(archives::Indfat_slot), state_.counters);
    state_.doc_count = whole(state_.counters.doc_count);
    state_.schedule_count = whole(state_.counters.schedule_count);
    state_.last_passport_no = whole(state_.counters.last_passport_no);
    state_.indfat_text = archives::read_single(state_.counters.indfat_text);
}

}  // namespace qira::documents
