/*
 * The tests render one page heading to printer bytes and search those bytes for a text at a given
 * row and column. A test takes the ready-made Heading, changes the fields its case depends on, and
 * checks what appears or is missing. Rendering starts again at each check, so a test can change a
 * field between two checks and see both results.
 */
#include <gtest/gtest.h>

#include "documents/output/page_heading.h"
#include "documents/output/tests/layout_fixture.h"

namespace qira::documents::output {
namespace {

using namespace testing;

// An invoice with sender, addressee, title and eight notes filled in, so a test sets just the
// fields it is about. The members are public and a new object is built for each case, which keeps
// changes from leaking between cases.
struct Heading {
    LoadedDocument doc = invoice_12();
    PrintSettings print;
    Records records;
    HeadingState state;
    Heading() {
        print.company = company();
        print.sender.name = "OLEIFICIO PROVA SRL";
        print.sender.vat_number = "09876543210";
        // Blanks instead of an empty text: the caption must be missing for a fiscal code that
        // merely looks empty too.
        print.sender.tax_code = "   ";
        print.addressee.name = "ROSSI MARIO";
        print.addressee.postal_whole_town = "70100 BARI (BA)";
        print.title = " FATTURA             ";
        for (int i = 0; i < 8; ++i) print.note_lines[static_cast<size_t>(i)] = "NOTA " + std::to_string(i + 1);
    }
    // Nothing is cached: the lookups are taken from the records again at each call, so records
    // added after an earlier check count in the next one.
    std::string pcl() const { return page_heading(doc, print, records.lookups(), state).bytes(); }
    bool has(int row, int column, const std::string& text) const {
        return pcl().find(item(row, column, text)) != std::string::npos;
    }
};

TEST(PageHeading, SenderBlockOnlyOnPlainPaper) {
    // The expected value is worked out from the paper code itself: "B" must show the sender's name
    // and VAT number, "I" and "P" must not.
    for (const char* paper : {"B", "I", "P"}) {
        Heading h;
        h.print.options.print_paper = paper;
        EXPECT_EQ(h.has(2, 0, "OLEIFICIO PROVA SRL"), std::string(paper) == "B") << paper;
        EXPECT_EQ(h.has(6, 0, "P Iva: 09876543210"), std::string(paper) == "B") << paper;
        EXPECT_EQ(h.pcl().find(" C.F: "), std::string::npos);  // a blank fiscal code shows no caption
    }
    Heading quote;
    quote.doc.tipfat.doc_type = "PX";
    quote.print.options.print_paper = "B";
    // With the sender heading switched off on a PX document, the company's phyto_producer_code
    // stands at row 2 where the sender's name would be.
    quote.print.sender_heading = "N";
    quote.print.company.phyto_producer_code = "PREVENTIVI";
    EXPECT_TRUE(quote.has(2, 0, "PREVENTIVI"));
    EXPECT_FALSE(quote.has(2, 0, "OLEIFICIO PROVA SRL"));
    // Searching backwards from position 0 can match at the very start alone, so this checks the
    // setup sequence as a prefix. The first literal is split because E is a hexadecimal digit and
    // would otherwise be read as part of the \x1B escape.
    EXPECT_EQ(quote.pcl().rfind("\x1B" "E\x1B&l26A\x1B&a0P\x1B&l0E\x1B&a0L\x1B&k12H\x1B&l8C\x1B*t300R\x1B&l0L\r\n", 0),
              0u);
}

TEST(PageHeading, SmallPrintRowsFollowTheOffset) {
    Heading h;  // offset 0 counts as 1
    // Notes print two to a row, each 28 characters wide: 1 and 2 on row 22, so 7 and 8 come three
    // rows lower, on row 25.
    EXPECT_TRUE(h.has(22, 0, archives::fit("NOTA 1", 28) + archives::fit("NOTA 2", 28)));
    EXPECT_TRUE(h.has(25, 0, archives::fit("NOTA 7", 28) + archives::fit("NOTA 8", 28)));
    Heading d;
    d.doc.tipfat.doc_type = "DD";
    d.print.param.par_ddt_art62 = "S";
    d.print.param.par_number_263 = num(3);
    // On this delivery note the Art. 62 text prints and the notes are left out altogether.
    EXPECT_TRUE(d.has(21, 0, "Assolve gli obblighi di cui ALL'Art. 62, comma 1, del D.L."));
    EXPECT_EQ(d.pcl().find("NOTA 1"), std::string::npos);
}

TEST(PageHeading, PrincipalWithAFreeDestinationSlotPrintsItBlank) {
    Heading h;
    archives::Party principal;
    principal.party_name = "VERDI COMMISSIONI";
    h.records.parties[9] = principal;
    h.state.principal = 9;
    h.doc.tipfat.doc_destination = num(2);
    h.doc.destination.dest_address = "MAGAZZINO DI UN ALTRO";  // the party's own, not the principal's
    EXPECT_TRUE(h.has(28, 0, "VERDI COMMISSIONI"));
    // No destination is stored yet for principal 9, slot 2, so the row must be blank and not fall
    // back to the document's own destination.
    EXPECT_TRUE(h.has(30, 0, ""));
    EXPECT_EQ(h.pcl().find("MAGAZZINO DI UN ALTRO"), std::string::npos);
    archives::Destin depot;
    depot.dest_address = "DEPOSITO VERDI";
    // The key joins party and slot: 9 * 1000 + 2 = 9002.
    h.records.destinations[9 * 1000 + 2] = depot;
    EXPECT_TRUE(h.has(30, 0, "DEPOSITO VERDI"));
    EXPECT_TRUE(h.has(9, 49, "ROSSI MARIO"));  // the addressee block follows
}

TEST(PageHeading, RegisteredOfficeBesideTheDestination) {
    Heading h;
    h.print.param.par_main_destination = "S";
    h.doc.tipfat.doc_destination = num(1);
    h.doc.destination.dest_address = "PUNTO VENDITA";
    h.print.addressee.vat_number = "01234567890";
    EXPECT_TRUE(h.has(15, 0, "Sede Legale: ROSSI MARIO"));
    // The destination takes the addressee's place, starting at column 44 instead of 49, while the
    // addressee's name moves down to row 15 as the registered office.
    EXPECT_TRUE(h.has(9, 44, "PUNTO VENDITA"));
    EXPECT_FALSE(h.has(9, 49, "ROSSI MARIO"));
    EXPECT_FALSE(h.has(8, 90, "7"));
    EXPECT_NE(h.pcl().find(item(16, 49, "01234567890          ")), std::string::npos);
}

TEST(PageHeading, PhoneNumberVoucherCopyAndDueDates) {
    // A leading plus sign or blank is enough to suppress the phone line; the number starting with
    // a digit is shown.
    for (const auto& [phone, shown] : {std::pair{"080123", true}, std::pair{"+39080", false}, std::pair{" 080", false}}) {
        Heading h;
        h.doc.party.party_phone = phone;
        EXPECT_EQ(h.pcl().find("Telefono: ") != std::string::npos, shown) << phone;
    }
    Heading v;
    v.doc.tipfat.doc_type = "DD";
    v.doc.tipfat.number_suffix = "B";
    v.print.voucher_flag = 'X';
    // With the voucher flag set the document number is left out, but its suffix and date keep
    // their places on the row.
    EXPECT_FALSE(v.has(20, 0, "   12"));
    EXPECT_TRUE(v.has(20, 5, "/B"));
    EXPECT_TRUE(v.has(20, 13, "02/03/2025"));

    Heading d;
    d.doc.tipfat.doc_payment_code = "   3";
    d.doc.first_due_record = 40;
    // Builds 30/04/25 up to 35/04/25. Days past the month's end do no harm, because the heading
    // prints these texts as they are.
    for (int i = 0; i < 6; ++i) d.doc.due_dates[static_cast<size_t>(i)] = "3" + std::to_string(i) + "/04/25    100.00";
    d.doc.payment.pay_description = "RIBA 30-60-90";
    EXPECT_TRUE(d.has(21, 19, "RIBA 30-60-90"));
    EXPECT_TRUE(d.has(22, 2, "Scadenze: (30/04/25    100.00) (31/04/25    100.00) (32/04/25    100.00)"));
    // The second three dates go to row 45, behind ten blanks that match the width of "Scadenze: "
    // and keep both rows aligned.
    EXPECT_TRUE(d.has(45, 2, "          (33/04/25    100.00) (34/04/25    100.00) (35/04/25    100.00)"));
    d.doc.payment.pay_basis = "C";  // cash: no due dates
    EXPECT_EQ(d.pcl().find("Scadenze"), std::string::npos);
}

}  // namespace
}  // namespace qira::documents::output
