/*
 * Decides where a job's text goes, frames it with printer commands and turns the finished file
 * into a PDF when the destination asks for one. STAWW settles the options first, STADIR derives
 * the two destination letters from them, and only then come page length and opening commands. The
 * program's text goes through write and line, and finish closes the file before it is copied or
 * converted. These steps share `out`, print_file_name, printer_options and the destinations, so
 * finish depends on what STAWW left in them.
 */
#include "framework/print_job.h"

#include <optional>
#include <system_error>

#include "archives/catalogue.h"
#include "archives/datafile.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "framework/pcl.h"
#include "platform/outside/outside.h"

namespace fs = std::filesystem;

namespace qira::framework {

namespace {

constexpr std::string_view prompt_text = "Stampo [Si/No/Vid/Las/Win/pdF]: ";

// The escape byte stays a literal of its own: in "\x1BE" the E would be read as another hex digit.
std::string esc(std::string_view sequence) { return "\x1B" + std::string(sequence); }

// The page set-up of a laser printer (A4, no margins, 300 dpi) with the
// given orientation command and line spacing.
std::string setup_line(std::string_view orientation_command, std::string_view spacing) {
    // The reset ESC E must come first, as it would undo the commands before it. `spacing` carries
    // its group letter, so "l8" becomes ESC &l8C.
    return esc("E") + std::string(orientation_command) + esc("&l26A") + esc("&a0P") + esc("&l0E") +
           esc("&a0L") + esc("&k12H") + esc("&" + std::string(spacing) + "C") + esc("*t300R") +
           esc("&l0L");
}

std::string font_line(std::string_view pitch) {
    return esc("(s3T") + esc("(s0S") + esc("(s0P") + esc("(s" + std::string(pitch) + "H");
}

// A missing option is an empty string, equal to neither "0" nor "1"; the defaults in STAWW rely on
// that.
std::string option(std::string_view options, size_t position) {
    return position < options.size() ? std::string(1, options[position]) : std::string();
}

}  // namespace

fs::path PrintJob::file(std::string_view name) const {
    return folder.empty() ? fs::path(name) : folder / name;
}

// With no name and suffix "3" this is LASER3. STAWW, SW01 and finish store it in print_file_name,
// because open_print_file uses that field without a default.
std::string PrintJob::effective_print_file() const {
    return print_file_name.empty() ? "LASER" + suffix : print_file_name;
}

void PrintJob::write(std::string_view text) {
    for (char c : text) {
        // The break comes before the character that no longer fits, so at width 200 a text of
        // exactly 200 gets no extra empty line and one of 450 becomes 200, 200 and 50. Bytes of
        // escape sequences count too.
        if (column_ == line_width) out << "\r\n", column_ = 0;
        out << c;
        ++column_;
    }
}

void PrintJob::line(std::string_view text) {
    write(text);
    out << "\r\n";
    column_ = 0;
}

Outcome PrintJob::open_output(const fs::path& path, bool append) {
    out.close();
    // Closing a stream that has no open file sets its fail bit; clearing it makes the test below
    // speak of this file only.
    out.clear();
    out.open(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    column_ = 0;
    if (!out) return {false, "Impossibile aprire il file di stampa " + path.string()};
    return {true, {}};
}

Outcome PrintJob::open_print_file() {
    const fs::path path = file(print_file_name);
    std::error_code ec;
    // A failed removal is ignored, since opening the file decides whether the job can go on.
    fs::remove(path, ec);
    return open_output(path);
}

// Options "1", "0", "0", "1" give L with W; a "1" in the second gives L with F instead, or F alone
// when the first is not "1". The second option also keeps W out.
void PrintJob::STADIR() {
    const auto& o = printer_options;
    destination_a = "L";
    destination_b.clear();
    if (o[2] == "1") destination_a = "V";
    if (o[1] == "1") {
        if (o[0] != "1") destination_a = "F";
        else destination_b = "F";
    }
    if (o[3] == "1" && o[1] != "1") destination_b = "W";
}

Outcome PrintJob::STAWW() {
    print_file_name = effective_print_file();
    // STAW.DAT hands the options to the printer-settings program and back.
    archives::Staw staw;
    archives::Record record(archives::Staw_length);
    try {
        const fs::path settings_file = file(archives::file_name(98, {}));
        archives::DataFile settings(settings_file, archives::Staw_length);
        // Blanks are written first, so a job that skips the settings does not leave an earlier
        // job's options in the record.
        for (std::string& field : staw.print_option) field = " ";
        archives::W_98(staw, record);
        settings.put(1, record);

        for (size_t i = 0; i < 6; ++i) staw.print_option[i] = option(options, i);
        auto& o = staw.print_option;
        // The first and fourth options are on unless they are "0", so an empty `options` gives
        // destination L with W. The sixth is the fallback when neither page layout is chosen.
        if (o[0] != "0") o[0] = "1";
        if (pdf_always == "S") o[1] = "1";
        if (o[3] != "0") o[3] = "1";
        if (o[4] != "1" && o[5] != "1") o[5] = "1";

        const bool skip = skip_settings == "S";
        // Cleared at once, so the skip holds for this job only.
        skip_settings.clear();
        // printaid is not part of every installation: without it the
        // options stand as the program set them.
        const auto printaid = skip ? std::nullopt : process::find_program("printaid");
        // "N" is the cancel mark: if it is still there after printaid has run, the job ends
        // without opening a print file.
        o[6] = printaid ? "N" : " ";
        if (!skip) {
            archives::W_98(staw, record);
            settings.put(1, record);
        }
        if (printaid) {
            // Closed while printaid works on the file, then reopened to read what it stored.
            settings.close();
            process::RunOptions run_options;
            run_options.hooks = terminal_hooks;
            const process::RunResult run = process::run_and_wait(printaid->string(), {}, run_options);
            if (!run.started) return {false, run.message};
            settings.open(settings_file, archives::Staw_length);
            archives::L_98(settings.get(1), staw);
            if (staw.print_option[6] == "N") {
                destination_a.clear();
                destination_b.clear();
                printer_options = staw.print_option;
                return {true, {}};
            }
        }
    } catch (const archives::DataFileError& e) {
        return {false, e.what()};
    }
    printer_options = staw.print_option;
    const auto& o = printer_options;
    STADIR();
    if (destination_b == "W" && destination_a != "F" && prompt_screen && !outside::printer_available()) {
        std::string problem;
        if (SW01(*prompt_screen, prompt_hooks, &problem) == 10) {
            destination_a.clear();
            destination_b.clear();
            // Giving up leaves `problem` empty and is a good outcome with no destination; a print
            // file that would not open is a failure with its message.
            return {problem.empty(), problem};
        }
    }

    const double pitch_value = archives::read_number(pitch);
    line_spacing = pitch_value > 13 ? "l4" : "l8";
    lines_per_page = 60;
    if (destination_a == "L" || destination_a == "F") {
        // When both layouts are "1" the next line wins. These counts stand only where the first
        // option is not "1" and no conversion follows; otherwise they are replaced below.
        if (o[5] == "1") lines_per_page = line_spacing == "l8" ? 90 : 120;
        if (o[4] == "1") lines_per_page = line_spacing == "l8" ? 60 : 80;
    }
    // Where our converter makes the pages (a PCL job, or one that ends as a
    // PDF or on the printer through it), a page holds what fits on A4: the
    // set-up's spacing and orientation with no top margin, or else the
    // converter's own 6 lines per inch under half an inch.
    const bool converted = destination_a == "F" || destination_a == "W" || destination_b == "F" ||
                           destination_b == "W" || pdf_at_end == "S";
    if (o[0] == "1") {
        // Spacing is in 48ths of an inch: l8 gives 8 * 72 / 48 = 12 points, l4 gives 6.
        const double vmi = (line_spacing == "l8" ? 8 : 4) * 72.0 / 48;
        lines_per_page = rows_per_page(o[4] == "1", vmi, 0);
    } else if (converted) {
        lines_per_page = rows_per_page(false, 12, 36);
    }

    if (Outcome opened = open_print_file(); !opened.ok) return opened;
    if (o[0] == "1") {
        // Must precede font_line, which puts the pitch into its command as text.
        if (pitch_value == 0) pitch = "10";
        if (o[5] == "1") orientation = "0";
        if (o[4] == "1") orientation = "1";
        line(setup_line(esc("&l" + orientation + "O"), line_spacing));
        line(font_line(pitch));
    } else if (destination_a != "F" && pitch_value > 10) {
        write("\x0F");  // condensed print on a dot-matrix printer
    }
    // Flushing makes a write error show here, before the program starts its pages.
    out.flush();
    if (!out) return {false, "Errore di scrittura del file di stampa " + print_file_name};
    return {true, {}};
}

Outcome PrintJob::finish(bool with_reset) {
    print_file_name = effective_print_file();
    if (with_reset && out.is_open()) {
        if (printer_options[0] == "1") {
            line(setup_line(esc("&l0O"), "l8"));
            line(font_line("10"));
        } else if (destination_a != "F" && archives::read_number(pitch) > 10) {
            // Needs the same pitch as at the start: if it changed to 10 or less during the job,
            // the condensed print would not be ended.
            write("\x12");  // end of condensed print
        }
    }
    // Closing writes out what is still buffered, so the copy and the conversion below see the
    // whole file and a late write error is caught.
    if (out.is_open()) {
        out.close();
        if (!out) return {false, "Errore di scrittura del file di stampa " + print_file_name};
    }
    const fs::path print_file = file(print_file_name);
    std::error_code ec;
    if (archives::read_number(suffix) > 0 && !deferred_file.empty()) {
        fs::copy_file(print_file, file(deferred_file), fs::copy_options::overwrite_existing, ec);
        if (ec) return {false, "Impossibile copiare " + print_file_name + " in " + deferred_file};
    }
    // PDF wins over the printer when both apply: with pdf_at_end "S", a job for L with W is opened
    // as a document and not printed.
    const bool pdf = destination_a == "F" || destination_b == "F" || pdf_at_end == "S";
    const bool printer = destination_a == "W" || destination_b == "W";
    if (!pdf && !printer) return {true, {}};
    // The name comes from the suffix alone, whatever print_file_name is: suffix "3" gives
    // LASER3.PDF.
    const fs::path pdf_file = file("LASER" + suffix + ".PDF");
    // The job's older PDF goes first: should this conversion fail, it must
    // not be shown or printed in place of this job's.
    if (fs::is_regular_file(pdf_file, ec)) fs::remove(pdf_file, ec);
    const PclConversion converted = pcl_file_to_pdf(print_file, pdf_file);
    if (!converted.ok) return {false, converted.message};
    return pdf ? outside::open_document(pdf_file.string()) : outside::print_file(pdf_file.string());
}

Outcome PrintJob::STAWWS() { return finish(true); }

Outcome PrintJob::STAWS() { return finish(false); }

int PrintJob::SW01(ScreenBuffer& screen, const PromptHooks& hooks, std::string* problem) {
    const int field_column = prompt_column + static_cast<int>(prompt_text.size());
    for (;;) {
        screen.write(prompt_row, prompt_column, prompt_text, prompt_colour);
        PromptAnswer answer = hooks.edit(prompt_row, field_column, 2, "F");
        if (answer.exit == 10) return 10;
        if (answer.exit == 1) screen.write(prompt_row, field_column, answer.text, prompt_colour);
        std::string text = answer.text;
        // Padding gives even an empty answer two characters: "F" is read as F with no second
        // letter, "LW" as L with W, and an empty one is refused with a beep.
        text.resize(2, ' ');
        const char a = text.front(), b = text.back();
        // Checked before the first letter, so "NX" beeps and asks again while "N" gives up.
        if (b != ' ' && b != 'W' && b != 'F') {
            hooks.beep();
            continue;
        }
        if (a == 'N') return 10;
        if (std::string_view("SVLWF").find(a) == std::string_view::npos) {
            hooks.beep();
            continue;
        }
        destination_a = std::string(1, a);
        destination_b = b == ' ' ? std::string() : std::string(1, b);
        break;
    }
    print_file_name = effective_print_file();
    // Leaves the file empty, without set-up lines; STAWW opens it again afterwards and then writes
    // them.
    if (Outcome opened = open_print_file(); !opened.ok) {
        if (problem) *problem = opened.message;
        return 10;
    }
    return 0;
}

void PrintJob::LASON() {
    // The full set-up begins with a reset, so the font line has to follow it. No orientation is
    // passed, which leaves the one the reset gives.
    if (printer_kind == "X") line(setup_line("", "l4"));
    line(font_line(pitch));
}

void PrintJob::LASOFF() {
    if (printer_kind == "X") line(setup_line("", "l8"));
    // Goes back to pitch 10 whatever the job's own pitch is.
    line(font_line("10"));
}

}  // namespace qira::framework
