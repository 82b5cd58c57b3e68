/*
 * Drives a console program through start-up, numbered steps and exit, and gives those steps their
 * input, message and printing helpers. run() first fills the shared state (terminal, archive
 * codes, work date, settings), then moves from step to step by the number each one returns or
 * throws as a Jump, and closes the files before handing over to the main menu. Start-up actions
 * and steps both go through guarded(), which repeats or leaves on an error. Fields are edited
 * through one shared FieldEditor, so a value must be read before the next edit.
 */
#include "framework/program.h"

#include <sys/stat.h>

#include <ctime>
#include <cstdio>
#include <utility>

#include "archives/catalogue.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "framework/placeholders.h"
#include "framework/record_navigation.h"
#include "platform/console/terminal_backend.h"
#include "platform/console/terminal_lending.h"
#include "platform/paths/installation.h"
#include "platform/outside/outside.h"
#include "platform/process/process.h"

namespace qira::framework {

ConsoleProgram::ConsoleProgram(console::Console& console_, std::vector<std::string> args_)
    : console(console_), args(std::move(args_)), screen(console_) {}

int ConsoleProgram::run() {
    try {
        // The order carries dependencies: the terminal number names the undo journal, so it is
        // read before an interrupted save is taken back, and fill_tables() needs the work date.
        const std::function<void()> start_up[] = {
            [this] { r60000(); },
            [this] { read_terminal_number(); },
            [this] { take_back_interrupted_save(); },
            [this] { read_work_date(); },
            [this] { read_company(); },
            [this] { read_company_count(); },
            [this] { read_settings(); },
            [this] { fill_tables(); },
            [this] { read_menu_request(); },
            [this] {
                set_title();  // where a program asks for its window size
                screen.screen_rows = console.rows();
            },
            [this] { draw_main_screen(); },
            [this] {
                if (const std::string why = paths::installation_problem(); !why.empty()) notice("ATTENZIONE", why);
            },
            [this] { open_data_files(); },
        };
        // Asked before the start-up actions run, so an override cannot rely on anything they read.
        int step = first_step();
        try {
            for (const auto& action : start_up) {
                if (guarded(action) == Outcome::leave) {
                    step = kExitStep;
                    break;
                }
            }
        } catch (const Jump& jump) {
            // A Jump during start-up skips the actions still to come and enters the loop at its
            // step.
            step = jump.step;
        }
        while (step != kExitStep) {
            int next = kExitStep;
            Outcome outcome = guarded([&] {
                // The Jump is turned into an ordinary next step inside the action, because
                // guarded() does not handle it and it would otherwise end the loop.
                try {
                    next = run_step(step);
                } catch (const Jump& jump) {
                    next = jump.step;
                }
            });
            if (outcome == Outcome::leave) break;
            step = next;
        }
        // Runs outside guarded(): an error in the exit routine leaves run() even in a program that
        // traps errors.
        r9000();
    } catch (const ConsoleClosed&) {
        archive.close_all();
    }
    return 0;
}

// A retry calls the whole action again from its beginning, so whatever it did before the error is
// done twice; actions must bear that. ConsoleClosed is rethrown first, as no error window can be
// shown on a closed console.
ConsoleProgram::Outcome ConsoleProgram::guarded(const std::function<void()>& action) {
    for (;;) {
        try {
            action();
            return Outcome::done;
        } catch (const ConsoleClosed&) {
            throw;
        } catch (const std::exception& error) {
            if (!traps_errors()) throw;
            if (ERRORTRA(screen, field, colours, trace, error_report(error)) == ErrorChoice::leave)
                return Outcome::leave;
        }
    }
}

void ConsoleProgram::r60000() {
    trace.enter(60000);
    // The qualified name picks the free function; a plain r60000 here would find this member.
    framework::r60000(archive, terminal);
    colours = default_colour_scheme();
    set_default_colours(field, screen);
    archives::Codes& codes = archive.codes();
    codes.company = terminal.company_code;
    // Provisional: read_settings() replaces it once the single-archive setting is known.
    codes.archive = terminal.company_code;
    codes.folder_prefix = terminal.folder_prefix;
}

namespace {

// 7 March 2025 gives "070325", in local time.
std::string today_ddmmyy() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d%m%y", &local);
    return text;
}

}  // namespace

