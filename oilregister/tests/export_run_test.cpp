// The register movement pass, the send copy into C:\TELE and the send
// numbers taken under the lock.
#include <gtest/gtest.h>

#include <filesystem>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "oilregister/register_pass.h"
#include "oilregister/send_copy.h"
#include "oilregister/send_state.h"
#include "oilregister/upload_records.h"
#include "testsupport/company.h"
#include "testsupport/work_folder.h"

namespace qira::oilregister {
namespace {

using namespace archives;
namespace fs = std::filesystem;

// Checks three stages of an export run on files in a work folder: register movements becoming
// upload records, the finished file copied under its send name, and the send numbers and dates
// kept in LASTDATE. The movement test stores moves through company_, collects rows in a RowTable
// and reads the written records back. The send number tests share the fixture's archive codes,
// which decide the files used, while the copy test needs only a folder of its own.
class ExportRunTest : public ::testing::Test {
protected:
    ExportRunTest() {
        Codes& c = archive_.codes();
        c.year = "14";
        c.company = "001";
        c.archive = "001";
        archive_.O(Indfat_slot);
        archive_.O(Morego_slot);
    }
    static Morego bulk(std::string date, std::string kg) {
        Morego m;
        m.reg_operation_date = std::move(date);
        m.reg_operation_code = "S1";
        // The value comes from the parsed text, then the text is put back exactly as given, so
        // "25000.25" does not depend on how a float is printed, and an empty kg stays blank.
        m.reg_bulk_kg = number_field(static_cast<float>(read_number(kg)));
        m.reg_bulk_kg.text = kg;
        m.reg_movement_kind = "S";
        m.reg_document_number = "12";
        return m;
    }

