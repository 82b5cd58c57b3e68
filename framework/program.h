// The skeleton every console program derives from: the start-up order as
// steps a program overrides where it has its own, the entry loop over
// numbered steps, the exit routine, the error-window trap for the programs
// that install it, and what every program needs to talk to its user (edit a
// field, show a text, the function-key bar, beep, a notice, a message box).
//
// A program is a class holding its whole state; its numbered routines are
// members, and the entry loop runs the step each one returns:
//
//     class Hello : public framework::ConsoleProgram {
//     public:
//         using ConsoleProgram::ConsoleProgram;
//     protected:
//         int run_step(int) override {
//             notice("BENVENUTO", "Un tasto per continuare");
//             show(12, 2, "Nome:", 15, 1);
//             if (edit(12, 8, -20, "") == framework::kExitEsc) return framework::kExitStep;
//             name_ = archives::trim(edited());
//             return framework::kExitStep;
//         }
//     private:
//         std::string name_;
//     };
//
//     int main(int argc, char** argv) {
//         std::vector<std::string> args(argv + 1, argv + argc);
//         return framework::run_on_terminal([&](console::Console& console) {
//             return Hello(console, args).run();
//         });
//     }
//
// Its folder is programs/<name>/ (see programs/README.md); the scripted
// console of testsupport/ drives it in tests, TmuxSession on a real terminal.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "framework/error_window.h"
#include "framework/field_editor.h"
#include "framework/print_job.h"
#include "framework/screen_state.h"
#include "framework/tables.h"
#include "framework/terminal_config.h"
#include "framework/windows.h"
#include "platform/console/console.h"
#include "platform/process/process.h"

namespace qira::framework {

// The step that ends the entry loop and runs the exit routine.
constexpr int kExitStep = 9000;

// Thrown from anywhere inside a step to go on at another step (ESC that
// restarts entry, a jump to the exit): the entry loop catches it.
struct Jump {
    int step;
};

class ConsoleProgram {
public:
    ConsoleProgram(console::Console& console, std::vector<std::string> args);
    virtual ~ConsoleProgram() = default;
    ConsoleProgram(const ConsoleProgram&) = delete;
    ConsoleProgram& operator=(const ConsoleProgram&) = delete;

    // Start-up in order, the entry loop from first_step() until a step
    // returns kExitStep (or jumps there), then the exit routine. Returns the
    // process exit status. In a program that traps errors a failing step
    // shows the error window and runs again once a missing folder is
    // created, or leaves through the exit routine; in the others the error
    // goes out of run(). A closed console ends the program without the
    // exit routine's hand-over.
    int run();
    // Why the main menu did not take over at the exit, when it did not: said
    // on the error output once the terminal is given back (program_main.h).
    virtual const std::string& exit_message() const { return hand_over_message; }

protected:
    // Start-up steps, in the order run() calls them.
    virtual void r60000();                // terminal configuration and colours
    virtual void read_work_date();        // DATA.DAT: work date, release, year code
    virtual void read_company();          // DIKTA: the company record
    virtual void read_company_count();    // INDIT.DAT
    virtual void read_settings();         // PARAM: the settings record, archive code
    virtual void fill_tables();           // r21470 for the work date
    virtual void read_terminal_number();  // C:\QIRA\QTERM.DAT
    // A save of this terminal that a crash cut short is taken back before
    // anything is read from the files it wrote, and the user is told.
    void take_back_interrupted_save();
    virtual void read_menu_request() {}   // the programs that take a request through QMENU.DAT
    // The console title and, where a program has one, its window size; the
    // screen-rows setting of the legend and boxes follows the console after it.
    virtual void set_title() {}
    virtual void draw_main_screen() {}
    virtual void open_data_files() {}

    // The entry loop: runs step `step` and returns the next one.
    virtual int first_step() const { return 0; }
    virtual int run_step(int step) = 0;

    // 9000: the exit routine. Closes the data files and hands over to the
    // main menu (r9010). Programs that do more at exit override it and call
    // this one last.
    virtual void r9000();
    // 9010: the main menu replaces this program when it is installed;
    // otherwise the program just ends, with hand_over_message saying so.
    virtual void r9010();

    // Leaving the terminal to a program started in it (an editor, the
    // search tool, the next program) and taking it back after.
    process::TerminalHooks terminal_hooks();
    // A print job of this terminal with the printer options and pitch
    // given: its print files carry the terminal's suffix, and printaid has
    // the terminal while it runs.
    PrintJob terminal_print_job(std::string options, std::string pitch = "10");

    // Programs that trap run-time errors with the error window say so.
    virtual bool traps_errors() const { return false; }