// A working folder whose DATA.DAT holds no date yet (a new one) gets today's,
// written there, so that every program names the year's files alike.
void ConsoleProgram::read_work_date() {
    trace.enter("DATA");
    read_record_1(archives::Data_slot, work, archives::L_61);
    // NULs are turned to blanks before trimming, so a date field of NULs counts as empty too.
    if (archives::trim(archives::nul_to_blank(work.work_date)).empty()) {
        work.work_date = today_ddmmyy();
        archive.O(archives::Data_slot);
        try {
            // Record 1 is loaded into the buffer before W_61 packs over it, so any byte the writer
            // leaves alone goes back as stored.
            archive.get(archives::Data_slot, 1);
            archives::W_61(work, archive.buffer(archives::Data_slot));
            archive.put(archives::Data_slot, 1);
        } catch (...) {
            archive.close(archives::Data_slot);
            throw;
        }
        archive.close(archives::Data_slot);
        read_record_1(archives::Data_slot, work, archives::L_61);
    }
    const std::string& date = work.work_date;
    // The last two characters of DDMMYY: "070325" gives "25". A date shorter than two characters
    // is taken whole.
    year_code = archives::nul_to_blank(date.size() >= 2 ? date.substr(date.size() - 2) : date);
    archive.codes().year = year_code;
}

void ConsoleProgram::read_company() {
    trace.enter("DIKTA");
    read_record_1(archives::Dikta_slot, company, archives::L_60);
}

void ConsoleProgram::read_company_count() {
    trace.enter("INDIT");
    read_record_1(archives::Indit_slot, company_count, archives::L_8);
}

void ConsoleProgram::read_settings() {
    trace.enter("PARAM");
    read_record_1(archives::Param_slot, settings, archives::L_7);
    archive.codes().archive = archives::archive_code(terminal.company_code, settings.par_single_archive);
    // Every PDF a print job of this program shows goes to the settings' command.
    outside::set_document_command(archives::trim(settings.par_pdf_command));
}

void ConsoleProgram::fill_tables() {
    trace.enter(21470);
    tables = r21470(work.work_date);
}

// Only a file without records has its mode changed, so this must be called before the first record
// is written. The path is copied out while the slot is still open.
void ConsoleProgram::make_private(int slot) {
    archive.O(slot);
    const archives::DataFile& file = archive.file(slot);
    const bool fresh = file.count() == 0;
    const std::string path = file.path().string();
    archive.close(slot);
    if (fresh && ::chmod(path.c_str(), 0600) != 0)
        throw std::runtime_error("Impossibile riservare al proprietario il file " + path);
}

std::string ConsoleProgram::terminal_suffix() const {
    std::string suffix;
    // "T-07" gives "T07"; a number of NULs alone gives an empty suffix.
    for (char c : terminal_number)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) suffix += c;
    return suffix;
}

void ConsoleProgram::read_terminal_number() {
    trace.enter("QTERM");
    archives::Qterm qterm;
    read_record_1(archives::Qterm_slot, qterm, archives::L_91);
    terminal_number = qterm.terminal_number;
}

int ConsoleProgram::edit(int row, int column, int width, std::string initial, int navigation_mode) {
    console.set_cursor(row, column);
    field.width = static_cast<std::int16_t>(width);
    field.initial_text = std::move(initial);
    // Set at every call, so the mode of one field does not carry over to the next.
    field.navigation_mode = navigation_mode;
    r20000(screen, field);
    return field.exit_code;
}

int ConsoleProgram::edit_date(int row, int column, std::string initial, int foreground, int background,
                              int navigation_mode) {
    show(row, column, std::string(8, ' '), foreground, background);
    const int exit = edit(row, column, 6, std::move(initial), navigation_mode);
    std::string typed = archives::trim(edited());
    // "10125" becomes "010125" and "0" becomes "000000", which ends below as an empty result; an
    // empty field is not padded.
    if (!typed.empty() && typed.size() < 6) typed.insert(0, 6 - typed.size(), '0');
    const std::string shown = DATBAR(typed);
    const bool blank = archives::trim(shown).empty();
    show(row, column, blank ? dots(2) + "/" + dots(2) + "/" + dots(2) : shown, foreground, background);
    // What is checked and stored is what the user sees: "10125" is the
    // 01/01/25 shown, "0" the blank field; anything else goes to the check.
    field.result = archives::read_number(typed) == 0 ? std::string() : typed;
    return exit;
}

