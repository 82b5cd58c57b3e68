// The row table: order within a date, operation numbers, packaging pairs,
// quantities by direction, the checks listed, and more rows than a
// four-digit key could hold.
#include "oilregister/row_table.h"

#include <gtest/gtest.h>

#include "archives/layouts.h"
#include "oilregister/operation_codes.h"
#include "oilregister/upload_records.h"
#include "testsupport/work_folder.h"

namespace qira::oilregister {
namespace {

using namespace archives;

// Builds a row that passes the record checks, so a test changes just the columns it is about. The
// date in column 1 is yyyymmdd, to sort as text, while the document date in column 3 is ddmmyy.
// Columns 4 and 5 are the party kind and number, 9 the category, 12 the lot, 13 the tank and 21
// the macro-area.
ExportRow row(std::string date, std::string key, std::string code, std::string qty, std::string direction = "S",
              std::string product = "S") {
    ExportRow r;
    r.col(1) = std::move(date);
    r.order_key = std::move(key);
    r.col(2) = "15";
    r.col(3) = "120325";
    r.col(4) = "C";
    r.col(5) = "1";
    r.col(6) = std::move(code);
    r.col(8) = std::move(qty);
    r.col(9) = "2";
    r.col(12) = "LOTTO A";
    r.col(13) = "1";
    r.col(14) = std::move(product);
    r.col(19) = std::move(direction);
    r.col(21) = "1";
    return r;
}

class RowTableTest : public ::testing::Test {
protected:
    RowTableTest() { archive_.O(Tele_slot); }
    // Closes the error list before returning, so that a test can read FILERR.TXT straight after
    // the call.
    long write(const RowTable& table) {
        ErrorList errors("FILERR.TXT");
        const long n = table.write_records(archive_, firm_, lookups_, CodeRules::read(archive_), errors);
        errors.close();
        return n;
    }
    Record record(long k) { return archive_.file(Tele_slot).get(k); }
    std::string field(long k, long n) { return std::string(upload_field(record(k), n)); }