    // Talking to the user.
    // Edits the field at (row, column): `width` above 0 numeric, below 0 text
    // of minus that many characters (FieldEditor::width), prefilled with
    // `initial`. Returns the exit code (kExitEnter, kExitUp, kExitEsc, ...);
    // the value is edited(). Key mask, upper case and click zones are what
    // the program set on `field` before.
    int edit(int row, int column, int width, std::string initial, int navigation_mode = 0);
    const std::string& edited() const { return field.result; }
    // A date typed as DDMMYY over its DD/MM/YY at (row, column): the eight
    // cells are cleared before the six digits are edited, so nothing of the
    // old date shows beside them, and after the edit they show, in the
    // colours given, what was typed (a short date filled with zeros in
    // front) as DD/MM/YY, or "··/··/··" when it is blank. The exit code is
    // edit()'s; edited() is the date as shown: six characters, or empty for
    // a blank or zero date. Whether the field takes it is the caller's
    // check (r21000, or r21010 where a year window applies). The keys that
    // end it are edit()'s of `navigation_mode`.
    int edit_date(int row, int column, std::string initial, int foreground, int background,
                  int navigation_mode = 0);
    // `text` (code page 437) at (row, column) in the colours given.
    void show(int row, int column, std::string_view text, int foreground, int background);
    // The function-key bar of the tags `tags` (FUNK). A program whose own
    // text shares the bar's rows draws it again after the bar.
    virtual void show_bar(const std::string& tags);
    void beep();
    // `question` at (row, column) in the colours given, its answer beside
    // it with "NO" proposed: true on "SI", false on "NO" or ESC; any other
    // answer beeps and the question is asked again.
    bool answered_si(int row, int column, const std::string& question, int foreground, int background);
    // In a program that keeps one record per number with `count` beside
    // it: the record the number field's `exit` leads to from `current`
    // (record_to_open), opened by `open`; a number it refuses beeps. False
    // when no record is opened and the number field stays.
    bool opened_by_number(int exit, long current, long count, const std::function<void(long)>& open);
    // The record a search chose (below 1: none) opened by `open` over the
    // main screen drawn again; false when none was chosen.
    bool opened_from_search(long chosen, const std::function<void(long)>& open);
    // The field editor and the beep for the print destination prompt.
    PromptHooks prompt_hooks();
    // The alert in the lower middle of the screen (rows 20 to 24, columns 40
    // to 90, grown for a longer text as message_box does), every line of
    // `text` wrapped inside the frame, until a key is pressed.
    void notice(std::string_view title, std::string_view text);
    // Any other framed message: `window` (a preset of windows.h), the text
    // placed as `layout` says, a beep, a key, the screen given back.
    void message_box(const WindowDescriptor& window, std::string_view title, std::string_view text,
                     const MessageLayout& layout = {});
    // A record counter typed over at (row, column), prefilled with `shown`:
    // a count below `last_record` (the records its file holds) would hide
    // them and hand their numbers out again, so it is refused with a
    // notice; a change is confirmed with "S" and written under the lock of
    // record k of `slot` (closed after). Whether the counter was written.
    bool retype_counter(int row, int column, long shown, long last_record, int slot, long k,
                        std::string_view field_name);

    console::Console& console;
    std::vector<std::string> args;

    ScreenState screen;
    FieldEditor field;
    TerminalConfig terminal;
    ColourScheme colours;
    archives::Archive archive;
    RoutineTrace trace;

    archives::Data work;  // work_date DDMMYY and release_text
    std::string year_code;
    archives::Dikta company;
    archives::Indit company_count;
    archives::Param settings;
    ConstantTables tables;
    std::string terminal_number;
    // The terminal's number as it can stand in a file name (the letters and
    // digits; a QTERM.DAT never written holds NULs): the suffix of the work
    // files that terminals sharing a folder keep apart.
    std::string terminal_suffix() const;

    // A save that writes more than one record runs as `save` under the
    // terminal's undo journal (save_journal.cpp), so that it is whole or
    // absent: cut short by an error, what it wrote is taken back at once and
    // the error goes on; cut short by a crash, at the next start of a program
    // on this terminal. A save run inside another is kept by the outer one;
    // a Jump out of it keeps what it wrote.
    void save_whole(const std::function<void()>& save);
    // The journal file of this terminal's saves, in the working folder.
    std::string terminal_journal() const;

    // A file of secrets (passwords, the mail account) never written yet is
    // made readable by its owner only; std::runtime_error when it cannot be.
    void make_private(int slot);

    // Record 1 of a slot (a counter, a settings record), unpacked by its
    // reader; the slot is closed after, also when the read fails.
    template <typename Fields, typename Reader>
    void read_record_1(int slot, Fields& fields, Reader reader) {
        archive.O(slot);
        try {
            archive.get(slot, 1);
            reader(archive.buffer(slot), fields, archives::LayoutContext{});
        } catch (...) {
            archive.close(slot);
            throw;
        }
        archive.close(slot);
    }

    // The counterpart: `fields` packed by `writer` into slot's buffer and
    // written as record 1; the slot is closed after, also when the write
    // fails.
    template <typename Fields, typename Writer>
    void write_record_1(int slot, const Fields& fields, Writer writer) {
        archive.O(slot);
        try {
            writer(fields, archive.buffer(slot));
            archive.put(slot, 1);
        } catch (...) {
            archive.close(slot);
            throw;
        }
        archive.close(slot);
    }

    std::string main_menu = "mainhub";
    std::string hand_over_message;  // why the hand-over to the main menu failed

private:
    bool saving_ = false;  // inside save_whole
    enum class Outcome { done, leave };
    // Runs `action`; in a trapping program an error shows the window, and
    // the action runs again once the folder it missed exists.
    Outcome guarded(const std::function<void()>& action);
};

// The console on the program's terminal for main(): runs `program` on it and
// returns its status; an error that ends the program is written, in
// Italian, on the error output once the terminal is given back.
int run_on_terminal(const std::function<int(console::Console&)>& program);

}  // namespace qira::framework
