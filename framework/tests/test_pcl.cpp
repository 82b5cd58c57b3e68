#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/pcl.h"
#include "print/print_tools.h"
#include "testsupport/usage.h"

namespace qira::framework {
namespace {

using namespace print_tests;

const Word* find_word(const std::vector<Word>& list, const std::string& text) {
    for (const Word& w : list)
        if (w.text == text) return &w;
    return nullptr;
}

TEST(PclToPdf, TextLandsOnTheRowAndColumnGrid) {
    ScratchFolder scratch;
    // Positioning with and without the blank some layouts write before the
    // number, relative moves, CR LF from a position, and the left margin.
    const std::string pcl = laser_setup() + at(0, 0, "Intestazione") +
                            "\x1B&a 5R\x1B&a 12CCliente" + at(20, 40, "Totale") +
                            "\x1B&a+3C" "Euro" + "\r\nSotto" + "\x1B&a6L\r\nRientro" +
                            at(69, 75, "Fine");
    const PclConversion done = pcl_to_pdf(pcl, "out.pdf");
    ASSERT_TRUE(done.ok) << done.message;
    EXPECT_TRUE(done.warnings.empty());
    EXPECT_EQ(done.pages, 1);

    struct Expected { const char* text; int row, column; };
    const Expected cases[] = {{"Intestazione", 0, 0}, {"Cliente", 5, 12}, {"Totale", 20, 40},
                              {"Euro", 20, 49},       {"Sotto", 21, 0},   {"Rientro", 22, 6},
                              {"Fine", 69, 75}};
    const std::vector<Word> list = words("out.pdf", 1);
    for (const Expected& e : cases) {
        const Word* w = find_word(list, e.text);
        ASSERT_NE(w, nullptr) << e.text;
        EXPECT_EQ(row_of(*w), e.row) << e.text;
        EXPECT_EQ(column_of(*w), e.column) << e.text;
    }
}

TEST(PclToPdf, PitchAndSpacingSetTheGrid) {
    ScratchFolder scratch;
    // 15 characters and 12 lines per inch: cells of 4.8 by 6 points.
    const std::string pcl = "\x1B" "E\x1B&l0E\x1B&l4C\x1B(s0p15h0s3b3T" + at(30, 100, "Stretto");
    ASSERT_TRUE(pcl_to_pdf(pcl, "out.pdf").ok);
    const std::vector<Word> list = words("out.pdf", 1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(row_of(list[0], 6), 30);
    EXPECT_EQ(column_of(list[0], 4.8), 100);
}

TEST(PclToPdf, LandscapeTurnsThePage) {
    ScratchFolder scratch;
    ASSERT_TRUE(pcl_to_pdf("\x1B" "E\x1B&l1O\x1B&l26AX", "out.pdf").ok);
    EXPECT_NE(layout_text("out.pdf", 1).find('X'), std::string::npos);
    QPDF q;
    q.processFile("out.pdf");
    QPDFObjectHandle box = QPDFPageDocumentHelper(q).getAllPages().at(0).getMediaBox();
    EXPECT_GT(box.getArrayItem(2).getNumericValue(), box.getArrayItem(3).getNumericValue());
}

TEST(PclToPdf, FormFeedsAndResetsMakePages) {
    ScratchFolder scratch;
    // A form feed ends a page; a reset ends a page that holds something;
    // the closing reset and a trailing form feed add no empty page.
    const std::string pcl = laser_setup() + "Uno\f" + "Due" + laser_setup() + "Tre\f" + laser_setup();
    const PclConversion done = pcl_to_pdf(pcl, "out.pdf");
    ASSERT_TRUE(done.ok) << done.message;
    EXPECT_EQ(done.pages, 3);
    EXPECT_EQ(page_count("out.pdf"), 3);
    EXPECT_NE(layout_text("out.pdf", 2).find("Due"), std::string::npos);
    EXPECT_NE(layout_text("out.pdf", 3).find("Tre"), std::string::npos);
}

TEST(PclToPdf, BoldUnderlineAndCodePage) {
    ScratchFolder scratch;
    // "Caffè" and "città" in code page 437, a bold word, three underlined
    // blanks at row 10 from column 12, and a box line at row 12 column 10.
    const std::string pcl = laser_setup() + at(2, 0, "Caff\x8A citt\x85 \x1B(s3BGrassetto\x1B(s0B") +
                            at(10, 10, "ab\x1B&dD   \x1B&d@cd") + at(12, 10, "\xDA\xC4\xC4\xBF");
    ASSERT_TRUE(pcl_to_pdf(pcl, "out.pdf").ok);
    const std::string text = layout_text("out.pdf", 1);
    EXPECT_NE(text.find("Caffè città"), std::string::npos) << text;
    EXPECT_NE(text.find("Grassetto"), std::string::npos);
    // No stand-in characters for the box: it is drawn, not written.
    EXPECT_EQ(text.find('?'), std::string::npos);

    EXPECT_NE(read_file("out.pdf").find("/BaseFont /Courier-Bold"), std::string::npos);
    // Underline just below the baseline (row 10: baseline at 129 points)
    // under the blanks only, not under the letters either side of them.
    auto x = [](double column) { return static_cast<int>(left_offset + column * 7.2); };
    EXPECT_LT(gray_at("out.pdf", 1, x(13.5), 130), 128);
    EXPECT_GT(gray_at("out.pdf", 1, x(11.5), 130), 200);
    EXPECT_GT(gray_at("out.pdf", 1, x(15.5), 130), 200);
    // The horizontal box line runs through the middle of its cells.
    EXPECT_LT(gray_at("out.pdf", 1, x(11.5), 12 * 12 + 6), 128);
}

TEST(PclToPdf, UnknownEscapesAreSkippedNotPrinted) {
    ScratchFolder scratch;
    // Symbol sets and font ids are known, also with blanks before the
    // terminator as form overlays select theirs; a raster row's data is
    // skipped with it; the others are reported as skipped.
    const std::string pcl = laser_setup() + "\x1B(10U\x1B(3@\x1B)0N\x1B(612  XA" + "\x1B*b3WZZZ" +
                            "\x1B&x12YB" + "\x1B%-12345XC" + "\x1B|D";
    const PclConversion done = pcl_to_pdf(pcl, "out.pdf");
    ASSERT_TRUE(done.ok) << done.message;
    EXPECT_EQ(done.warnings.size(), 3u);
    const std::string text = layout_text("out.pdf", 1);
    EXPECT_NE(text.find("ABCD"), std::string::npos) << text;
    EXPECT_EQ(text.find('X'), std::string::npos) << text;
}

TEST(PclToPdf, DamagedInputLeavesTheOutputAsItWas) {
    ScratchFolder scratch;
    struct Case { std::string pcl; const char* message; };
    const Case cases[] = {
        {laser_setup() + "Testo\x1B&a1", "troncato"},
        {laser_setup() + "Testo\x1B", "troncato"},
        {laser_setup() + "\x1B*b100Wcorto", "troncato"},
        {laser_setup() + "\x1B*b99999999999999999999999Wcorto", "troncato"},
        {laser_setup() + std::string("Te\0sto", 6), "NUL"},
    };
    for (const Case& c : cases) {
        write_file("out.pdf", "altro");
        const PclConversion done = pcl_to_pdf(c.pcl, "out.pdf");
        EXPECT_FALSE(done.ok);
        EXPECT_NE(done.message.find(c.message), std::string::npos) << done.message;
        EXPECT_EQ(read_file("out.pdf"), "altro");
    }
    const PclConversion missing = pcl_file_to_pdf("NONCE", "out.pdf");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.message, "File di stampa non trovato: NONCE");
    EXPECT_EQ(read_file("out.pdf"), "altro");
}

TEST(PclToPdf, OutputThatIsAFolderOrTheInputIsRefused) {
    ScratchFolder scratch;
    fs::create_directory("cartella");
    const PclConversion folder = pcl_to_pdf(laser_setup() + "Testo", "cartella");
    EXPECT_FALSE(folder.ok);
    EXPECT_NE(folder.message.find("cartella"), std::string::npos) << folder.message;
    EXPECT_TRUE(fs::is_directory("cartella"));

    for (const char* damaged : {"", "\x1B&a"}) {
        const std::string print = laser_setup() + "Testo" + damaged;
        write_file("LASER", print);
        const PclConversion same = pcl_file_to_pdf("LASER", "./LASER");
        EXPECT_FALSE(same.ok);
        EXPECT_FALSE(same.message.empty());
        EXPECT_EQ(read_file("LASER"), print);
    }
    for (const fs::directory_entry& e : fs::directory_iterator("."))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << "temporary left: " << e.path();
}

TEST(PclToPdf, ValuesThePdfCannotDrawAreSkippedWithAWarning) {
    ScratchFolder scratch;
    // A font size past 600 points, a character spacing past 300, numbers
    // beyond any whole number: each escape is skipped, the rest printed.
    const std::string pcl = laser_setup() + "\x1B(s0.1H" + "\x1B&k1000H" + "\x1B&l" + std::string(400, '9') + "O" +
                            "\x1B(s99999999999999999999S" + "\x1B&l" + std::string(40, '9') + "A" + "Stampato";
    const PclConversion done = pcl_to_pdf(pcl, "out.pdf");
    ASSERT_TRUE(done.ok) << done.message;
    ASSERT_EQ(done.warnings.size(), 5u);
    for (const std::string& w : done.warnings) EXPECT_NE(w.find("fuori misura"), std::string::npos) << w;
    EXPECT_NE(layout_text("out.pdf", 1).find("Stampato"), std::string::npos);
    const std::vector<Word> list = words("out.pdf", 1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(column_of(list[0]), 0);  // still 10 characters an inch
}

TEST(PclToPdf, PrintTooLongForOnePdfIsRefused) {
    ScratchFolder scratch;
    write_file("out.pdf", "altro");
    const PclConversion done = pcl_to_pdf(laser_setup() + std::string(32768, '\f'), "out.pdf");
    EXPECT_FALSE(done.ok);
    EXPECT_NE(done.message.find("32768 pagine"), std::string::npos) << done.message;
    EXPECT_EQ(read_file("out.pdf"), "altro");
}

// A scratch file is written over in place, shorter or longer, or made
// anew; a link standing at its name is replaced, never written through
// into the file it points to.
TEST(ReplaceFile, ScratchWritesOverOnlyAFileOfItsOwn) {
    ScratchFolder scratch;
    ASSERT_TRUE(replace_file("LASER", "prima pagina, piu' lunga", Replace::scratch));
    EXPECT_EQ(read_file("LASER"), "prima pagina, piu' lunga");
    ASSERT_TRUE(replace_file("LASER", "seconda", Replace::scratch));
    EXPECT_EQ(read_file("LASER"), "seconda");

    write_file("ALTRO", "da non toccare");
    fs::create_hard_link("ALTRO", "LAS1.PDF");
    fs::create_symlink("ALTRO", "LAS2.PDF");
    for (const char* name : {"LAS1.PDF", "LAS2.PDF"}) {
        ASSERT_TRUE(replace_file(name, "pagina", Replace::scratch)) << name;
        EXPECT_EQ(read_file(name), "pagina");
        EXPECT_FALSE(fs::is_symlink(name));
    }
    EXPECT_EQ(read_file("ALTRO"), "da non toccare");
    EXPECT_EQ(fs::hard_link_count("ALTRO"), 1u);
    for (const fs::directory_entry& e : fs::directory_iterator("."))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << "temporary left: " << e.path();
}

TEST(Pcl2PdfCommand, ConvertsAndRefuses) {
    ScratchFolder scratch;
    const std::string command = std::string(QIRA_BIN_DIR) + "/pcl2pdf";
    write_file("BUONO", laser_setup() + "Pagina");
    write_file("ROTTO", laser_setup() + "\x1B&a");
    run_tool(command, {"BUONO", "buono.pdf"});
    EXPECT_EQ(page_count("buono.pdf"), 1);

    process::RunOptions quiet;
    quiet.quiet = true;
    const process::RunResult bad = process::run_and_wait(command, {"ROTTO", "rotto.pdf"}, quiet);
    EXPECT_EQ(bad.exit_status, 1);
    EXPECT_NE(bad.error_output.find("File di stampa troncato"), std::string::npos) << bad.error_output;
    EXPECT_FALSE(fs::exists("rotto.pdf"));
}

TEST(Pcl2PdfCommand, AnswersHelpAndWrongArguments) {
    testsupport::expect_usage_answers(std::string(QIRA_BIN_DIR) + "/pcl2pdf", {"SOLO_PCL"});
}

}  // namespace
}  // namespace qira::framework
