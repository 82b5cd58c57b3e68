// The print job of the console programs: the options, destination, page
// length and spacing, the PCL set-up at the start of the print file, and
// the job end that converts it to PDF (our own converter) and shows or
// prints it. Everything is started directly, never through a shell.
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "framework/windows.h"
#include "platform/process/process.h"

namespace qira::framework {

using process::Outcome;

// The answer of the field editor to the destination prompt.
struct PromptAnswer {
    int exit = 0;      // 0 Enter, 1 arrow up or F1, 10 ESC
    std::string text;  // the edited text
};

// What the prompt needs from the program: the field editor on a text of
// `width` characters at (row, column) starting from `initial`, and the beep.
struct PromptHooks {
    std::function<PromptAnswer(int row, int column, int width, std::string_view initial)> edit;
    std::function<void()> beep;
};

// The shared print-job variables and routines of a program.
struct PrintJob {
    std::filesystem::path folder;  // the working folder (the current one when empty)

    std::string print_file_name;   // empty: "LASER" + suffix
    std::string suffix;            // keeps a program's print files apart
    std::string options;           // six characters, one per printer option
    std::string pdf_always;        // "S": option 2 becomes "1"
    std::string skip_settings;     // "S": no printer-settings program, once
    std::string pdf_at_end;        // "S": STAWWS converts to PDF whatever the destination
    std::string destination_a, destination_b;
    std::string pitch = "10";
    std::string line_spacing = "l8";
    int lines_per_page = 60;
    std::string orientation = "0";
    std::string printer_kind;      // "X": LASON and LASOFF write the full reset
    std::string deferred_file;     // the spool file a job with a suffix is copied to
    int prompt_row = 1, prompt_column = 1;
    Attr prompt_colour = console::make_attr(7, 0);
    // A job meant for the printer only finds no printer queue: the
    // destination prompt (SW01) is asked on this screen instead, so that
    // the print can be seen as a PDF. Without a screen the job goes to lp.
    ScreenBuffer* prompt_screen = nullptr;
    PromptHooks prompt_hooks;
    // Leave and re-enter the terminal around printaid, which uses it too.
    process::TerminalHooks terminal_hooks;

    // The seven printer options as STAW.DAT holds them after STAWW.
    std::array<std::string, 7> printer_options;

    // The print file (#99) while the job runs.
    std::ofstream out;

    // The print file's width: PRINT #99 lines longer than it go on in the
    // next line. A job whose lines are wider (the summaries) sets it.
    size_t line_width = 200;

    // PRINT #99 without and with the line end (CR LF); lines longer than
    // `line_width` go on in the next line.
    void write(std::string_view text);
    void line(std::string_view text = {});

    // Starts a job: the options through STAW.DAT (and printaid when it is
    // installed), destination, spacing, page length, an empty print file
    // and the PCL set-up. Not ok when the print file cannot be written;
    // both destinations empty when the user cancelled in printaid.
    Outcome STAWW();
    // Ends a job: reset, close, copy to the spool file for a suffix, then
    // PDF and viewer for "F" (or the PDF-at-end flag) or PDF and printer
    // for "W".
    Outcome STAWWS();
    // The destination prompt; 10 when the user chose nothing (ESC, "N").
    // On any other answer the print file is empty and open; when it cannot
    // be opened the answer is 10 and `problem` says why.
    int SW01(ScreenBuffer& screen, const PromptHooks& hooks, std::string* problem = nullptr);
    // The older job end: as STAWWS without the reset lines.
    Outcome STAWS();
    void LASON();
    void LASOFF();

    std::filesystem::path file(std::string_view name) const;
    std::string effective_print_file() const;

    // Opens `path` as the job's output file #99, emptied or for appending
    // (the spool file and the PCL pass-through use it too).
    Outcome open_output(const std::filesystem::path& path, bool append = false);

private:
    Outcome open_print_file();
    void STADIR();
    Outcome finish(bool with_reset);
    size_t column_ = 0;
};

}  // namespace qira::framework