void ConsoleProgram::show(int row, int column, std::string_view text, int foreground, int background) {
    screen.screen().write(row, column, text, console::make_attr(foreground, background));
}

void ConsoleProgram::show_bar(const std::string& tags) {
    screen.function_tags = tags;
    FUNK(screen);
}

void ConsoleProgram::beep() { console.beep(); }

bool ConsoleProgram::opened_by_number(int exit, long current, long count, const std::function<void(long)>& open) {
    // Zero and -1 both leave the field as it is, but only -1 beeps: page down on the last record
    // is silent, a number past count + 1 is not.
    const long record = record_to_open(exit, edited(), current, count);
    if (record < 0) beep();
    if (record <= 0) return false;
    open(record);
    return true;
}

bool ConsoleProgram::opened_from_search(long chosen, const std::function<void(long)>& open) {
    // Redrawn before the choice is tested, so the main screen is back also when nothing was
    // chosen.
    draw_main_screen();
    if (chosen < 1) return false;
    open(chosen);
    return true;
}

bool ConsoleProgram::answered_si(int row, int column, const std::string& question, int foreground,
                                 int background) {
    for (;;) {
        show(row, column, question, foreground, background);
        const int exit = edit(row, column + static_cast<int>(question.size()), -2, "NO");
        const std::string answer = archives::trim(edited());
        // ESC is tested first and refuses even when the field holds "SI".
        if (exit == kExitEsc || answer == "NO") return false;
        if (answer == "SI") return true;
        beep();
    }
}

PromptHooks ConsoleProgram::prompt_hooks() {
    return {[this](int row, int column, int width, std::string_view initial) {
                // The prompt gives a positive width; the minus sign makes it a text field. The
                // hooks capture this, so they must not outlive the program object.
                const int exit = edit(row, column, -width, std::string(initial));
                return PromptAnswer{exit, edited()};
            },
            [this] { beep(); }};
}

void ConsoleProgram::notice(std::string_view title, std::string_view text) {
    MessageLayout layout;
    // Three columns in from the window's left edge at 40.
    layout.column = 43;
    message_box(alert_window(20, 40, 24, 90), title, text, layout);
}

void ConsoleProgram::message_box(const WindowDescriptor& window, std::string_view title, std::string_view text,
                                 const MessageLayout& layout) {
    framework::message_box(console, window, title, text, layout);
}

void ConsoleProgram::r9000() {
    trace.enter(9000);
    // Files are closed before r9010(), because a successful hand-over replaces this program and
    // nothing after it would run.
    archive.close_all();
    r9010();
}

process::TerminalHooks ConsoleProgram::terminal_hooks() { return console::lend_terminal(console); }

PrintJob ConsoleProgram::terminal_print_job(std::string options, std::string pitch) {
    PrintJob job;
    job.suffix = terminal_suffix();
    job.options = std::move(options);
    job.pitch = std::move(pitch);
    job.terminal_hooks = terminal_hooks();
    return job;
}

void ConsoleProgram::r9010() {
    trace.enter(9010);
    // An empty main_menu ends the program without a hand-over and without a message.
    if (main_menu.empty()) return;
    if (!process::find_program(main_menu)) {
        hand_over_message = process::not_found_message(main_menu);
        return;
    }
    hand_over_message = process::hand_over(main_menu, {}, terminal_hooks());
}

int run_on_terminal(const std::function<int(console::Console&)>& program) {
    std::string failure;
    // Stays 1 unless the program returns, so an error whose text is empty still gives a failing
    // status.
    int status = 1;
    try {
        // The console lives only inside the try block: it is destroyed before the error is
        // printed, so the message lands on the restored terminal.
        console::Console console(console::make_terminal_backend());
        status = program(console);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "Errore: %s\n", failure.c_str());
        return 1;
    }
    return status;
}

}  // namespace qira::framework