    // The order of the members matters: the archive works inside the folder, and company_ is built
    // on the archive.
    testsupport::WorkAndRoot folders_{"qira-export-run"};
    Archive archive_;
    testsupport::Company company_{archive_};
};

TEST_F(ExportRunTest, RegisterMovesOfThePeriodBecomeRows) {
    // Dated on the last day of the period, as move 4 is on the first: both limits are included.
    Morego packed = bulk("311214", "");
    packed.reg_packaged_litres = number_field(750);
    packed.reg_vintage = "2014";  // dropped: no PGI flag
    packed.reg_note1 = "UNO";
    packed.reg_note2 = "DUE";
    company_.register_move(1, packed);
    Morego not_sent = bulk("311214", "100");
    not_sent.reg_send_to_registry = "N";
    company_.register_move(2, not_sent);
    company_.register_move(3, bulk("010115", "100"));  // after the period
    Morego pgi = bulk("011214", "25000.25");
    pgi.reg_pgi = "X";
    pgi.reg_vintage = "2014";
    pgi.reg_document_date = "301114";
    pgi.reg_party_code = number_field(9003);
    pgi.reg_insert_priority = "X";
    company_.register_move(4, pgi);

    RowTable table;
    // Moves 1 and 4 only: move 2 is marked "N" and move 3 falls one day after the period.
    ASSERT_EQ(rows_from_register_moves(archive_, {"011214", "311214"}, table), 2);
    // The rows themselves are checked through the records they make.
    archive_.O(Tele_slot);
    ErrorList errors("FILERR.TXT");
    ASSERT_EQ(table.write_records(archive_, {"01234567890", "0000000001", 0}, {}, CodeRules::read(archive_), errors),
              2);
    errors.close();
    // Move 4 was stored last but comes out first, so the records do not follow the move numbers.
    const Record first = archive_.file(Tele_slot).get(1);   // 1 December, priority
    const Record second = archive_.file(Tele_slot).get(2);  // 31 December
    EXPECT_EQ(trim(upload_field(first, 4)), "01122014");
    EXPECT_EQ(trim(upload_field(first, 6)), "30112014");
    EXPECT_EQ(trim(upload_field(first, 43)), "2014");
    EXPECT_EQ(trim(upload_field(second, 4)), "31122014");
    EXPECT_EQ(trim(upload_field(second, 6)), "31122014");  // no document date: the movement's
    EXPECT_EQ(trim(upload_field(second, 43)), "");
    EXPECT_EQ(trim(upload_field(second, 29)), "UNO DUE");
}

TEST(SendCopy, NamesAndTheCopyIntoTheSendFolder) {
    testsupport::WorkAndRoot folders("qira-send-copy");
    // The code is trimmed, 150315 turns into 20150315 and 7 is padded to five digits.
    EXPECT_EQ(send_file_name(" 01234567890 ", "150315", 7, "OPERREGI"), "01234567890_20150315_00007_OPERREGI.TXT");
    EXPECT_EQ(send_file_name("X", "150315", 123, "ANAGFCTO"), "X_20150315_00123_ANAGFCTO.TXT");
    // Refused are an empty name, path separators, a leading dot, a blank and a semicolon. The
    // check returns the problem as text, empty for a good name.
    for (const char* bad : {"", "../ALTRO.TXT", "A/B.TXT", ".NASCOSTO", "A B.TXT", "A;B"})
        EXPECT_FALSE(send_name_problem(bad).empty()) << bad;

    testsupport::write_file("TELE.TXT", "uno\r\n");
    const fs::path folder = send_folder();
    // An empty string means the copy succeeded; the failures below return a message.
    EXPECT_EQ(copy_to_send_folder("TELE.TXT", folder, "A.TXT"), "");
    EXPECT_EQ(testsupport::read_file(folder / "A.TXT"), "uno\r\n");
    // Never over a file already sent, never half a file under a send name.
    testsupport::write_file("TELE.TXT", "due\r\n");
    EXPECT_NE(copy_to_send_folder("TELE.TXT", folder, "A.TXT"), "");
    EXPECT_EQ(testsupport::read_file(folder / "A.TXT"), "uno\r\n");
    EXPECT_NE(copy_to_send_folder("MANCA.TXT", folder, "B.TXT"), "");
    EXPECT_NE(copy_to_send_folder("TELE.TXT", folder, "../B.TXT"), "");
    size_t files = 0;
    // Counts everything except A.TXT, so a partial or temporary file left by one of the three
    // failed copies would show up.
    for (const auto& e : fs::directory_iterator(folder)) files += e.path().filename() != "A.TXT";
    EXPECT_EQ(files, 0u);
}

TEST_F(ExportRunTest, SendNumbersAreTakenOnceAndDatesStoredApart) {
    Archive other;  // a second terminal on the same files
    // The same codes in the same work folder lead both archives to the same files.
    other.codes() = archive_.codes();
    EXPECT_EQ(take_send_number(archive_, false, SendKind::movements), 1);
    // Gets 2 although this archive never took 1, so the number comes from the file and not from
    // memory.
    EXPECT_EQ(take_send_number(other, false, SendKind::movements), 2);
    // Movements and subjects are numbered separately, so the first subjects number is still 1.
    EXPECT_EQ(take_send_number(archive_, false, SendKind::subjects), 1);
    store_send_date(other, SendKind::movements, "311214");
    const SendState s = read_send_state(archive_, false);
    EXPECT_EQ(s.movements_number, 2);
    EXPECT_EQ(s.subjects_number, 1);
    EXPECT_EQ(s.movements_date, "311214");
    EXPECT_EQ(trim(s.subjects_date), "");
}

// Shared with the oil mill: the numbers in its LASTDATE (its folder, its
// company code), the dates in the company's own.
TEST_F(ExportRunTest, SharedSendNumbersGoToTheOilMillsLastdate) {
    // Created first, because the register folder is a path relative to the work folder. It ends in
    // a slash, as the file is then found at MILL/LASTDATE.002.
    fs::create_directories("MILL");
    archive_.codes().register_folder = "MILL/";
    archive_.codes().register_company = "002";
    EXPECT_EQ(take_send_number(archive_, true, SendKind::movements), 1);
    EXPECT_EQ(take_send_number(archive_, true, SendKind::movements), 2);
    // Takes no shared flag, unlike take_send_number: the date lands in the company's own file, as
    // the checks below show.
    store_send_date(archive_, SendKind::movements, "311214");
    archive_.close_all();
    const std::string mill = testsupport::read_file("MILL/LASTDATE.002");
    // Guards the cut below, since substr throws on a file shorter than 74 bytes.
    ASSERT_EQ(mill.size(), 101u);
    // The movements number sits in five characters from offset 74, left-aligned and filled with
    // blanks.
    EXPECT_EQ(mill.substr(74, 5), "2    ");
    const SendState own = read_send_state(archive_, false);
    EXPECT_EQ(own.movements_number, 0);
    EXPECT_EQ(own.movements_date, "311214");
    EXPECT_EQ(read_send_state(archive_, true).movements_number, 2);
}

}  // namespace
}  // namespace qira::oilregister
