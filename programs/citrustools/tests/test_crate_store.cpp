// The save of crate types: a new one takes the next code at the save and
// writes only the crate count; two processes adding at once never share one.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "documents/record_fields.h"
#include "framework/field_editor.h"
#include "programs/citrustools/code_form.h"
#include "programs/citrustools/crate_store.h"
#include "testsupport/at_once.h"
#include "testsupport/records.h"

namespace qira::citrustools {
namespace {

using archives::Archive;

// Gives each test a folder whose counters say 7 deliveries and 1 crate type, though no crate
// record is written. The next crate code is therefore 2.
class CrateStoreTest : public ::testing::Test {
protected:
    CrateStoreTest() : folder_("citrustools-crates", "24") {
        archives::Indagr counters;
        counters.deliveries = archives::number_field(7);
        counters.crate_types = archives::number_field(1);
        folder_.put(archives::Indagr_slot, 1, counters, archives::W_301);
        // Closed so that the archives opened by the tests, and by the other processes, work from
        // the files.
        folder_.archive().close_all();
    }

    // Each Archive opens the files for itself, as a separate terminal would; the copied codes make
    // it work on the same folder.
    void open(Archive& a) {
        a.codes() = folder_.archive().codes();
        for (int slot : {archives::Indagr_slot, archives::Cestel_slot, archives::Ceracc_slot}) a.O(slot);
    }

    static archives::Cestel crate(const std::string& name) {
        archives::Cestel c;
        c.description = name;
        c.value = {"5", 5};
        c.crate_kg = {"20", 20};
        return c;
    }

    testsupport::RecordFolder folder_;
};

// Two archives on one folder play two terminals. The first has its files open before the second
// raises the delivery count, so a save that wrote back old counters would return that count to 7.
TEST_F(CrateStoreTest, ANewTypeTakesTheNextCodeAndOnlyItsCount) {
    Archive a;
    open(a);
    // Another terminal added delivery 8 since the form opened.
    Archive other;
    open(other);
    other.get(archives::Indagr_slot, 1);
    documents::set_field(other.buffer(archives::Indagr_slot), archives::Indagr_slot, "deliveries", "8");
    other.put(archives::Indagr_slot, 1);
    // Code 0 asks for a new type and gets 1 + 1 = 2; code 1 names an existing record and keeps its
    // number.
    EXPECT_EQ(save_crate(a, 0, crate("BINS")), 2);
    EXPECT_EQ(save_crate(a, 1, crate("CASSETTA")), 1);
    a.close_all();
    other.close_all();
    const std::string cestel = folder_.file("CESTEL.001");
    // Two records of 200 bytes: code 1 at offset 0, code 2 at offset 200.
    ASSERT_EQ(cestel.size(), 400u);
    EXPECT_EQ(cestel.substr(0, 30), archives::fit("CASSETTA", 30));
    EXPECT_EQ(cestel.substr(200, 46), archives::fit("BINS", 30) + archives::fit("5", 10) + archives::fit("20", 6));
    // The three fields take 30 + 10 + 6 = 46 bytes, so blanks run from 246 up to the line end at
    // 398.
    EXPECT_EQ(cestel.substr(246, 152), std::string(152, ' '));
    EXPECT_EQ(cestel.substr(398, 2), "\r\n");
    // Deliveries stay at 8, and the crate count is 2 because saving code 1 again did not raise it.
    EXPECT_EQ(folder_.file("INDAGR24.001").substr(0, 10), archives::fit("8", 5) + archives::fit("2", 5));
}

// A collection centre takes its code the same way, from its own count; the
// postcode is kept as typed, leading zero and all.
TEST_F(CrateStoreTest, ANewCentreTakesTheNextCentreCode) {
    // The fixture sets no centre count, so the first centre gets code 1.
    Archive a;
    open(a);
    archives::Ceracc centre;
    centre.name = "CENTRO NORD";
    centre.postal_code = "00118";
    EXPECT_EQ(save_centre(a, 0, centre), 1);
    EXPECT_EQ(save_centre(a, 0, centre), 2);
    a.close_all();
    const std::string ceracc = folder_.file("CERACC.001");
    ASSERT_EQ(ceracc.size(), 1000u);
    // Records are 500 bytes here, so 620 is the postcode at offset 120 of the second one.
    EXPECT_EQ(ceracc.substr(620, 5), "00118");
    EXPECT_EQ(ceracc.substr(998, 2), "\r\n");
    // The third count goes to 2 while the deliveries and the crate types keep their 7 and 1.
    EXPECT_EQ(folder_.file("INDAGR24.001").substr(0, 15), archives::fit("7", 5) + archives::fit("1", 5) + archives::fit("2", 5));
}

TEST_F(CrateStoreTest, TwoProcessesAddingAtOnceGetDistinctCodes) {
    EXPECT_TRUE(testsupport::run_at_once(2, [&](int terminal) {
        // Opened inside the function, so that each process has file handles of its own.
        Archive a;
        open(a);
        // With k at most 100, terminal * 1000 + k gives no name twice between the terminals.
        for (int k = 1; k <= 100; ++k) save_crate(a, 0, crate(std::to_string(terminal * 1000 + k)));
        a.close_all();
    }));
    const std::string cestel = folder_.file("CESTEL.001");
    // The 200 saves take codes 2 to 201, so the file ends with record 201.
    ASSERT_EQ(cestel.size(), 201u * 200);
    std::set<std::string> names;
    // Starts at record 2, since nobody writes code 1. A code given out twice would lose a name,
    // and a skipped one would leave a blank; the two checks below catch both.
    for (size_t k = 1; k <= 200; ++k) names.insert(archives::trim(cestel.substr(k * 200, 30)));
    EXPECT_EQ(names.size(), 200u);
    EXPECT_EQ(names.count(""), 0u);
    EXPECT_EQ(folder_.file("INDAGR24.001").substr(5, 5), archives::fit("201", 5));
}

// The page keys on the code and on the first field, with 4 records.
TEST(CodeForm, PageKeysStepWithinTheCodesInUse) {
    // With 4 records, paging down at 4 or up at 1 stays put and answers again. Code 5, the next
    // new one, is outside the range, so Page Down there does nothing.
    struct Case {
        int exit;
        long code;
        PageStep step;
        long after;
    } cases[] = {
        {framework::kExitPageDown, 4, PageStep::again, 4}, {framework::kExitPageUp, 1, PageStep::again, 1},
        {framework::kExitPageDown, 2, PageStep::moved, 3}, {framework::kExitPageUp, 3, PageStep::moved, 2},
        {framework::kExitPageDown, 5, PageStep::none, 5},  {framework::kExitEnter, 2, PageStep::none, 2},
    };
    for (const Case& c : cases) {
        // A copy, because page_step changes the code it is given.
        long code = c.code;
        EXPECT_EQ(page_step(c.exit, code, 4), c.step) << c.exit << " " << c.code;
        EXPECT_EQ(code, c.after) << c.exit << " " << c.code;
    }
}

}  // namespace
}  // namespace qira::citrustools