    testsupport::WorkAndRoot folders_{"qira-rowtable"};
    Archive archive_;
    ExportFirm firm_{"01234567890", "12345", 0};
    ExportLookups lookups_{[](char kind, long n) { return std::string(1, kind) + std::to_string(n); },
                           [](long tank) { return tank == 1 ? std::string("S01") : std::string(); }};
};

TEST_F(RowTableTest, OrderWithinADateAndNumbersRestartingOnEachDate) {
    RowTable t;
    // Rows are added out of order on purpose. The expected order within a date is that of the keys
    // as text, where a blank comes before a digit: "    7", "   12", "0", "99999".
    t.add(row("20250214", "   12", "S1", "12"));
    t.add(row("20250215", "    1", "S1", "99"));
    t.add(row("20250214", "    7", "S1", "7"));
    t.add(row("20250214", "99999", "G8", "1000", "C", "Z"));
    t.add(row("20250214", "0", "S1", "55"));
    // Numbering starts after the base: the four rows of 14 February get 101 to 104, and 15
    // February begins at 101 again.
    firm_.operation_base = 100;
    ASSERT_EQ(write(t), 5);
    // Quantities are written in thousandths over 13 digits, so 7 becomes 7000. The fourth entry is
    // empty because that row has its quantity in field 22, checked below.
    const char* quantities[] = {"0000000007000", "0000000012000", "0000000055000", "", "0000000099000"};
    for (long k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        if (k != 4) {
            EXPECT_EQ(field(k, 24), quantities[k - 1]);
        }
        EXPECT_TRUE(check_movement_record(record(k)).empty()) << check_movement_record(record(k)).front();
    }
    EXPECT_EQ(field(4, 22), "0000001000000");  // the pomace processing row comes last in its day
    EXPECT_EQ(field(1, 3), "0000000101");
    EXPECT_EQ(field(4, 3), "0000000104");
    EXPECT_EQ(field(5, 3), "0000000101");  // a new date starts again
    EXPECT_EQ(field(5, 4), "15022025");
    EXPECT_EQ(field(1, 12), "S01       ");  // the tank's registry identifier
    EXPECT_EQ(field(1, 8), "C1        ");
}

TEST_F(RowTableTest, PackagingPairsOnlyWithinOneDocumentAndLot) {
    RowTable t;
    // The unload of 91.6 and the packed load of 8.03 share document 15 and the lot, so they merge
    // into one record: unload in field 24, packed quantity in field 25.
    t.add(row("20250214", "    1", "L", "91.6"));
    ExportRow packed = row("20250214", "    2", "L", "8.03", "C", "C");
    t.add(packed);
    ExportRow other = row("20250214", "    3", "L", "50");
    other.col(2) = "16";  // another document
    t.add(other);
    // This packed load is back in document 15, while the row before it belongs to 16. They stay
    // apart, which makes three records out of four rows.
    t.add(row("20250214", "    4", "L", "10", "C", "C"));
    ASSERT_EQ(write(t), 3);
    EXPECT_EQ(field(1, 24), "0000000091600");
    EXPECT_EQ(field(1, 25), "0000000008030");  // 8.03 l rounded, not cut to 8029
    EXPECT_EQ(field(2, 24), "0000000050000");
    EXPECT_EQ(field(2, 25), "0000000000000");
    EXPECT_EQ(field(3, 25), "0000000010000");
}

TEST_F(RowTableTest, QuantitiesByDirectionCategoriesAndMacroAreas) {
    RowTable t;
    // Direction X counts on both sides: 250 appears as 250000 in the load field 23 and in the
    // unload field 24.
    ExportRow x = row("20250214", "    1", "T1", "250", "X");
    x.col(9) = "11";
    t.add(x);
    // A negative unload changes side instead of being written with a sign: -12.5 gives 12500 in
    // the load field 23 and zero in the unload field 24.
    ExportRow back = row("20250214", "    2", "C0", "-12.5", "S");  // a return: loaded back
    back.col(9) = "3";
    back.col(21) = "9";
    t.add(back);
    ASSERT_EQ(write(t), 2);
    EXPECT_EQ(field(1, 23), "0000000250000");
    EXPECT_EQ(field(1, 24), "0000000250000");
    EXPECT_EQ(field(1, 15), "11");
    EXPECT_EQ(field(1, 17), "00");  // category above 3: no macro-area
    EXPECT_EQ(field(2, 23), "0000000012500");
    EXPECT_EQ(field(2, 24), "0000000000000");
    EXPECT_EQ(field(2, 15), "03");
    EXPECT_EQ(field(2, 17), "09");
}

TEST_F(RowTableTest, FailedChecksAreListedAndTheRecordWritten) {
    RowTable t;
    // One row breaks several rules together: a code that is not accepted, no lot and no tank. The
    // missing CUAA is added below through the firm.
    ExportRow bad = row("20250214", "    1", "TR2", "10");
    bad.col(12).clear();
    bad.col(13).clear();
    bad.col(25) = "NOTA;CON\nA CAPO";
    t.add(bad);
    firm_.cuaa.clear();
    // A failed check does not hold the record back; it is written and also listed.
    ASSERT_EQ(write(t), 1);
    // In the note the semicolon becomes a comma and the line break a blank.
    EXPECT_EQ(field(1, 29).substr(0, 14), "NOTA,CON A CAP");
    const std::string list = testsupport::read_file("FILERR.TXT");
    // The prefix with document number and date is searched together with each message, so every
    // failure has to identify its document by itself.
    for (const char* m : {"[manca il CUAA della ditta", "[manca il numero di lotto/cisterna",
                          "[codice operazione mancante o errato"})
        EXPECT_NE(list.find("Movimenti:    0--Doc         15 del 12032025 " + std::string(m)), std::string::npos)
            << m << "\n" << list;
}

TEST_F(RowTableTest, MoreRowsThanAFourDigitKeyHolds) {
    RowTable t;
    // Date and key are the same in all the rows. That the last record holds quantity 10001 shows
    // that the last row added stays last among equals.
    for (int i = 0; i < 10001; ++i) t.add(row("20250214", "    1", "S1", std::to_string(i + 1)));
    ASSERT_EQ(write(t), 10001);
    EXPECT_EQ(field(10001, 24), "0000010001000");
    EXPECT_EQ(field(10001, 3), "0000010001");
    EXPECT_EQ(archive_.file(Tele_slot).count(), 10001);
}

// The correction options: the records of the code numbered from the
// starting progressive, dated as given, noted with their own date; with
// "only this code" the others are left out.
TEST_F(RowTableTest, CorrectionOptionsRenumberAndRedateTheirCode) {
    RowTable t;
    t.add(row("20250312", "    1", "C0", "10", "C"));
    t.add(row("20250312", "    2", "S1", "20"));
    t.add(row("20250313", "    3", "C0", "30", "C"));
    // The start number and date replace those of the C0 records. The note is put together as first
    // text, the original operation date, then second text, so the real date remains readable.
    Correction c;
    c.code = "C0";
    c.start = 7;
    c.date = "010325";
    c.note1 = "DATA DELL'OPERAZIONE";
    c.note2 = "INVIATA DOPO.";
    // The list is opened here because the write helper of the fixture takes no correction.
    ErrorList errors("FILERR.TXT");
    ASSERT_EQ(t.write_records(archive_, firm_, lookups_, CodeRules::read(archive_), errors, c), 3);
    EXPECT_EQ(field(1, 3), "0000000007");
    EXPECT_EQ(field(1, 4), "01032025");
    EXPECT_EQ(trim(field(1, 29)), "DATA DELL'OPERAZIONE 12.03.2025. INVIATA DOPO.");
    EXPECT_EQ(field(2, 3), "0000000002");  // another code keeps its number and date
    EXPECT_EQ(field(2, 4), "12032025");
    // The C0 numbers run on across dates, 7 on 12 March and 8 on 13 March, whereas ordinary
    // numbers restart with the date.
    EXPECT_EQ(field(3, 3), "0000000008");
    c.only_this = true;
    // The same table is written a second time, so the first run must have left its rows intact;
    // now the S1 row is skipped.
    EXPECT_EQ(t.write_records(archive_, firm_, lookups_, CodeRules::read(archive_), errors, c), 2);
    errors.close();
}

}  // namespace
}  // namespace qira::oilregister
