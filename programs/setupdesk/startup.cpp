// Start-up of the settings program: the company code from the terminal, the
// settings with their first field set, the key bars, the title, the counters
// and the note lines.
#include "archives/numtext.h"
#include "framework/legend.h"
#include "framework/dates.h"
#include "programs/setupdesk/setupdesk.h"

namespace qira::setupdesk {

Bars setupdesk_bars() {
    using framework::function_tags;
    return {
        function_tags({{2, "Categorie"}, {3, "Pagamenti"}, {4, "Provvigion"}, {5, "Note Fatt"}, {6, "Vettori"},
                       {7, "Email"}, {8, "Centri xxx"}, {9, "Password"}}),
        function_tags({{2, "Salva"}}),
        function_tags({{8, "Assolve"}, {9, "Contanti"}}, "Pag"),
        function_tags({{9, "Ricerca"}}, "Pag"),
        function_tags({}, "Pag"),
        function_tags({}),
        function_tags({{5, "ProvaEmail"}}, "Pag"),
    };
}

SetupDesk::SetupDesk(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)), clicks_(MODEF()) {
    field.zones = clicks_.zones;
    field.CHAINP = [this] {
        const int zone = field.clicked_zone;
        clicked_ = zone >= 1 && zone <= static_cast<int>(clicks_.targets.size())
                       ? clicks_.targets[static_cast<size_t>(zone - 1)]
                       : ClickTarget{};
    };
}

// 60000 with the company-code override "P": the company code always comes
// from TTY.DAT records 10-12.
void SetupDesk::r60000() {
    terminal.company_switch_override.assign(1, 'P');
    ConsoleProgram::r60000();
}

void SetupDesk::read_settings() {
    ConsoleProgram::read_settings();
    settings.par_0 = "E";
}

void SetupDesk::fill_tables() {
    ConsoleProgram::fill_tables();
    screen.legend_layout.assign(1, '2');
    field.key_mask = "11111111111";
    bars_ = setupdesk_bars();
}

void SetupDesk::set_title() {
    console.set_size(50, 130);
    r10000();
}

// 10000: the console title.
void SetupDesk::r10000() {
    trace.enter(10000);
    console.set_title(":: Olvenio W " + archives::trim(archives::nul_to_blank(work.release_text)) + " :: " +
                      framework::DATBAR(work.work_date) + "   [ Azienda: " + terminal.company_code + "  " +
                      archives::trim(company.company_name) + " ] .setupdesk. PARAMETRI");
}

// The article count under the archive code, INDFAT record 1, the note lines.
void SetupDesk::open_data_files() {
    archives::Indart articles;
    read_record_1(archives::Indart_slot, articles, archives::L_5);
    article_count_ = articles.article_count.text;
    read_counters();
    notes_ = read_note_lines(archive);
}

}  // namespace qira::setupdesk
