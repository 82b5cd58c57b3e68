// Start-up, the archive choice, the report menu, the party prompt with its
// pick list, the print job of the reports and the exit of partyprint.
#include <array>
#include <cstdint>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "framework/windows.h"
#include "framework/popupmenu.h"
#include "programs/partyprint/partyprint.h"

namespace qira::partyprint {

namespace {

// The step after the archive menu's ESC: straight to the exit.
constexpr int kLeave = -1;

}  // namespace

PartyPrint::PartyPrint(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)) {
    field.key_mask = "11111111111";
    screen.legend_layout = "2";
    bar_plain_ = framework::function_tags({});
    bar_selection_ = framework::function_tags({}, {}, {}, "INVIO SELEZIONE");
    // The numbers 8 and 9 are also the exit codes that party_prompt() tests after edit(), and the
    // keys it hands to the pick list.
    bar_search_ = framework::function_tags({{8, "Ricerca"}, {9, "Ricerca"}});
}

// Besides setting the console title this wipes the area up to row 47, column 120. The menu step
// calls it again before drawing, which removes what the archive choice left on the screen.
void PartyPrint::r10000() {
    trace.enter(10000);
    console.set_title(":: Olvenio W " + work.release_text + " :: " + framework::DATBAR(work.work_date) +
                      "   [ Azienda: " + terminal.company_code + "  " + archives::trim(company.company_name) +
                      " ] .stampe clienti.");
    framework::PULAREA(screen.screen(), 1, 1, 47, 120, console::make_attr(0, 7));
}

void PartyPrint::set_title() { r10000(); }

// Nothing is drawn here because the top line and the menu name the chosen archive; the menu step
// draws them once open_data_files() has set the party type.
void PartyPrint::draw_main_screen() {}

// TENDINA with the three archives: 1, 2, 3, or kLeave.
int PartyPrint::choose_archive() {
    trace.enter("TENDINA");
    std::array<std::string, 3> captions{"Clienti", "Fornitori", "Agenti"};
    // Every caption is filled to 14 characters so the menu rows are equally wide: "Clienti" gets
    // seven fill characters, "Agenti" eight.
    for (std::string& c : captions) c.resize(14, static_cast<char>(250));
    const std::array<std::uint8_t, 3> hot{1, 1, 1};
    framework::WindowDescriptor window = framework::menu_window(10, 30);
    window.title_colour = window.frame_colour;
    int current = 1;
    const popupmenu::MenuColours colours{0xF9, 0xFB, 0xF0, 0x0E};
    const int chosen = popupmenu::TENDINA(console, captions, hot, {}, {}, 1, current, window, "STAMPE", 0, colours);
    // Any result outside the three entries is treated as leaving, so callers have one value to
    // test.
    return chosen >= 1 && chosen <= 3 ? chosen : kLeave;
}

// Label 5: the archive's titles and files. The destinations are not
// touched: a report program writes nothing into them.
void PartyPrint::open_data_files() {
    const int chosen = choose_archive();
    // No file is opened on this path. The zero party type is the signal that run_step() turns into
    // the exit.
    if (chosen == kLeave) {
        party_type_ = 0;
        return;
    }
    trace.enter(5);
    // The menu position is the PartyType value itself, so the captions, the enum and the two name
    // tables below must keep the same order.
    party_type_ = chosen;
    static constexpr std::array<std::string_view, 3> plural{"CLIENTI  ", "FORNITORI", "AGENTI   "};
    static constexpr std::array<std::string_view, 3> singular{"Cliente  ", "Fornitore", "Agente   "};
    plural_ = plural[static_cast<size_t>(chosen - 1)];
    singular_ = singular[static_cast<size_t>(chosen - 1)];
    // The type is set before the slots are opened, so that the party slots are opened for the
    // chosen archive.
    archive.set_party_type(party_type_);
    for (int slot : {archives::PartyCounters_slot, archives::Indfat_slot, archives::Indart_slot,
                     archives::Party_slot, archives::PartyAdditional_slot, archives::PartyNote_slot,
                     archives::PartyAdvance_slot, archives::Ritiri_slot, archives::Intfat_slot,
                     archives::Tipfat_slot, archives::Datfat_slot, archives::Fattur_slot, archives::Fatdor_slot,
                     archives::Pagame_slot, archives::Artico_slot})
        archive.O(slot);
    refresh_counts();
}

