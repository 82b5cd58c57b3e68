/*
 * Checks the load bill from page text to finished PDF. load_bill_page builds the PCL for one page
 * carrying two copies of the bill, and print_load_bill puts it on a form made of a soft font
 * overlay and a PDF, then leaves LASER plus the suffix in the work folder. BillFixture supplies
 * both form files and a filled movement, and single tests remove or alter parts of it. The PDFs
 * are read back with pdfinfo and pdftotext, which must be installed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "archives/numtext.h"
#include "deror_fixture.h"
#include "framework/pcl.h"
#include "programs/DEROR/load_bill.h"
#include "testsupport/tmux.h"

namespace qira::deror {
namespace {

using namespace archives;
using testing::DerorFolder;
namespace fs = std::filesystem;

// A form overlay as the installation supplies it: a macro holding a soft
// font whose data carries NUL bytes.
const std::string overlay = std::string("\x1B&f612Y\x1B&f0X\x1B)s8W") + std::string("\0\x01\0\x02" "ABCD", 8) +
                            "\x1B&f1X\x1B&f612Y\x1B&f10X";

// The folder is declared first and so exists before the constructor body writes the form files
// into it. Tests may change any member before printing.
struct BillFixture {
    DerorFolder folder{"deror-bill"};
    Dikta company;
    LoadedMovement movement;
    LoadBillFiles files;

    BillFixture() {
        testsupport::write_file(folder.work() / "fon612.prn", overlay);
        const framework::PclConversion form =
            framework::pcl_to_pdf("\x1B" "E\x1B&a10R\x1B&a1CMODULO BOLLETTA\f", folder.work() / "BOLSAN.PDF");
        // An ASSERT macro returns from the function and cannot be used in a constructor, so a
        // failed conversion is only recorded here and the test runs on.
        EXPECT_TRUE(form.ok) << form.message;
        company.company_name = "OLEIFICIO PROVA SRL";
        company.company_address = "VIA ROMA 1";
        company.company_city = "BARI";
        company.company_vat_number = "01234567890";
        company.company_phone = "080123456";
        movement.fields.pom_entry_date = "151023";
        movement.fields.pom_bill_number = "42/A";
        movement.fields.pom_ddt_date = "141023";
        movement.fields.pom_ddt_number = "123";
        movement.fields.pom_transport_by = "V";
        movement.supplier = 1;
        movement.supplier_record.party_name = "FRANTOIO ROSSI";
        movement.supplier_record.party_town = "ANDRIA";
        movement.carrier = 1;
        movement.carrier_record.carrier_name = "TRASPORTI VERDI";
        movement.gross = 1500;
        movement.tare = 500;
        movement.net = 1000;
        files.folder = folder.work();
        files.suffix = "0001";
        // The command true exits at once with success, so printing opens no viewer window.
        files.viewer_command = "true";
    }
};

// Counts overlapping matches too, since the search resumes one character after each hit: "aa"
// occurs twice in "aaa".
int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(LoadBill, OnePageOverTheFormWithBothCopies) {
    BillFixture b;
    const std::string page = load_bill_page(b.company, b.movement, transport_heading("V", ""));
    // Row numbers carry the blank of the number's sign position.
    EXPECT_NE(page.find("\x1B&a 3R\x1B&a1COLEIFICIO PROVA SRL"), std::string::npos);
    // The second copy starts 34 rows below the first, at row 37 instead of 3. Row 56 below
    // therefore belongs to the second copy, with the net weight right-aligned in eight places.
    EXPECT_NE(page.find("\x1B&a 37R\x1B&a1COLEIFICIO PROVA SRL"), std::string::npos);
    EXPECT_NE(page.find("\x1B&a 56R\x1B&a46C    1000\r\n"), std::string::npos);

    const process::Outcome printed = print_load_bill(b.files, b.company, b.movement, "VETTORE     ");
    ASSERT_TRUE(printed.ok) << printed.message;
    const fs::path pdf = b.folder.work() / "LASER0001.PDF";
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_FALSE(fs::exists(b.folder.work() / "LAS10001.PDF"));
    // The print file must begin with the overlay byte for byte, NULs included; treating it as a C
    // string would cut it short.
    EXPECT_EQ(b.folder.file("LASER0001").substr(0, overlay.size()), overlay);
    const std::string info = testsupport::run_program({"pdfinfo", pdf.string()}, true);
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\\n"))) << info;
    const std::string text = testsupport::run_program({"pdftotext", "-layout", pdf.string(), "-"}, true);
    // Each text is expected twice, once for each copy, while the form's own title further down
    // appears once because both copies share one page.
    for (const char* shown : {"FRANTOIO ROSSI", "VETTORE", "TRASPORTI VERDI", "Tel: 080123456", "15/10/23", "14/10/23"})
        EXPECT_EQ(occurrences(text, shown), 2) << shown;
    EXPECT_TRUE(std::regex_search(text, std::regex("1500 +500 +1000")));
    EXPECT_EQ(occurrences(text, "MODULO BOLLETTA"), 1);
    // The overlay's macro commands end in X, and no such letter may show up alone on a line as
    // printed text.
    EXPECT_FALSE(std::regex_search(text, std::regex("(^|\\n)\\s*X\\s*(\\n|$)")));
}

TEST(LoadBill, ControlBytesInPartyTextsBecomeBlanks) {
    BillFixture b;
    // Nine bytes: ROSSI, an escape, E, a NUL and X. Escape followed by E is the PCL reset, which
    // would disturb the page if it came through; each control byte turns into one blank instead,
    // giving "ROSSI E X".
    b.movement.supplier_record.party_name = std::string("ROSSI\x1B" "E\0X", 9);
    const std::string page = load_bill_page(b.company, b.movement, "VETTORE     ");
    EXPECT_NE(page.find("\x1B&a42CROSSI E X"), std::string::npos);
    EXPECT_EQ(page.find('\0'), std::string::npos);
}

// Neither the firm's nor the suite's copy of a form file.
TEST(LoadBill, MissingFormFilesAreNamedAndNothingIsShown) {
    for (const char* missing : {"fon612.prn", "BOLSAN.PDF"}) {
        BillFixture b;
        // Points the suite's data at a folder that does not exist, so its form cannot stand in for
        // the one removed. The variable has to stay set until the print is done.
        const testsupport::EnvVar no_suite_forms("QIRA_DATA_DIR", (b.folder.work() / "nowhere").c_str());
        fs::remove(b.folder.work() / missing);
        const process::Outcome printed = print_load_bill(b.files, b.company, b.movement, "VETTORE     ");
        EXPECT_FALSE(printed.ok);
        EXPECT_NE(printed.message.find(missing), std::string::npos) << printed.message;
        EXPECT_FALSE(fs::exists(b.folder.work() / "LASER0001.PDF"));
    }
}

// On a fresh install the bill lies on the suite's own form after its soft font.
TEST(LoadBill, FreshInstallUsesTheSuitesForm) {
    BillFixture b;
    for (const char* name : {"fon612.prn", "BOLSAN.PDF"}) fs::remove(b.folder.work() / name);
    const process::Outcome printed = print_load_bill(b.files, b.company, b.movement, "VETTORE     ");
    ASSERT_TRUE(printed.ok) << printed.message;
    const std::string text =
        testsupport::run_program({"pdftotext", "-layout", (b.folder.work() / "LASER0001.PDF").string(), "-"}, true);
    for (const char* expected : {"BOLLETTA DI CARICO", "Conferente", "Peso netto Kg", "VETTORE"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The suite's form is used from where it lies and is not copied into the work folder.
    EXPECT_FALSE(fs::exists(b.folder.work() / "BOLSAN.PDF"));
}

// Headings are padded to 12 characters. For a letter other than M, D or V, as with X here, the
// second argument comes back unchanged.
TEST(LoadBill, TransportHeadings) {
    EXPECT_EQ(transport_heading("M", ""), "MITTENTE    ");
    EXPECT_EQ(transport_heading("D", ""), "DESTINATARIO");
    EXPECT_EQ(transport_heading("V", ""), "VETTORE     ");
    EXPECT_EQ(transport_heading("X", "MITTENTE    "), "MITTENTE    ");
}

}  // namespace
}  // namespace qira::deror
