/*
 * Runs whole invoice passes in a temporary folder and checks what they leave behind: the PCL of
 * the last page, the merged PDF, its copy, and the files handed to the viewer or the sender. Pass
 * prepares the invoice, the settings and a background form; a test changes them, calls compute if
 * it touched the lines, and then run(). Places and exact text are looked up in the PCL, while
 * earlier pages and the form beneath are seen through the PDF's text. Those last checks need
 * poppler-utils and are left out where it is missing. A few tests call the helpers for names,
 * masks, summary rows and packages directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>

#include "documents/output/invoice_body.h"
#include "documents/output/masks.h"
#include "documents/output/tests/layout_fixture.h"
#include "framework/pcl.h"

namespace qira::documents::output {
namespace {

using namespace testing;

// A working folder with the background forms, the pipeline of terminal 07
// and a pass of answer X over invoice 12.
struct Pass {
    // Declared first, so it is destroyed last, after the members that work with its path.
    testsupport::TempFolder folder{"qira-invoice"};
    framework::PdfPipeline pipeline;
    LoadedDocument doc = invoice_12();
    PrintSettings print;
    Records records;
    // Built from pipeline, so the order of these members matters. The constructor still changes
    // the folder and suffix afterwards.
    OutputTarget target{pipeline, {}, {}, {}, {}};
    std::vector<fs::path> opened;

    Pass() {
        pipeline.folder = folder.path();
        pipeline.name_suffix = "07";
        background("FATTURA.PDF", "MODULO FATTURA");
        print.company = company();
        print.title = " FATTURA             ";
        print.answer = "X";
        print.bank.name = "BANCA DI PROVA";
        print.addressee.name = doc.party.party_name;
        print.addressee.postal_whole_town = "70100 BARI (BA)";
        print.addressee.vat_number = doc.party.party_vat_no;
        print.addressee.tax_code = doc.party.party_tax_code;
        // Records the file and reports success, so no viewer starts. It points to this Pass, which
        // must not be copied or moved.
        target.open = [this](const fs::path& pdf) {
            opened.push_back(pdf);
            return Outcome{true, {}};
        };
    }
    // Makes a form with a single text near the foot of the page. Tests give each form its own text
    // and so can tell from the PDF which one lies under a page.
    void background(const std::string& name, const std::string& text) {
        const std::string pcl = "\x1B" "E\x1B&a60R\x1B&a5C" + text + "\r\n";
        EXPECT_TRUE(framework::pcl_to_pdf(pcl, folder / name).ok);
    }
    LayoutResult run() {
        // The lookups read the maps of this Pass at the moment they are called, so a test may fill
        // records at any time before run().
        target.lookups = records.lookups();
        return print_invoice(doc, print, target);
    }
    // The PCL of the last page printed.
    std::string last_page() const { return testsupport::read_file(folder / "LASER07"); }
    fs::path laser() const { return folder / "LASER07.PDF"; }
};

TEST(InvoiceLayout, OnePageOverTheBackgroundForm) {
    Pass p;
    const LayoutResult result = p.run();
    ASSERT_TRUE(result.outcome.ok) << result.outcome.message;
    EXPECT_EQ(result.pages, 1);
    EXPECT_EQ(result.pdf, p.laser());
    EXPECT_TRUE(p.opened.empty());
    const std::string pcl = p.last_page();
    // The lines' columns, the summary rows and the total where the form has
    // their places.
    EXPECT_NE(pcl.find(item(24, 0, p.doc.lines[0].fattur.line_description)), std::string::npos);
    // PCL counts rows and columns in the line spacing and pitch in force, so two items with row 60
    // here need not be at the same height on paper.
    for (const std::string& expected :
         {item(24, 51, "KG"), item(24, 54, "     1.00"), item(24, 66, "   100.00"), item(24, 80, "    100.00"),
          item(24, 92, "22 "), item(25, 80, "     50.00"), item(60, 60, "        50.00 10          5.00"),
          item(61, 60, "       100.00 22         22.00"), item(60, 57, "       150.00"), item(62, 57, "        27.00"),
          item(66, 57, "       177.00"), item(20, 0, "   12"), item(20, 13, "02/03/2025"), item(20, 74, " 1"),
          item(9, 49, "ROSSI MARIO"), item(16, 49, "01234567890          RSSMRA70A01A662X")})
        EXPECT_NE(pcl.find(expected), std::string::npos) << expected;
    // The continuation mark belongs to a page that another one follows.
    EXPECT_EQ(pcl.find("<CONTINUA>"), std::string::npos);
    if (!testsupport::on_path("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
    EXPECT_TRUE(std::regex_search(pdf_info(p.laser()), std::regex("Pages:\\s+1\\n")));
    const std::string text = pdf_text(p.laser());
    // MODULO FATTURA comes from the background and the rest from the document, so finding both
    // shows that the two were merged.
    for (const char* shown : {"FATTURA", "02/03/2025", "MODULO FATTURA", "177.00", "BANCA DI PROVA"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    // The number of blanks between columns is pdftotext's own estimate, hence the loose pattern.
    EXPECT_TRUE(std::regex_search(text, std::regex("100\\.00 22 +22\\.00"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("50\\.00 10 +5\\.00"))) << text;
}

// Row 34 still fits on the first page but fills it, so both cases take two pages. With 34 rows the
// second page holds the totals and no line; with 35 it starts with RIGA 35 in row 24.
TEST(InvoiceLayout, BreaksAfterThirtyFourRows) {
    for (int rows : {34, 35}) {
        Pass p;
        clear_line_table(p.doc.lines);
        for (int k = 1; k <= rows; ++k) set_line(p.doc, k, 1, 0, "RIGA " + std::to_string(k), 1, "22");
        compute(p.doc);
        const LayoutResult result = p.run();
        ASSERT_TRUE(result.outcome.ok) << result.outcome.message;
        EXPECT_EQ(result.pages, 2) << rows;
        const std::string page2 = p.last_page();
        EXPECT_NE(page2.find(item(20, 74, " 2")), std::string::npos);
        EXPECT_EQ(page2.find("RIGA 34"), std::string::npos);
        EXPECT_EQ(page2.find(item(24, 0, "RIGA 35")) != std::string::npos, rows == 35);
        // The amount to pay is expected on the last page in both cases.
        EXPECT_NE(page2.find(item(66, 57, whole_mask("##,###,###.##", p.doc.totals.to_pay))), std::string::npos);
        if (!testsupport::on_path("pdftotext")) continue;
        const std::string text = pdf_text(p.laser());
        // pdftotext ends each page with a form feed, so this is page one. The PCL file cannot show
        // it, as the last page has replaced it there.
        const std::string first = text.substr(0, text.find('\f'));
        EXPECT_NE(first.find("<CONTINUA>"), std::string::npos);
        EXPECT_NE(first.find("RIGA 34"), std::string::npos);
        EXPECT_EQ(first.find("RIGA 35"), std::string::npos);
    }
}

}  // namespace
}  // namespace qira::documents::output

namespace qira::documents::output {
namespace {

using namespace testing;

// One pass prints the document twice: first for the party over FATTURA.PDF, then for party 9 over
// COPIA.PDF. The copy is the second page of the PDF but numbers itself 1 again, and it shows /OP
// beside the document number.
TEST(InvoiceLayout, SecondCopyGoesToThePrincipalOverTheSecondForm) {
    Pass p;
    p.background("COPIA.PDF", "MODULO COPIA");
    // The setting holds the form's name without its extension.
    p.print.company.second_layout = "COPIA";
    p.doc.tipfat.number_suffix = "A";
    p.doc.datfat.doc_consignee = num(9);
    archives::Party principal;
    principal.party_name = "VERDI COMMISSIONI";
    principal.party_town = "LECCE";
    p.records.parties[9] = principal;
    LayoutResult result = p.run();
    ASSERT_TRUE(result.outcome.ok) << result.outcome.message;
    EXPECT_EQ(result.pages, 2);
    // This mark stays in the print settings after the pass and separates the first run from the
    // further one below.
    EXPECT_TRUE(p.print.second_copy_made);
    // The pass changes the background for the copy and has to put it back, or the next document
    // would lie on the wrong form.
    EXPECT_EQ(p.pipeline.background_file, "FATTURA.PDF");
    const std::string copy = p.last_page();
    EXPECT_NE(copy.find(item(20, 5, "/OP")), std::string::npos);
    EXPECT_NE(copy.find(item(20, 74, " 1")), std::string::npos);
    EXPECT_NE(copy.find(item(9, 49, "VERDI COMMISSIONI")), std::string::npos);
    EXPECT_EQ(copy.find("*** DESTINAZIONE"), std::string::npos);  // no principal variant on the copy
    // The pass keeps its own series, principal and addressee.
    EXPECT_EQ(p.print.addressee.name, "ROSSI MARIO");
    // A plain condition and not a skip, because the second run further down needs no
    // poppler-utils.
    if (testsupport::on_path("pdftotext")) {
        const std::string text = pdf_text(p.laser());
        EXPECT_NE(text.find("MODULO COPIA"), std::string::npos);
        EXPECT_NE(text.substr(0, text.find('\f')).find("MODULO FATTURA"), std::string::npos);
    }
    // A further pass of the same answer makes no second copy.
    result = p.run();
    ASSERT_TRUE(result.outcome.ok);
    EXPECT_EQ(result.pages, 1);
}

// Each character of the code that does not suit a file name becomes one underscore: "../X" gives
// three and then X, so a code cannot lead out of the folder. "A&B C;" ends in two underscores, one
// for the semicolon and one as the separator.
TEST(InvoiceLayout, CopyOfAnswerPIsNamedInsideTheFolder) {
    for (const auto& [alt, name] : {std::pair{"ROSSI", "ROSSI_FT_12_2025.PDF"}, std::pair{"../X", "___X_FT_12_2025.PDF"},
                                    std::pair{"A&B C;", "A_B_C__FT_12_2025.PDF"}}) {
        Pass p;
        p.doc.party.party_alt_code = alt;
        p.print.answer = "P";
        const LayoutResult result = p.run();
        ASSERT_TRUE(result.outcome.ok) << result.outcome.message;
        EXPECT_EQ(result.copy, p.folder / name);
        // The copy has the same bytes as the laser PDF, and it is the copy that gets opened.
        EXPECT_EQ(testsupport::read_file(result.copy), testsupport::read_file(p.laser()));
        ASSERT_EQ(p.opened.size(), 1u);
        EXPECT_EQ(p.opened[0], result.copy);
    }
}

// The name is built from the party's code, type, number and year, so a change in one of these
// gives another file. The number loses its leading blanks and takes the flag directly, as in 1B,
// but the suffix after a hyphen, as in 1-PA.
TEST(InvoiceLayout, CopiesOfDifferentDocumentsNeverShareAName) {
    archives::Party party;
    party.party_alt_code = "ALIMENTARI";
    // Fixes the party and varies the rest. Dates are day, month and two-digit year, so 150325 ends
    // up as 2025.
    auto name = [&](const char* type, const char* number, const char* date, const char* flag = "",
                    const char* suffix = "") {
        archives::Tipfat t;
        t.doc_type = type;
        t.doc_type_flag = flag;
        t.number_suffix = suffix;
        archives::Intfat i;
        i.doc_number = number;
        i.doc_date = date;
        return copy_name(party, t, i);
    };
    EXPECT_EQ(name("FT", "     1", "150325"), "ALIMENTARI_FT_1_2025.PDF");
    EXPECT_EQ(name("DD", "     1", "150325"), "ALIMENTARI_DD_1_2025.PDF");
    EXPECT_EQ(name("FT", "     1", "150324"), "ALIMENTARI_FT_1_2024.PDF");
    EXPECT_EQ(name("FT", "     1", "150325", "B"), "ALIMENTARI_FT_1B_2025.PDF");
    EXPECT_EQ(name("FT", "     1", "150325", "", "PA"), "ALIMENTARI_FT_1-PA_2025.PDF");
}

// S opens the laser PDF, E and M make a copy and hand it to the sender, X and F do none of these.
// Answer P, which copies and opens the copy, has its own test.
TEST(InvoiceLayout, AnswersShowCopyOrSend) {
    struct Case {
        const char* answer;
        bool opened_laser, copied, sent;
    };
    for (const Case& c : {Case{"S", true, false, false}, Case{"X", false, false, false}, Case{"E", false, true, true},
                          Case{"M", false, true, true}, Case{"F", false, false, false}}) {
        Pass p;
        p.print.answer = c.answer;
        std::vector<fs::path> sent;
        p.target.send_copy = [&](const fs::path& copy) {
            sent.push_back(copy);
            return Outcome{true, {}};
        };
        const LayoutResult result = p.run();
        ASSERT_TRUE(result.outcome.ok) << c.answer;
        // False here means that the first file opened was not the laser PDF; it does not rule out
        // that something else was opened.
        EXPECT_EQ(!p.opened.empty() && p.opened[0] == p.laser(), c.opened_laser) << c.answer;
        EXPECT_EQ(!result.copy.empty(), c.copied) << c.answer;
        EXPECT_EQ(sent.size(), c.sent ? 1u : 0u) << c.answer;
    }
}

// The first pass succeeds and leaves a PDF in the folder. The second finds no background, and must
// then neither copy nor open what the first one left.
TEST(InvoiceLayout, FailedStepStopsThePassAndLeavesNoOldPdf) {
    Pass p;
    p.print.answer = "P";
    ASSERT_TRUE(p.run().outcome.ok);
    fs::remove(p.folder / "ROSSI_FT_12_2025.PDF");
    fs::remove(p.folder / "FATTURA.PDF");
    // With the folder's form gone the suite's own would be used instead; a data folder that does
    // not exist takes that away too.
    const testsupport::EnvVar no_suite_form("QIRA_DATA_DIR", (p.folder / "nowhere").c_str());
    const LayoutResult result = p.run();
    EXPECT_FALSE(result.outcome.ok);
    // The message has to name the missing file, so that the user knows what to put back.
    EXPECT_NE(result.outcome.message.find("FATTURA.PDF"), std::string::npos) << result.outcome.message;
    EXPECT_FALSE(fs::exists(p.folder / "ROSSI_FT_12_2025.PDF"));
    EXPECT_EQ(p.opened.size(), 1u);  // only the first pass's copy was shown
    EXPECT_TRUE(result.copy.empty());
}

// The answer N to the price question takes out the price, VAT code, taxable heading and total,
// while the quantity keeps its usual column.
TEST(InvoiceLayout, DeliveryNoteWithoutPricesShowsQuantitiesOnly) {
    Pass p;
    p.doc.tipfat.doc_type = "DD";
    p.doc.intfat.ddt_kind = "B";
    bool asked = false;
    p.target.transport_questions = [&](TransportAnswers& answers) {
        asked = true;
        answers.price_answer = "N";
        return true;
    };
    const LayoutResult result = p.run();
    ASSERT_TRUE(result.outcome.ok) << result.outcome.message;
    EXPECT_TRUE(asked);
    const std::string pcl = p.last_page();
    EXPECT_NE(pcl.find(item(24, 54, "     1.00")), std::string::npos);
    for (const std::string& absent : {item(24, 66, "   100.00"), item(24, 92, "22 "), std::string("Imponibile"),
                                      item(66, 57, "       177.00"), std::string("Causale del trasporto")})
        EXPECT_EQ(pcl.find(absent), std::string::npos) << absent;

    // ESC at the transport questions prints nothing.
    Pass q;
    q.doc.tipfat.doc_type = "DD";
    // False from the callback means the user gave up: the result is marked as cancelled and no PDF
    // is written.
    q.target.transport_questions = [](TransportAnswers&) { return false; };
    const LayoutResult cancelled = q.run();
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(fs::exists(q.laser()));
}

// Four notices apply to the same document and must stand on four successive rows. If two shared a
// row they would print over each other.
TEST(InvoiceLayout, NoticesOfTheTotalsEachKeepTheirOwnRow) {
    Pass p;
    p.print.param.par_free_vat_waiver = "S";
    p.doc.lines[0].fatdor.line_exemption_ref = "ART. 10 DPR 633/72";
    p.doc.lines[1].fattur.line_discount1 = num(99);
    p.doc.intfat.withholding_rate = num(20);
    // The compute helper fills in just the document type, so the totals are computed here with the
    // withholding rate as well.
    TotalsHeader header;
    header.doc_type = "FT";
    header.withholding_rate = 20;
    p.doc.totals = compute_totals(header, p.doc.lines, archives::lines_per_document);
    // Checks the set-up first: without an amount withheld, a missing fourth notice would say
    // nothing about the layout.
    ASSERT_GT(p.doc.totals.withholding, 0);
    ASSERT_TRUE(p.run().outcome.ok);
    const std::string pcl = p.last_page();
    std::vector<int> rows;
    for (const char* notice : {"ART. 10 DPR", "Non esercitata Rivalsa", "sensi dell'art. 18", "Ritenuta 20% su euro"}) {
        std::smatch m;
        // Captures the row from the cursor sequence before the notice; column 60 or 61 is
        // accepted.
        const std::string pattern = "\\x1B&a(\\d+)R\\x1B&a6[01]C" + std::string(notice);
        ASSERT_TRUE(std::regex_search(pcl, m, std::regex(pattern))) << notice;
        rows.push_back(std::stoi(m[1]));
    }
    EXPECT_EQ(rows, (std::vector<int>{130, 131, 132, 133}));
}

// Four lines at four different codes give four rows, and the rows must add up to the document's
// totals. For the VAT that is 5.00 + 22.00 + 1.60 + 0 = 28.60.
TEST(InvoiceLayout, VatSummaryHasEveryRateAndAddsUp) {
    LoadedDocument doc = invoice_12();
    set_line(doc, 3, 2, 0, "CONSULENZA", 10, "8");
    set_line(doc, 4, 1, 0, "BOLLO", 2, "N1");
    compute(doc);
    const std::vector<SummaryRow> rows = vat_summary_rows(doc.totals);
    std::vector<std::string> rates;
    float taxable = 0, vat = 0;
    for (const SummaryRow& r : rows) {
        rates.push_back(r.rate);
        taxable += r.taxable;
        vat += r.vat;
    }
    // The rates follow in text order, so 10 and 22 come before 8, and the exempt row is last. Each
    // is set to the right in three places.
    EXPECT_EQ(rates, (std::vector<std::string>{" 10", " 22", "  8", " Es"}));
    // Sums of singles can differ in the last bits, so these comparisons allow a few units of
    // rounding.
    EXPECT_FLOAT_EQ(taxable, doc.totals.taxable);
    EXPECT_FLOAT_EQ(vat, doc.totals.vat);

    // A credit note whose lines are all exempt has the exempt row alone.
    LoadedDocument credit = invoice_12();
    credit.tipfat.doc_type = "NC";
    clear_line_table(credit.lines);
    set_line(credit, 1, 1, 0, "RESO", 40, "N4");
    compute(credit);
    const std::vector<SummaryRow> exempt = vat_summary_rows(credit.totals);
    ASSERT_EQ(exempt.size(), 1u);
    EXPECT_EQ(exempt[0].rate, " Es");
    EXPECT_EQ(exempt[0].vat, 0);
}

TEST(InvoiceLayout, PriceMasksDiscountsAndPackages) {
    struct Mask {
        const char* decimals;
        float price;
        const char* mask;
    };
    // With the setting 4, a price of 1.2345 gets four decimals but 1.25 stays at two. The setting
    // 5 gives five places even to 1.25, while 0 and 2 both print two.
    for (const Mask& m : {Mask{"4", 1.2345f, "####.####"}, Mask{"4", 1.25f, "##,###.##"}, Mask{"5", 1.25f, "###.#####"},
                          Mask{"0", 1.2345f, "##,###.##"}, Mask{"2", 1.2345f, "##,###.##"}}) {
        archives::Param param;
        param.par_price_decimals = m.decimals;
        EXPECT_EQ(price_mask(param, m.price), m.mask) << m.decimals << " " << m.price;
    }
    struct Discounts {
        float d1, d2, d3;
        const char* text;
    };
    // Discounts of zero are left out. The second carries its plus sign even when the first is
    // missing, so 0, 5, 0 gives "+5", but a third one alone prints as "3".
    for (const Discounts& d : {Discounts{0, 5, 0, "+5"}, Discounts{0, 0, 3, "3"}, Discounts{10, 5, 2, "10+5+2"},
                               Discounts{2.5f, 0, 0, "2.5"}}) {
        Pass p;
        p.doc.lines[0].fattur.line_discount1 = num(d.d1);
        p.doc.lines[0].fattur.line_discount2 = num(d.d2);
        p.doc.lines[0].fatdor.line_discount3 = num(d.d3);
        ASSERT_TRUE(p.run().outcome.ok);
        EXPECT_NE(p.last_page().find(item(24, 107, d.text)), std::string::npos) << d.text;
    }
    archives::Artico crate;
    crate.art_conversion = num(0.1f);
    crate.art_units_per_unit2 = num(10);
    EXPECT_EQ(computed_packages(25, crate), 3);   // 2.5 to even is 2, 20 below 25: one more
    // 30 times 0.1 is 3, and three packages of 10 hold all 30, so none is added.
    EXPECT_EQ(computed_packages(30, crate), 3);
    // An article with no conversion gives no packages.
    EXPECT_EQ(computed_packages(30, archives::Artico{}), 0);
}

TEST(InvoiceLayout, WideAmountsPrintWholeAndControlBytesBlank) {
    Pass p;
    clear_line_table(p.doc.lines);
    // Split so that the E is not read as part of the hex escape. Left in the output, ESC E would
    // reset the printer in the middle of the page.
    set_line(p.doc, 1, 1, 0, "MACCHINARIO\x1B" "E", 2500000, "22");
    compute(p.doc);
    ASSERT_TRUE(p.run().outcome.ok);
    const std::string pcl = p.last_page();
    // Looks for a percent sign directly before a digit, as put by masks in front of a number too
    // wide for them.
    EXPECT_FALSE(std::regex_search(pcl, std::regex("%[0-9]")));
    EXPECT_NE(pcl.find(item(24, 0, "MACCHINARIO E")), std::string::npos);
    // The amount normally takes 10 places from column 80. These 12 characters start two columns
    // earlier, at 78, and so end in the same place.
    EXPECT_NE(pcl.find(item(24, 78, "2,500,000.00")), std::string::npos);  // right edge kept
}

// 26,400.00 and 392.41 of VAT on 123,924.13 make 150,716.54. At that size a single has steps of
// 1/64, and the nearest one, 150,716.546875, would print as .55. The test therefore fails if the
// total is rounded to a single before it is printed.
TEST(InvoiceLayout, TotalsAboveAHundredThousandPrintToTheCent) {
    Pass p;
    clear_line_table(p.doc.lines);
    set_line(p.doc, 1, 1, 0, "OLIO IN CISTERNA", 0, "22");
    set_line(p.doc, 2, 1, 0, "OLIVE DA TAVOLA", 0, "10");
    // Sets the text and the value of the price together, in place of the zero passed to set_line.
    p.doc.lines[0].fattur.line_price = {"120000", 120000};
    p.doc.lines[1].fattur.line_price = {"3924.13", archives::read_single("3924.13")};
    compute(p.doc);
    ASSERT_TRUE(p.run().outcome.ok);
    const std::string pcl = p.last_page();
    for (const std::string& expected :
         {item(25, 80, "  3,924.13"), item(60, 60, "     3,924.13 10        392.41"),
          item(61, 60, "   120,000.00 22     26,400.00"), item(60, 57, "   123,924.13"), item(62, 57, "    26,792.41"),
          item(66, 57, "   150,716.54")})
        EXPECT_NE(pcl.find(expected), std::string::npos) << expected;
    if (!testsupport::on_path("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
    const std::string text = pdf_text(p.laser());
    EXPECT_NE(text.find("150,716.54"), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("3,924\\.13 10 +392\\.41"))) << text;
}

}  // namespace
}  // namespace qira::documents::output

namespace qira::documents::output {
namespace {

using namespace testing;

// The box is in points measured from the top left corner of the page, so a larger top lies lower
// down.
struct Word {
    double left, top, right, bottom;
    std::string text;
};

// The words of the first page with their boxes, as pdftotext places them.
std::vector<Word> page_words(const fs::path& pdf) {
    const std::string xml = testsupport::run_program({"pdftotext", "-bbox", "-l", "1", pdf.string(), "-"}, true);
    // Expects the attributes in the order in which pdftotext writes them; a word element of
    // another shape would be passed over.
    const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Word> words;
    for (std::sregex_iterator it(xml.begin(), xml.end(), word), end; it != end; ++it) {
        std::string text = (*it)[5];
        // The ampersand has to come last: undone first, "&amp;lt;" would turn into "&lt;" and then
        // wrongly into "<".
        for (const auto& [entity, c] : {std::pair{"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"},
                                        {"&amp;", "&"}})
            for (size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, std::strlen(entity), c);
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), text});
    }
    return words;
}

// The place of a label of one or more words on one line.
std::optional<Word> label_at(const std::vector<Word>& words, const std::string& label) {
    std::istringstream parts(label);
    std::vector<std::string> wanted{std::istream_iterator<std::string>(parts), {}};
    // Tries each word as the start of the label, and the first full match wins. Comparing all the
    // words keeps "Totale documento" apart from "Totale imponibile". Adding on the left side
    // avoids an unsigned subtraction that would wrap when the page has fewer words than the label.
    for (size_t i = 0; i + wanted.size() <= words.size(); ++i) {
        bool same = true;
        for (size_t k = 0; k < wanted.size() && same; ++k) same = words[i + k].text == wanted[k];
        // The box runs from the left edge of the first word to the right edge of the last; its
        // height is that of the first word.
        if (same) return Word{words[i].left, words[i].top, words[i + wanted.size() - 1].right, words[i].bottom, label};
    }
    return std::nullopt;
}

// Printed with no form of the firm's in the folder, the document lies on
// the suite's own FATTURA.PDF: each value stands just under its label.
TEST(InvoiceLayout, OverTheSuitesFormEachValueUnderItsLabel) {
    Pass p;
    fs::remove(p.folder / "FATTURA.PDF");
    p.print.options.print_payment_text = "RIMESSA DIRETTA";
    const LayoutResult result = p.run();
    ASSERT_TRUE(result.outcome.ok) << result.outcome.message;
    if (!testsupport::on_path("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
    const std::string text = pdf_text(p.laser());
    for (const char* shown : {"Spett.le / cessionario committente", "Descrizione", "Totale documento", "Pagamento",
                              "RIMESSA DIRETTA", "Banca", "BANCA DI PROVA", "ROSSI MARIO", "70100 BARI (BA)"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    const std::vector<Word> words = page_words(p.laser());
    const struct {
        const char* label;
        const char* value;
    } cases[] = {
        {"Numero", "12"},          {"Data", "02/03/2025"},      {"Pagina", "1"},
        {"Partita IVA", "01234567890"}, {"Codice fiscale", "RSSMRA70A01A662X"},
        {"U.M.", "KG"},            {"Quantita'", "1.00"},       {"Prezzo", "100.00"},
        {"Importo", "100.00"},     {"Totale imponibile", "150.00"},
        {"Totale IVA", "27.00"},   {"Totale documento", "177.00"},
    };
    // Several values occur more than once, such as 100.00 under both price and amount, so a value
    // is searched for from its label and not by text alone.
    for (const auto& c : cases) {
        const std::optional<Word> label = label_at(words, c.label);
        ASSERT_TRUE(label) << c.label;
        // The nearest word of that text below the label, in its column.
        const Word* value = nullptr;
        // A word counts if it starts below the label, with one point of overlap allowed, and
        // between 4 points to the left and 140 to the right of the label's left edge. Of several,
        // the highest on the page is taken.
        for (const Word& w : words)
            if (w.text == c.value && w.top > label->bottom - 1 && w.left > label->left - 4 &&
                w.left < label->left + 140 && (!value || w.top < value->top))
                value = &w;
        ASSERT_TRUE(value) << c.label << " " << c.value;
        // 30 points are a little over 10 mm, so a value that slipped further down the form fails
        // here.
        EXPECT_LT(value->top - label->bottom, 30) << c.label << " " << c.value;
    }
}

}  // namespace
}  // namespace qira::documents::output