// Needs the three counter slots open. Articles and documents come from record 1 of their files,
// while the party counters have one record per archive, numbered by the party type.
void PartyPrint::refresh_counts() {
    archive.get(archives::Indart_slot, 1);
    articles_ = archives::whole(archive.buffer(archives::Indart_slot).text(0, 6));
    archive.get(archives::Indfat_slot, 1);
    documents_ = archives::whole(archive.buffer(archives::Indfat_slot).text(0, 5));
    archive.get(archives::PartyCounters_slot, party_type_);
    // The counter record starts with two five-character fields, parties then advances:
    // "0012300045" gives 123 and 45. A negative count becomes zero, so loops from 1 to the count
    // do not run.
    parties_ = std::max(0L, archives::whole(archive.buffer(archives::PartyCounters_slot).text(0, 5)));
    advances_ = std::max(0L, archives::whole(archive.buffer(archives::PartyCounters_slot).text(5, 5)));
}

// The reports get a copy of the state as it is now; a later refresh_counts() does not reach a
// context already handed out.
ReportContext PartyPrint::context() const {
    ReportContext c;
    c.party_type = party_type_;
    c.plural = plural_;
    c.singular = singular_;
    c.company_name = company.company_name;
    c.work_date = work.work_date;
    c.parties = parties_;
    c.advances = advances_;
    c.documents = documents_;
    return c;
}

int PartyPrint::run_step(int s) {
    switch (s) {
        case step::menu: {
            // This test must come first: with type 0 the index into the caption table below would
            // be -1.
            if (party_type_ == 0) return framework::kExitStep;
            trace.enter(9);
            r10000();
            // The blank bar goes first because the date, the company and the archive name are
            // written over it.
            show(1, 1, std::string(80, ' '), 0, 15);
            show(1, 2, framework::DATBAR(work.work_date), 5, 15);
            show(1, 11, terminal.company_code + ": " + company.company_name, 0, 15);
            static constexpr std::array<std::string_view, 3> top{"STAMPE CLIENTI  ", "STAMPE FORNITORI",
                                                                 "STAMPE AGENTI   "};
            show(1, 61, std::to_string(party_type_) + std::string(top[static_cast<size_t>(party_type_ - 1)]), 1, 15);
            r56000();
            // The menu is drawn once; a report that comes back returns to the selection step and
            // finds it still on the left side.
            return step::selection;
        }
        case step::selection: return r56010();
        default: return framework::kExitStep;
    }
}

void PartyPrint::r56000() {
    trace.enter(56000);
    screen.box_coordinates = "1,1,23,80";
    // The box takes rows 1 to 23 and columns 1 to 80. The items, the divider and the area cleared
    // by r56010() all lie inside its frame.
    screen.box_title = " STAMPE " + plural_;
    screen.box_frame_style = 0;
    screen.box_title_style = 3;
    framework::r10700(screen);
    static constexpr std::array<std::string_view, 8> items{
        "1 - Lista",           "2 - Saldi",  "3 - E/C Agenti", "4 - Movimenti Articoli", "5 - Etichette",
        "6 - Controllo Saldi", "7 - Ritiri", "8 - Ritiri meno recenti"};
    for (size_t i = 0; i < items.size(); ++i) show(3 + static_cast<int>(i), 2, items[i], 0, 7);
    // The divider in column 25 separates the menu from the prompts; r56010() clears from column
    // 26, so neither the divider nor the items are lost.
    for (int row = 2; row <= 22; ++row) show(row, 25, std::string(1, static_cast<char>(179)), 0, 7);
}

// 56010: the selection prompt and the report it names. Most reports end
// the program; the agents' statement and the pickups of a month come back.
int PartyPrint::r56010() {
    trace.enter(56010);
    // The prompts of the last report are cleared from the right side.
    framework::PULAREA(screen.screen(), 2, 26, 22, 79, console::make_attr(0, 7));
    show_bar(bar_plain_);
    show(2, 27, "Selezione [1-8] : ", 1, 7);
    const int exit = edit(2, 45, 1, "");
    // Only ESC is told apart here; after any other key the typed text is taken as the selection.
    if (exit == framework::kExitEsc) return framework::kExitStep;
    const long chosen = archives::whole(edited());
    switch (chosen) {
        case 1: r56100(); return framework::kExitStep;
        case 2: r56600(); return framework::kExitStep;
        case 3:
            // Outside the agents' archive this entry is not run and the prompt returns without a
            // beep.
            if (party_type_ != agents) return step::selection;
            r56800();
            return framework::kExitStep;
        case 4: r57005(); return framework::kExitStep;
        case 5: ETI(); return framework::kExitStep;
        // The balance check is the one report that chooses the next step itself.
        case 6: return r_consal();
        case 7: RITIRX(); return step::selection;
        case 8: ULTIMI(); return framework::kExitStep;
        default: beep(); return step::selection;
    }
}

