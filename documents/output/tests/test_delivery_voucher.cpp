/*
 * Checks the goods voucher first as text lines, then as a converted PDF. The fixture joins invoice
 * 12, retyped SC, with one article record, and lines() builds the voucher anew from whatever the
 * test has changed in doc. A sheet holds two equal copies of 76 columns with 7 blanks between
 * them, so the second starts at column 83 and the expected strings are built from those widths.
 * Totals are kept in doc apart from the lines, so the tests that replace the lines call compute
 * before they ask for the voucher.
 */
#include <gtest/gtest.h>

#include "documents/output/delivery_voucher.h"
#include "documents/output/tests/layout_fixture.h"
#include "framework/pcl.h"

namespace qira::documents::output {
namespace {

using namespace testing;

struct Voucher {
    LoadedDocument doc = invoice_12();
    Records records;
    Voucher() {
        doc.tipfat.doc_type = "SC";
        archives::Artico oil;
        // Longer than the ten places the code has on the voucher, where it comes out as
        // EVO-0001-L.
        oil.art_alt_code2 = "EVO-0001-LONG-CODE";
        records.articles[5] = oil;
    }
    std::vector<std::string> lines() const { return voucher_lines(doc, company(), records.lookups()); }
};

TEST(DeliveryVoucher, BothCopiesSideBySide) {
    Voucher v;
    const std::vector<std::string> lines = v.lines();
    ASSERT_GE(lines.size(), 20u);
    EXPECT_EQ(lines[0], "\x1B&a0R\x1B&a0C\x1B&l8C");
    // The 19 characters of the name and 20 blanks bring the addressee to column 39.
    const std::string first = "OLEIFICIO PROVA SRL" + std::string(20, ' ') + "Spett.le  7 ";
    EXPECT_EQ(lines[1], first + std::string(83 - first.size(), ' ') + first);
    EXPECT_EQ(lines[7].substr(39, 23), "Codice Fiscale:RSSMRA70");
    EXPECT_EQ(lines[8], std::string(76, '-') + std::string(7, ' ') + std::string(76, '-'));
    const std::string number = "Buono di Consegna N.:    12  -  Del: 02/03/25";
    EXPECT_EQ(lines[9], number + std::string(83 - number.size(), ' ') + number);
    EXPECT_EQ(lines[11].size(), 159u);
    EXPECT_EQ(lines[11].substr(0, 12), " DESCRIZIONE");
    EXPECT_EQ(lines[11].substr(59, 16), "|Q.TA'| IMPORTO ");
    // An article line starts with its code; a text line with a blank, its
    // columns ten places to the left; both amounts carry their VAT.
    const std::string oil = "EVO-0001-L OLIO EXTRAVERGINE" + std::string(31, ' ') + "  1.00     122.00";
    // Code 10, blank 1, description 17 and 31 blanks reach column 59; 6 places of quantity and 11
    // of amount end the copy at 76. The amount is 100 plus 22%, so 122.00.
    EXPECT_EQ(lines[13], oil + std::string(83 - oil.size(), ' ') + oil);
    EXPECT_EQ(lines[14].substr(0, 23), " SERVIZIO DI TRASPORTO ");
    // 50 plus 10% is 55.00, and with the 122.00 above it makes the total of 177.00.
    EXPECT_NE(lines[14].find("  1.00      55.00"), std::string::npos);
    EXPECT_EQ(lines[14].substr(83, 23), " SERVIZIO DI TRASPORTO ");
    const std::string rule = std::string(76, '_') + std::string(7, ' ') + std::string(76, '_');
    EXPECT_EQ(lines[15], rule);
    // Bold goes on at the head of this line and off at the head of the next. The sequences
    // lengthen the string but take no column on paper.
    EXPECT_EQ(lines[16], "\x1B(s4B" + std::string(55, ' ') + "TOTALE:        177.00" + std::string(62, ' ') +
                             "TOTALE:        177.00");
    EXPECT_EQ(lines[17], "\x1B(s-7B" + rule);
    EXPECT_EQ(lines[19], std::string(52, ' ') + "Firma per Ricevuta" + std::string(65, ' ') + "Firma per Ricevuta" +
                             std::string(6, ' '));
    EXPECT_EQ(lines[21], std::string(46, ' ') + std::string(30, '_') + std::string(53, ' ') + std::string(30, '_'));
    EXPECT_EQ(lines.back(), "\f");
    EXPECT_EQ(lines.size(), 23u);
}

TEST(DeliveryVoucher, WhichLinesPrintAndHowWideNumbersStay) {
    Voucher v;
    clear_line_table(v.doc.lines);
    set_line(v.doc, 1, 0, 0, "NOTA DI CONSEGNA", 0, "22");  // quantity 0 with a letter: printed
    set_line(v.doc, 2, 0, 0, "", 0, "22");                  // nothing: skipped
    set_line(v.doc, 3, 1500, 0, "CASSETTE", 1000, "4");     // 1500 and 1,560,000.00 whole
    set_line(v.doc, 4, 0, 0, "\x1B" "E", 0, "22");           // a control byte first: skipped
    compute(v.doc);
    const std::vector<std::string> lines = v.lines();
    EXPECT_NE(lines[13].find("NOTA DI CONSEGNA"), std::string::npos);
    EXPECT_NE(lines[13].find("  0.00       0.00"), std::string::npos);
    EXPECT_NE(lines[14].find(" 1500.00 1,560,000.00"), std::string::npos) << lines[14];
    EXPECT_EQ(lines[14].find('%'), std::string::npos);
    // The wide numbers overrun their own columns, yet the second copy must still begin at column
    // 83.
    EXPECT_EQ(lines[14].substr(83, 9), " CASSETTE");
    // Two of the four lines printed, so the closing rule comes in the third place.
    EXPECT_EQ(lines[15].substr(0, 3), "___");
}

TEST(DeliveryVoucher, ControlBytesOfTheDataBecomeBlanks) {
    Voucher v;
    // The literal is split because a hex escape would swallow the digits after it. Cut in pairs,
    // the date gives " 1", then the control byte as a blank with "1", then "29".
    v.doc.intfat.doc_date = " 1\x19" "1299";  // a damaged date reaches the number line as it stands
    v.doc.party.party_name = "ROSSI\x1B" "E";
    const std::vector<std::string> lines = v.lines();
    for (size_t k : {2u, 9u})  // the party's name and the number line
        for (char c : lines[k]) EXPECT_GE(static_cast<unsigned char>(c), 32) << k << ": " << lines[k];
    EXPECT_NE(lines[9].find("Del:  1/ 1/29"), std::string::npos) << lines[9];
}

TEST(DeliveryVoucher, LongVoucherGoesOnUnderTheHeadingAgain) {
    Voucher v;
    clear_line_table(v.doc.lines);
    for (int k = 1; k <= kVoucherLinesPerSheet + 3; ++k) set_line(v.doc, k, 1, 0, "RIGA " + std::to_string(k), 1, "22");
    compute(v.doc);
    std::string all;
    for (const std::string& line : v.lines()) all += line + "\r\n";
    EXPECT_EQ(occurrences(all, "\f"), 2);
    EXPECT_EQ(occurrences(all, "Buono di Consegna N.:"), 4);
    EXPECT_EQ(occurrences(all, "TOTALE:"), 2);
    EXPECT_LT(all.find("RIGA 24 "), all.find('\f'));
    EXPECT_GT(all.find("RIGA 25 "), all.find('\f'));

    testsupport::TempFolder folder("qira-voucher");
    // Reset, landscape and 14 characters per inch: the 159 columns of a line take about 11.4
    // inches, within the 11.7 of a landscape A4 sheet. The form feed at the end must not add a
    // third page.
    std::string pcl = "\x1B" "E\x1B&l1O\x1B(s14H\r\n" + all;
    const framework::PclConversion converted = framework::pcl_to_pdf(pcl, folder / "V.PDF");
    ASSERT_TRUE(converted.ok) << converted.message;
    EXPECT_EQ(converted.pages, 2);
}

TEST(DeliveryVoucher, PrintJobMakesALandscapePdf) {
    if (!testsupport::on_path("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
    testsupport::WorkFolder folder("qira-voucher-job");
    fake_viewer(folder.path(), "VIEWED.PDF");
    // Points the job at the folder with the fake xdg-open, whose copy VIEWED.PDF shows that the
    // finished file was handed to a viewer.
    testsupport::EnvVar bin("QIRA_BIN_DIR", folder.path().c_str());
    Voucher v;
    framework::PrintJob job;
    job.suffix = "07";
    const LayoutResult result = print_delivery_voucher(v.doc, company(), v.records.lookups(), job);
    ASSERT_TRUE(result.outcome.ok) << result.outcome.message;
    EXPECT_EQ(result.pdf, fs::path("LASER07.PDF"));
    ASSERT_TRUE(testsupport::wait_for_file("VIEWED.PDF"));
    // A4 in points with the long side across.
    EXPECT_NE(pdf_info("LASER07.PDF").find("841.89 x 595.27"), std::string::npos) << pdf_info("LASER07.PDF");
    EXPECT_EQ(occurrences(pdf_text("LASER07.PDF"), "Buono di Consegna N.:"), 2);
}

}  // namespace
}  // namespace qira::documents::output
