// The receipt page: each item at its row and column, numbers whole, texts
// cleaned, and one page however the records look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "archives/numtext.h"
#include "archives/record.h"
#include "citrus/tests/citrus_folder.h"
#include "framework/pcl.h"
#include "programs/citrustools/receipt.h"
#include "testsupport/work_folder.h"

namespace qira::citrustools {
namespace {

namespace fs = std::filesystem;
using citrus::testing::num;

// Checks the printer page that receipt_page returns as one string of escape sequences and text.
// worked_example supplies a filled set of sources, the tests render it as it is or with a few
// fields changed, and item_at reads back what was placed at a given row and column. The last test
// starts from empty sources and also converts the page to PDF to count its pages. Expected texts
// include their padding, so a changed field width fails here just as a wrong amount does.
ReceiptSources worked_example() {
    ReceiptSources s;
    s.company.company_name = "AZIENDA PROVA";
    s.delivery = citrus::testing::worked_example();
    s.supplier.party_name = "ROSSI MARIO";
    s.product_description = "ARANCE TAROCCO";
    s.crate_unit_kg = 1.5f;
    return s;
}

// The text of the item written at (row, column), or "<none>".
std::string item_at(const std::string& page, int row, int column) {
    // Must match the page byte for byte: a space before the row, none before the column. The
    // closing C keeps column 4 from matching column 42.
    const std::string head = "\x1b&a " + std::to_string(row) + "R\x1b&a" + std::to_string(column) + "C";
    const size_t at = page.find(head);
    if (at == std::string::npos) return "<none>";
    const size_t from = at + head.size();
    return page.substr(from, page.find("\r\n", from) - from);
}

TEST(Receipt, WorkedExampleItemsAndFrame) {
    const std::string page = receipt_page(worked_example());
    // "\x1b" and "E" are separate literals because E is a hex digit and would otherwise be read as
    // part of the escape.
    EXPECT_TRUE(page.starts_with("\x1b(612  X\x1b" "E\x1b&l26A\x1b&a0P\x1b&l0E\x1b&a0L\x1b&k12H\x1b&l8C\x1b*t300R\x1b&l0L\r\n"
                                 "\x1b(s3T\x1b(s0S\x1b(s0P\x1b(s10H\r\n"));
    EXPECT_TRUE(page.ends_with("\x1b(s-7B\x1b(s3T\x1b(s0S\x1b(s0P\x1b(s10H\r\n\f"));
    EXPECT_EQ(item_at(page, 1, 71), "(   1)");
    EXPECT_EQ(item_at(page, 2, 42), "ROSSI MARIO");
    EXPECT_EQ(item_at(page, 12, 39), "58");
    EXPECT_EQ(item_at(page, 12, 44), "15/10/24");
    EXPECT_EQ(item_at(page, 15, 67), "INDUSTRIA");
    // item_at sees only what follows the position, so the stroke weight set just before it needs a
    // search of the raw page.
    EXPECT_NE(page.find("\x1b(s4B\x1b&a 15R\x1b&a67C"), std::string::npos);
    EXPECT_EQ(item_at(page, 17, 42), "MITTENTE    ");
    EXPECT_EQ(item_at(page, 18, 42), "<none>");
    EXPECT_EQ(item_at(page, 24, 0), "  1 ARANCE TAROCCO              ");
    EXPECT_EQ(item_at(page, 24, 38), "  20");
    // The weights follow on from each other: 1000 - 80 = 920, then 920 - 46 = 874. At 0.35 that
    // gives 305.90, and with 12.24 added the total is 318.14.
    EXPECT_EQ(item_at(page, 24, 43), "    1000");
    EXPECT_EQ(item_at(page, 24, 52), "      80");
    EXPECT_EQ(item_at(page, 24, 62), "     920");
    EXPECT_EQ(item_at(page, 24, 71), "      46");
    EXPECT_EQ(item_at(page, 24, 81), "     874");
    EXPECT_EQ(item_at(page, 24, 91), "0.350000");
    EXPECT_EQ(item_at(page, 24, 101), "   305.90");
    EXPECT_EQ(item_at(page, 49, 52), "   305.90");
    EXPECT_EQ(item_at(page, 51, 52), "    12.24");
    EXPECT_EQ(item_at(page, 54, 52), "   318.14");
    EXPECT_NE(page.find("\x1b&a 9R\x1b&a42C"), std::string::npos);
}

TEST(Receipt, TextsChosenFromCodes) {
    struct Case {
        const char* transport;
        long type;
        const char* transport_text;
        const char* type_text;
    };
    // Known transport texts are padded to the 12 characters of DESTINATARIO. Unknown codes must
    // still write their position, with empty text.
    for (const Case& c : {Case{"C", 2, "DESTINATARIO", "COMMERCIO"}, Case{"T", 3, "VETTORE     ", "ALTRO"},
                          Case{"X", 7, "", ""}}) {
        ReceiptSources s = worked_example();
        s.delivery.transport = c.transport;
        s.delivery.delivery_type = num(static_cast<float>(c.type));
        const std::string page = receipt_page(s);
        EXPECT_EQ(item_at(page, 17, 42), c.transport_text) << c.transport;
        EXPECT_EQ(item_at(page, 15, 67), c.type_text) << c.type;
    }
}

TEST(Receipt, CarrierAndLongCodesAndDescription) {
    ReceiptSources s = worked_example();
    s.delivery.carrier = num(3);
    s.carrier_name = "TRASPORTI VELOCI";
    s.delivery.grower = num(12345);
    s.delivery.product = num(12345);
    s.product_description = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrs";
    const std::string page = receipt_page(s);
    EXPECT_EQ(item_at(page, 18, 42), "TRASPORTI VELOCI");
    EXPECT_EQ(item_at(page, 1, 71), "(12345)");
    // The wider code pushes the text right and it gives way before "Kg".
    EXPECT_EQ(item_at(page, 24, 0), "12345 ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // Row 25 starts at the 29th character whatever the code's width, so here 0 and 1 appear on
    // neither row.
    EXPECT_EQ(item_at(page, 25, 0), "    23456789abcdefghijklmnopqrs");
    // A blank carrier name prints no row 18.
    s.carrier_name = "   ";
    EXPECT_EQ(item_at(receipt_page(s), 18, 42), "<none>");
}

// An empty delivery (a record never written) and texts carrying control
// bytes still give one page: the heading and zero amounts.
TEST(Receipt, EmptyDeliveryAndControlBytesGiveOnePage) {
    testsupport::WorkFolder folder("citrustools-receipt-page");
    ReceiptSources empty;
    archives::L_302(archives::Record(archives::Movagr_length), empty.delivery);
    // The length 16 counts 7 letters, the escape byte and 8 more characters. Only the escape byte
    // turns into a space.
    empty.company.company_name = std::string("AZIENDA\x1b%-12345X", 16);
    empty.supplier.party_name = std::string(40, '\0');
    const std::string page = receipt_page(empty);
    EXPECT_EQ(page.find('\0'), std::string::npos);
    EXPECT_EQ(item_at(page, 1, 1), "AZIENDA %-12345X");
    EXPECT_EQ(item_at(page, 54, 52), "     0.00");
    const framework::PclConversion converted = framework::pcl_to_pdf(page, folder.path() / "R.PDF");
    // Stops here on a failed conversion, whose page count would mean nothing.
    ASSERT_TRUE(converted.ok) << converted.message;
    EXPECT_EQ(converted.pages, 1);
}

}  // namespace
}  // namespace qira::citrustools
