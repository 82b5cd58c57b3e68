#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>
#include <thread>

#include "framework/print_job.h"
#include "print/print_tools.h"

namespace qira::framework {
namespace {

using namespace print_tests;

// The three values land inside fixed PCL escapes. The spacing brings its own "l", so "l8" becomes
// ESC&l8C: 8/48 inch a row, or 6 lines per inch, while "l4" gives 12.
std::string setup_bytes(const std::string& orientation, const std::string& spacing,
                        const std::string& pitch) {
    // The first literal is split after \x1B because E is a hexadecimal digit and would otherwise
    // be read as part of the escape.
    return "\x1B" "E\x1B&l" + orientation + "O\x1B&l26A\x1B&a0P\x1B&l0E\x1B&a0L\x1B&k12H\x1B&" + spacing +
           "C\x1B*t300R\x1B&l0L\r\n\x1B(s3T\x1B(s0S\x1B(s0P\x1B(s" + pitch + "H\r\n";
}

TEST(PrintJob, StockReportOptionsAtPitch15) {
    ScratchFolder scratch;
    scratch.stand_in("xdg-open");
    PrintJob job;
    job.options = "11.1.1";
    job.pitch = "15";
    job.skip_settings = "S";
    ASSERT_TRUE(job.STAWW().ok);
    EXPECT_EQ(job.skip_settings, "");
    EXPECT_EQ(job.destination_a, "L");
    EXPECT_EQ(job.destination_b, "F");
    EXPECT_EQ(job.line_spacing, "l4");
    EXPECT_EQ(job.lines_per_page, 138);
    EXPECT_EQ(job.orientation, "0");
    EXPECT_EQ(job.print_file_name, "LASER");
    job.out.flush();
    EXPECT_EQ(read_file("LASER"), setup_bytes("0", "l4", "15"));
    EXPECT_FALSE(fs::exists("printaid.args"));

    job.line("Giacenze al 21/12/26");
    const Outcome done = job.STAWWS();
    ASSERT_TRUE(done.ok) << done.message;
    // Ending the job adds a second setup with 6 lines per inch and pitch 10, though this job
    // itself ran at l4 and 15.
    EXPECT_EQ(read_file("LASER"), setup_bytes("0", "l4", "15") + "Giacenze al 21/12/26\r\n" +
                                      setup_bytes("0", "l8", "10"));
    EXPECT_NE(layout_text("LASER.PDF", 1).find("Giacenze al 21/12/26"), std::string::npos);
    // The file is waited for because the viewer may still be starting when STAWWS() returns.
    EXPECT_EQ(wait_for_args("xdg-open.args"), "LASER.PDF\n");
}

// The option characters count by position. In these cases a 0 in the first gives a raw file
// without the PCL setup, a 1 in the second brings in F, a 1 in the third makes V the first
// destination, and a 1 in the fifth turns the page to landscape. Pitch 0 is written as 10.
TEST(PrintJob, OptionStringRules) {
    struct Case {
        const char* options; const char* pitch; const char* pdf_always;
        const char* a; const char* b; int lines; const char* spacing; std::string file;
    };
    const Case cases[] = {
        // A raw job to the printer keeps the printer's page length; one the
        // converter makes holds what fits on A4 (48 landscape rows at 6
        // lines per inch, 69 portrait; 138 and 97 at 12).
        {"0..0..", "10", "", "L", "", 90, "l8", ""},
        {"0..0..", "15", "", "L", "", 120, "l4", "\x0F"},
        {"11.11.", "10", "", "L", "F", 48, "l8", setup_bytes("1", "l8", "10")},
        {"11.111", "15", "", "L", "F", 97, "l4", setup_bytes("1", "l4", "15")},
        {"1.1...", "10", "", "V", "W", 69, "l8", setup_bytes("0", "l8", "10")},
        {"01.0..", "15", "", "F", "", 66, "l4", ""},
        {"00.1..", "12", "", "L", "W", 66, "l8", "\x0F"},
        {"10.0..", "0", "S", "L", "F", 69, "l8", setup_bytes("0", "l8", "10")},
        {"", "10", "", "L", "W", 69, "l8", setup_bytes("0", "l8", "10")},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps an earlier LASER from passing for this one's.
        ScratchFolder scratch;
        PrintJob job;
        job.options = c.options;
        job.pitch = c.pitch;
        job.pdf_always = c.pdf_always;
        ASSERT_TRUE(job.STAWW().ok) << c.options;
        EXPECT_EQ(job.destination_a, c.a) << c.options;
        EXPECT_EQ(job.destination_b, c.b) << c.options;
        EXPECT_EQ(job.lines_per_page, c.lines) << c.options;
        EXPECT_EQ(job.line_spacing, c.spacing) << c.options;
        job.out.flush();
        EXPECT_EQ(read_file("LASER"), c.file) << c.options;
    }
}

// STAWW() passes the options to printaid through STAW.DAT and reads the same file back. Field 7
// decides: S confirms, while an N left as it was counts as a cancel.
TEST(PrintJob, PrintaidConfirmsOrCancels) {
    ScratchFolder scratch;
    // The settings program sees field 7 "N", and answers with its own
    // options: here preview on screen, confirmed.
    scratch.stand_in("printaid", "cp STAW.DAT SEEN.DAT; printf '1.1...S' > STAW.DAT");
    write_file("LASER", "stampa precedente");
    PrintJob job;
    job.options = "11.1.1";
    ASSERT_TRUE(job.STAWW().ok);
    EXPECT_EQ(read_file("SEEN.DAT"), "11.1.1N");
    EXPECT_EQ(job.destination_a, "V");
    EXPECT_EQ(job.destination_b, "");
    job.out.flush();
    EXPECT_EQ(read_file("LASER"), setup_bytes("0", "l8", "10"));

    // Cancelled: no destination, and the print file is left alone.
    scratch.stand_in("printaid", "true");
    job.out.close();
    write_file("LASER", "stampa precedente");
    PrintJob cancelled;
    cancelled.options = "11.1.1";
    // Cancelling is no failure: ok stays true, and a caller learns of it from the empty
    // destination_a.
    ASSERT_TRUE(cancelled.STAWW().ok);
    EXPECT_EQ(cancelled.destination_a, "");
    EXPECT_EQ(cancelled.destination_b, "");
    EXPECT_EQ(read_file("LASER"), "stampa precedente");
}

// SW01() asks until the answer is valid: X and SX are refused with a beep, and the blank in "S "
// counts as no second destination. An N, or an edit ended with 10, returns 10, leaves the
// destinations empty and opens no print file.
TEST(PrintJob, DestinationPrompt) {
    struct Case {
        std::vector<PromptAnswer> answers;
        int exit, beeps;
        const char* a; const char* b;
    };
    const Case cases[] = {
        {{{0, "FW"}}, 0, 0, "F", "W"},
        {{{0, "F"}}, 0, 0, "F", ""},
        {{{0, "X"}, {0, "S "}}, 0, 1, "S", ""},
        {{{0, "SX"}, {0, "LF"}}, 0, 1, "L", "F"},
        {{{1, "V"}}, 0, 0, "V", ""},
        {{{0, "N"}}, 10, 0, "", ""},
        {{{10, "S"}}, 10, 0, "", ""},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        PrintJob job;
        job.prompt_row = 24;
        job.prompt_column = 5;
        ScreenBuffer screen(25, 80);
        std::deque<PromptAnswer> answers(c.answers.begin(), c.answers.end());
        int beeps = 0;
        PromptHooks hooks;
        hooks.edit = [&](int row, int column, int width, std::string_view initial) {
            EXPECT_EQ(row, 24);
            // The label starts in column 5 and is 32 characters long, so the answer begins at 5 +
            // 32 = 37.
            EXPECT_EQ(column, 37);
            EXPECT_EQ(width, 2);
            EXPECT_EQ(initial, "F");
            PromptAnswer next = answers.front();
            answers.pop_front();
            return next;
        };
        hooks.beep = [&] { ++beeps; };
        const int exit = job.SW01(screen, hooks);
        const std::string label = c.answers.back().text;
        EXPECT_EQ(exit, c.exit) << label;
        EXPECT_EQ(beeps, c.beeps) << label;
        EXPECT_EQ(job.destination_a, c.a) << label;
        EXPECT_EQ(job.destination_b, c.b) << label;
        EXPECT_EQ(fs::exists("LASER"), c.exit == 0) << label;
        std::string shown;
        for (int col = 5; col < 37; ++col) shown.push_back(static_cast<char>(screen.get(24, col).ch));
        EXPECT_EQ(shown, "Stampo [Si/No/Vid/Las/Win/pdF]: ");
    }
}

TEST(PrintJob, JobEndPrintsCopiesOrRefuses) {
    ScratchFolder scratch;
    scratch.stand_in("lp");
    scratch.stand_in("xdg-open");
    // Windows printing becomes the PDF through lp; a suffix keeps the job's
    // files apart and copies the print file to the spool file.
    PrintJob job;
    job.options = "00.1..";
    job.suffix = "1";
    job.deferred_file = "001.STA";
    ASSERT_TRUE(job.STAWW().ok);
    EXPECT_EQ(job.print_file_name, "LASER1");
    job.line("Riga");
    ASSERT_TRUE(job.STAWWS().ok);
    EXPECT_EQ(read_file("001.STA"), read_file("LASER1"));
    EXPECT_EQ(read_file("lp.args"), "LASER1.PDF\n");

    // A print file the converter refuses: reported, and the older PDF is
    // gone rather than shown.
    PrintJob broken;
    broken.options = "11.1.1";
    ASSERT_TRUE(broken.STAWW().ok);
    // This escape stops before its value and closing letter, so the converter meets the end of the
    // file inside it. The stream is then closed and reopened for appending, so that STAWWS()
    // carries on behind it.
    broken.write("\x1B&a");
    broken.out.close();
    write_file("LASER.PDF", "vecchio");
    broken.out.open("LASER", std::ios::binary | std::ios::app);
    broken.printer_options[0] = "0";  // no reset lines after the broken escape
    broken.pitch = "10";
    const Outcome done = broken.STAWWS();
    EXPECT_FALSE(done.ok);
    EXPECT_NE(done.message.find("troncato"), std::string::npos) << done.message;
    EXPECT_FALSE(fs::exists("LASER.PDF"));
    // A viewer started by mistake would need a moment to write its arguments; without the pause
    // the next check could pass too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists("xdg-open.args"));
}

// Unless changed, a row holds 200 characters and the rest goes on to the next: 250 become 200 and
// 50. LASON() writes the font for pitch 17, and LASOFF() with printer kind X goes back to 10, with
// no orientation in its escapes.
TEST(PrintJob, LineWidthAndFontSwitches) {
    ScratchFolder scratch;
    PrintJob job;
    job.options = "0..0..";
    ASSERT_TRUE(job.STAWW().ok);
    job.line(std::string(250, 'x'));
    job.pitch = "17";
    job.LASON();
    job.printer_kind = "X";
    job.LASOFF();
    job.out.close();
    const std::string font17 = "\x1B(s3T\x1B(s0S\x1B(s0P\x1B(s17H\r\n";
    const std::string reset8 = "\x1B" "E\x1B&l26A\x1B&a0P\x1B&l0E\x1B&a0L\x1B&k12H\x1B&l8C\x1B*t300R\x1B&l0L\r\n";
    EXPECT_EQ(read_file("LASER"), std::string(200, 'x') + "\r\n" + std::string(50, 'x') + "\r\n" + font17 +
                                      reset8 + "\x1B(s3T\x1B(s0S\x1B(s0P\x1B(s10H\r\n");
}

TEST(PrintJob, AWiderLineWidthKeepsLongLinesWhole) {
    ScratchFolder scratch;
    PrintJob job;
    job.options = "0..0..";
    job.line_width = 226;
    ASSERT_TRUE(job.STAWW().ok);
    job.out.flush();
    const std::string before = read_file("LASER");
    job.line(std::string(226, 'x'));
    // 230 characters at a width of 226 leave 4 for a second row.
    job.line(std::string(230, 'y'));
    job.out.close();
    EXPECT_EQ(read_file("LASER").substr(before.size()),
              std::string(226, 'x') + "\r\n" + std::string(226, 'y') + "\r\nyyyy\r\n");
}

}  // namespace
}  // namespace qira::framework
