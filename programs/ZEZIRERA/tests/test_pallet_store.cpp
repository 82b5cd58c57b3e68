// The lists and tables on file: numbers taken at the save under the lock
// (also by two processes at once), the counter's floor, the marks of a
// date, calibre 1 always blank, records never written read as blanks, and
// the values a row proposes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "archives/numtext.h"
#include "archives/record.h"
#include "programs/ZEZIRERA/pallet_store.h"
#include "programs/ZEZIRERA/row_values.h"
#include "programs/ZEZIRERA/tests/pallet_fixture.h"

namespace qira::zezirera {
namespace {

using archives::trim;
using testing::PalletFolder;

// The lists built here differ only in their customer, so the customer read back shows which save a
// record came from. number_field supplies a header field holding the number, which the tests read
// back through its text.
PalletList one_row_list(long customer) {
    PalletList l;
    l.header.pallet_customer = archives::number_field(static_cast<float>(customer));
    l.header.pallet_date = "050324";
    l.rows[0].row_variety = "12";
    l.rows[0].row_gross_kg = "100";
    return l;
}

TEST(PalletStore, ANewListTakesTheNextNumberEvenWhenAnotherTerminalTookItsOwn) {
    PalletFolder folder("pallet-new");
    folder.open_all();
    archives::Archive& a = folder.archive();
    EXPECT_EQ(save_list(a, one_row_list(1), 1, true), 1);
    // Another terminal saved list 2 after this one showed "2" as the new list.
    archives::set_counter(a, archives::Indist_slot, 1, "pallet_list_count", 2);
    // The screen's number 2 is only a proposal for a new list: the counter already stands at 2, so
    // the save takes 2 + 1 = 3 and moves the count along.
    EXPECT_EQ(save_list(a, one_row_list(3), 2, true), 3);
    EXPECT_EQ(read_counts(a).lists, 3);
    // An existing list is written in its place and the count stays.
    EXPECT_EQ(save_list(a, one_row_list(2), 1, false), 1);
    EXPECT_EQ(read_counts(a).lists, 3);
    // Customer 2 has replaced customer 1, so the save wrote over record 1.
    EXPECT_EQ(trim(read_list(a, 1).header.pallet_customer.text), "2");
    // The other counts in the record are never rolled back.
    EXPECT_EQ(read_counts(a).calibres, 2);
    EXPECT_EQ(read_counts(a).packagings, 1);
    EXPECT_EQ(trim(folder.field(archives::Indist_slot, 1, "pallet_list_count")), "3");
}

TEST(PalletStore, TwoProcessesSavingListsAtOnceNeverShareANumber) {
    PalletFolder folder("pallet-concurrent");
    // Forty saves in each of two processes must leave the count at 80.
    constexpr int kEach = 40;
    pid_t children[2];
    for (pid_t& child : children) {
        child = fork();
        if (child == 0) {
            // Each child builds its own Archive, and the parent calls open_all only after both
            // children have ended.
            archives::Archive a(folder.archive().codes());
            for (int slot : {archives::Indist_slot, archives::Intdis_slot, archives::Distin_slot}) a.O(slot);
            // The shown number stays 1 for all forty saves, so the number must come from the
            // counter. The customer marks the process: pid 4321 gives 321 + 1 = 322, and the + 1
            // keeps it from being zero.
            for (int i = 0; i < kEach; ++i) save_list(a, one_row_list(getpid() % 1000 + 1), 1, true);
            // _exit skips the destructors and exit handlers copied from the parent, so the child
            // neither destroys its copy of folder nor runs on into the remaining tests.
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    folder.open_all();
    // Two saves sharing a number would leave the count below 80.
    EXPECT_EQ(read_counts(folder.archive()).lists, 2 * kEach);
    std::set<std::string> owners;
    for (long n = 1; n <= 2 * kEach; ++n) {
        const PalletList l = read_list(folder.archive(), n);
        EXPECT_EQ(trim(l.rows[0].row_variety), "12") << n;
        owners.insert(trim(l.header.pallet_customer.text));
    }
    // Exactly two customers means that lists of both processes survived and no header was left
    // blank.
    EXPECT_EQ(owners.size(), 2u);
}

TEST(PalletStore, DeletedListKeepsItsNumberAndTheFloorIsTheLastListInUse) {
    PalletFolder folder("pallet-delete");
    folder.list(1, 1, "050324", 0, {{"12", "2", 1, "10", "0", 1, ""}});
    folder.list(2, 1, "050324", 0, {{"12", "2", 1, "10", "0", 1, ""}});
    folder.list(3, 2, "050324", 0, {{"12", "2", 1, "10", "0", 1, ""}});
    folder.open_all();
    archives::Archive& a = folder.archive();
    delete_list(a, 3);
    EXPECT_EQ(read_counts(a).lists, 3);
    // Deleting blanks the rows, so the article reads as 0 while the count above stays at 3.
    EXPECT_EQ(row_article(read_list(a, 3).rows[0]), 0);
    EXPECT_EQ(last_used_list(a, 3), 2);
    // Rows never written (list 9) read as blanks, not NULs.
    const PalletList never = read_list(a, 9);
    EXPECT_EQ(never.rows[19].row_lot, std::string(10, ' '));
    EXPECT_EQ(never.header.pallet_delivery_note_made, " ");
}

TEST(PalletStore, MarksOfADateAreTakenOffOnlyForTheCustomer) {
    PalletFolder folder("pallet-marks");
    folder.list(1, 1, "050324", 0, {}, "X");
    folder.list(2, 2, "050324", 0, {}, "X");
    folder.list(3, 1, "040324", 0, {}, "X");
    // Differs from list 1 only in its fourth argument, and its mark comes off all the same. List 2
    // has another customer and list 3 another date, so both keep theirs.
    folder.list(4, 1, "050324", 2, {}, "X");
    folder.open_all();
    EXPECT_EQ(clear_marks(folder.archive(), 4, 1, "050324"), 2);
    const char* expected[] = {" ", "X", "X", " "};
    for (long n = 1; n <= 4; ++n)
        EXPECT_EQ(folder.field(archives::Intdis_slot, n, "pallet_delivery_note_made"), expected[n - 1]) << n;
}

TEST(PalletStore, TablesGrowOnlyBySavingAndCalibreOneStaysBlank) {
    PalletFolder folder("pallet-tables");
    folder.open_all();
    archives::Archive& a = folder.archive();
    // The save still answers 1, but the name typed is not stored: the five blanks remain.
    EXPECT_EQ(save_calibre(a, 1, false, "XX"), 1);
    EXPECT_EQ(read_calibre(a, 1).calibre_name, std::string(5, ' '));
    EXPECT_EQ(save_calibre(a, 3, true, "BB"), 3);
    EXPECT_EQ(save_calibre(a, 2, false, "A2"), 2);
    // A new calibre another terminal numbered first takes the next number.
    EXPECT_EQ(save_calibre(a, 3, true, "CC"), 4);
    // The second save meant for 3 went to 4 and left "BB" alone.
    EXPECT_EQ(trim(read_calibre(a, 3).calibre_name), "BB");
    EXPECT_EQ(read_counts(a).calibres, 4);
    archives::Imbal box;
    box.packaging_name = "BINS";
    box.packaging_weight_kg = {"12.5", 12.5F};
    EXPECT_EQ(save_packaging(a, 2, true, box), 2);
    EXPECT_EQ(read_counts(a).packagings, 2);
    EXPECT_FLOAT_EQ(read_packaging(a, 2).packaging_weight_kg.value, 12.5F);
    // The calibre and packaging counts share a record with the list count, which their saves must
    // leave at 0.
    EXPECT_EQ(read_counts(a).lists, 0);
}

TEST(RowValues, WeightsFitTheirFieldAndTheLotCountsTheDayOfTheYear) {
    struct Case {
        float kg;
        const char* text;
    };
    // Six characters are the limit. 100 keeps a leading blank, 1234.5 fills the field without one,
    // 12345.25 loses its decimals, 99999.9 rounds up to 100000, and 1234567 does not fit even
    // whole, so the text is empty rather than cut.
    for (const Case& c : {Case{100, " 100"}, Case{1234.5F, "1234.5"}, Case{12345.25F, " 12345"},
                          Case{99999.9F, "100000"}, Case{1234567, ""}})
        EXPECT_EQ(weight_text(c.kg, 6), c.text) << c.kg;
    // 31 days of January, 29 of February and 5 of March make 65.
    EXPECT_EQ(day_of_year("050324"), 65);
    EXPECT_EQ(day_of_year("010324"), 61);  // leap year
    EXPECT_EQ(day_of_year("311225"), 365);
    EXPECT_EQ(day_of_year("010125"), 1);
    // The explicit length 6 keeps the two NULs in the string; they and the leading blank must go
    // before the day 65 is appended.
    EXPECT_EQ(automatic_lot(std::string(" TAR\0\0", 6), "050324"), "TAR65");
}

}  // namespace
}  // namespace qira::zezirera