// 6000 and 6100: the parties by name (F8) or alternative code (F9) with
// their balance; the chosen code, or -1.
long PartyPrint::r6100(int key) {
    trace.enter(6100);
    show_bar(bar_selection_);
    // Row i belongs to party i + 1, so the row number given back by the list is already the
    // party's code. Each call builds the rows again and reads every party for its balance.
    const Lines rows = party_pick_rows(archive, parties_, key);
    framework::WindowDescriptor window = framework::window_at(1, 1, 50, 0);
    window.style = 1;
    window.title_position = 1;
    window.text_colour = window.frame_colour = window.title_colour = 0xF0;
    const int chosen = framework::SCELTA(console, rows, 1, 1, window, "STAMPE", 0, 0xCF);
    return chosen;
}

// The party prompt of reports 2, 3 and 4. An agent's code is three digits
// wide, as the documents keep it.
long PartyPrint::party_prompt(int row, int column) {
    trace.enter("PARTY");
    const int width = party_type_ == agents ? 3 : 4;
    // The loop ends only with ESC or with a code inside the archive. With no parties every code is
    // refused and ESC is the only way out.
    for (;;) {
        show_bar(bar_search_);
        show(row, column, singular_ + " : ", 1, 7);
        // The name is padded to 9 characters and " : " adds 3, which places the input field 12
        // columns to the right. The last accepted code is offered as the initial text.
        int exit = edit(row, column + 12, width, last_code_);
        std::string answer = edited();
        if (exit == framework::kExitEsc) return -1;
        if ((exit == 8 || exit == 9) && parties_ > 0) {
            const long chosen = r6100(exit);
            // Leaving the list returns to the prompt, not to the caller.
            if (chosen < 0) continue;
            answer = std::to_string(chosen);
            // A picked party is handled as if its code had been typed and confirmed, so it passes
            // the same range check.
            exit = framework::kExitEnter;
        }
        if (exit != framework::kExitEnter) continue;
        const long code = archives::whole(answer);
        if (code < 1 || code > parties_) {
            beep();
            continue;
        }
        // The code is kept in its plain form: "007" is remembered as "7".
        last_code_ = std::to_string(code);
        show(row, column + 12, framework::format_mask("####", static_cast<int>(code)), 1, 7);
        // The code fills four columns from offset 12, so the name at offset 17 leaves one blank
        // between them.
        show(row, column + 17, archives::fit(read_party(archive, code).party_name, 31), 1, 7);
        return code;
    }
}

bool PartyPrint::start_print(const std::string& options, const std::string& pitch) {
    trace.enter("STAWW");
    // job_ stays set only when true is returned. Both false paths release it, so a caller must
    // test the result before it writes to the job.
    job_ = std::make_unique<framework::PrintJob>(terminal_print_job(options, pitch));
    const framework::Outcome started = job_->STAWW();
    if (!started.ok) {
        say_failure(started.message);
        job_.reset();
        return false;
    }
    // No destination means that the user declined, which is not a failure: nothing is said.
    if (job_->destination_a.empty() && job_->destination_b.empty()) {
        job_.reset();
        return false;
    }
    return true;
}

void PartyPrint::end_print() {
    trace.enter("STAWWS");
    // Calling this without a running job does nothing, for example after a refused start.
    if (!job_) return;
    const framework::Outcome ended = job_->STAWWS();
    // The job is released before any notice is shown, also when ending it failed; the outcome is
    // held apart and still carries the message.
    job_.reset();
    if (!ended.ok) say_failure(ended.message);
}

void PartyPrint::say_failure(const std::string& message) { notice("ATTENZIONE", "Stampa non riuscita: " + message); }

}  // namespace qira::partyprint
