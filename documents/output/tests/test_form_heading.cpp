/*
 * Prints the form heading over a small background PDF and reads the PCL left in LASER03 to see
 * where each item landed. FormPass holds a folder, a pipeline and an invoice ready to print; tests
 * change doc or print and then call print_form_heading. An expected item includes its row, column
 * and line end, so a match proves both the place and the whole text. Opened files are recorded
 * instead of shown.
 */
#include <gtest/gtest.h>

#include "documents/output/tests/layout_fixture.h"
#include "framework/pcl.h"

namespace qira::documents::output {
namespace {

using namespace testing;

// The open callback keeps a pointer to this object, so a pass has to stay where it was built. Each
// case makes a new one, which also gives it an empty folder.
struct FormPass {
    testsupport::TempFolder folder{"qira-form"};
    framework::PdfPipeline pipeline;
    LoadedDocument doc = invoice_12();
    PrintSettings print;
    std::vector<fs::path> opened;
    // Built from pipeline, which therefore has to be declared before it.
    OutputTarget target{pipeline, {}, {}, {}, {}};
    FormPass() {
        pipeline.folder = folder.path();
        pipeline.name_suffix = "03";
        EXPECT_TRUE(framework::pcl_to_pdf("\x1B&a60R\x1B&a5CMODULO\r\n", folder / "FATTURA.PDF").ok);
        print.company = company();
        print.addressee.name = "ROSSI MARIO";
        print.addressee.vat_number = "01234567890";
        print.title = " FATTURA             ";
        print.answer = "S";
        target.open = [this](const fs::path& pdf) {
            opened.push_back(pdf);
            return Outcome{true, {}};
        };
    }
    std::string pcl() const { return testsupport::read_file(folder / "LASER03"); }
};

TEST(FormHeading, ModelsPlaceTheAddresseeAndMakeAPageToShow) {
    // Model 2 puts the name at row 2, column 49 and the telephone at row 6, column 61; model 3
    // puts them at rows 12 and 13, column 2. The other items expected below share their places in
    // both models.
    for (int model : {2, 3}) {
        FormPass f;
        f.print.layout_model = model;
        f.doc.party.party_phone = "080123";
        const LayoutResult result = print_form_heading(f.doc, f.print, f.target);
        ASSERT_TRUE(result.outcome.ok) << result.outcome.message;
        EXPECT_EQ(result.pages, 1);
        ASSERT_EQ(f.opened.size(), 1u);
        EXPECT_EQ(f.opened[0], f.folder / "LASER03.PDF");
        const std::string pcl = f.pcl();
        EXPECT_NE(pcl.find(item(model == 2 ? 2 : 12, model == 2 ? 49 : 2, "ROSSI MARIO")), std::string::npos);
        EXPECT_NE(pcl.find(item(model == 2 ? 6 : 13, model == 2 ? 61 : 2, "Telefono: 080123")), std::string::npos);
        EXPECT_NE(pcl.find(item(8, 49, "01234567890              ")), std::string::npos);
        EXPECT_NE(pcl.find(item(14, 2, "   12")), std::string::npos);
        EXPECT_NE(pcl.find(item(14, 29, " FATTURA             ")), std::string::npos);
        EXPECT_EQ(pcl.find("\x1B" "E"), std::string::npos);  // no printer reset over the form
    }
}

TEST(FormHeading, TitlePlacesByTypeAndImmediateInvoice) {
    struct Case {
        const char* type;
        const char* immediate;
        int row, column;
        const char* pitch;
    };
    for (const Case& c : {Case{"DD", "N", 14, 17, "7H"}, Case{"FT", "S", 14, 40, "17H"}, Case{"FT", "N", 14, 29, "12H"},
                          Case{"NC", "N", 14, 48, "20H"}}) {
        FormPass f;
        f.doc.tipfat.doc_type = c.type;
        f.print.options.print_immediate = c.immediate;
        f.print.title = "TITOLO";
        ASSERT_TRUE(print_form_heading(f.doc, f.print, f.target).outcome.ok);
        const std::string pcl = f.pcl();
        const std::string title = item(c.row, c.column, "TITOLO");
        const size_t at = pcl.find(title);
        ASSERT_NE(at, std::string::npos) << c.type << c.immediate;
        // The last font sequence before the title must be the pitch expected for it. Looking back
        // from the title allows for other output in between, since a pitch already in force is not
        // written again.
        EXPECT_EQ(pcl.rfind(std::string("(s") + c.pitch, at), pcl.rfind("(s", at)) << c.type << c.immediate;
    }
    FormPass fee;
    fee.doc.tipfat.doc_type = "FA";
    ASSERT_TRUE(print_form_heading(fee.doc, fee.print, fee.target).outcome.ok);
    // Type FA prints the bare word one row higher than the other types; the line end in the
    // expected item rules out the padded title.
    EXPECT_NE(fee.pcl().find(item(13, 29, "FATTURA")), std::string::npos);
}

}  // namespace
}  // namespace qira::documents::output
