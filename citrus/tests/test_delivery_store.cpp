// Saving deliveries: numbers taken under the counters' locks, the changed
// delivery's check, and saves that race a compaction from other processes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "archives/numtext.h"
#include "archives/record.h"
#include "citrus/delivery_store.h"
#include "documents/record_fields.h"
#include "parties/citrus_files.h"
#include "testsupport/at_once.h"
#include "testsupport/records.h"
#include "testsupport/work_folder.h"

namespace qira::citrus {
namespace {

using archives::Archive;

// Company 001, year 24; INDFAT record 1 with the document count "   12" and
// the type-2 receipt counter "57".
class DeliveryStoreTest : public ::testing::Test {
protected:
    // INDFAT alone is written beforehand, so the tests start without a delivery or a delivery
    // count. The folder's own archive is closed, and the tests work through archive_ as one
    // terminal.
    DeliveryStoreTest() : folder_("citrus-store", "24") {
        archives::Indfat counters;
        counters.doc_count = "   12";
        counters.citrus_receipt_2 = {"57", 57};
        folder_.put(archives::Indfat_slot, 1, counters, archives::W_11);
        folder_.archive().close_all();
        open(archive_);
    }

    // The codes are copied before the files are opened, so that O finds the names of this folder,
    // such as INDFAT24.001. A second Archive opened this way plays another terminal.
    void open(Archive& a) {
        a.codes() = folder_.archive().codes();
        for (int slot : {archives::Indfat_slot, archives::Indagr_slot, archives::Movagr_slot}) a.O(slot);
    }

    static archives::Movagr delivery(long grower, int type, const std::string& receipt = "") {
        archives::Movagr d;
        d.grower = archives::number_field(static_cast<float>(grower));
        d.delivery_type = archives::number_field(static_cast<float>(type));
        d.receipt_number = receipt;
        return d;
    }

    // Declared before archive_, so it is destroyed after it: the archive goes while its folder
    // still exists.
    testsupport::RecordFolder folder_;
    Archive archive_;
};

// The last argument of save_new_delivery is the number the form proposed. A receipt equal to it
// was left as proposed, so a fresh one is taken from the counter at the save; a differing one was
// typed and is kept. Here the counter goes from 57 to 58 for the other terminal, to 59 for this
// one, then to the typed 58/B.
TEST_F(DeliveryStoreTest, NumbersAreTakenAtTheSaveOneFieldEach) {
    // Kept to show later that the bytes around the receipt counter stay as they were.
    const std::string indfat_before = folder_.file("INDFAT24.001");
    EXPECT_EQ(propose_receipt(archive_, 2), "58");
    // Another terminal took receipt 58 and delivery 1 since the form opened.
    Archive other;
    open(other);
    EXPECT_EQ(save_new_delivery(other, delivery(7, 2, "58"), "58").number, 1);

    const SavedDelivery saved = save_new_delivery(archive_, delivery(8, 2, "58"), "58");
    EXPECT_EQ(saved.number, 2);
    EXPECT_EQ(saved.receipt, "59");
    // A receipt number typed by the user is stored as typed.
    EXPECT_EQ(save_new_delivery(archive_, delivery(9, 2, "58/B"), "60").receipt, "58/B");

    // Records are 1000 bytes long and begin with five characters of grower, one of type and five
    // of receipt, so "7    258   " is grower 7, type 2, receipt 58.
    const std::string movagr = folder_.file("MOVAGR24.001");
    ASSERT_EQ(movagr.size(), 3000u);
    EXPECT_EQ(movagr.substr(0, 11), "7    258   ");
    EXPECT_EQ(movagr.substr(1000, 11), "8    259   ");
    EXPECT_EQ(folder_.file("INDAGR24.001").substr(0, 5), "3    ");
    // The type-2 counter fills bytes 87 to 91. Writing back a whole stale record would overwrite
    // what other programs changed beside it, hence the comparison of both sides.
    const std::string indfat = folder_.file("INDFAT24.001");
    EXPECT_EQ(indfat.substr(87, 5), "58/B ");
    EXPECT_EQ(indfat.substr(0, 87), indfat_before.substr(0, 87));
    EXPECT_EQ(indfat.substr(92), indfat_before.substr(92));
    // No receipt counter for a type outside 1 to 3.
    EXPECT_EQ(save_new_delivery(archive_, delivery(9, 0, "X"), "").receipt, "X");
    EXPECT_EQ(folder_.file("INDFAT24.001").substr(87, 5), "58/B ");
}

// The count field has five characters, so 99999 is the last number it can hold. The refusal has to
// come before the first write: the receipt counter keeps its value and MOVAGR stays empty.
TEST_F(DeliveryStoreTest, AFullCountIsRefusedAndNothingWritten) {
    archive_.get(archives::Indagr_slot, 1);
    // The count is set in the buffer and put back, which spares the test 99999 saves.
    documents::set_field(archive_.buffer(archives::Indagr_slot), archives::Indagr_slot, "deliveries", "99999");
    archive_.put(archives::Indagr_slot, 1);
    const std::string indfat = folder_.file("INDFAT24.001");
    EXPECT_THROW(save_new_delivery(archive_, delivery(1, 2, "58"), "58"), DeliveryRefused);
    EXPECT_EQ(folder_.file("INDAGR24.001").substr(0, 5), "99999");
    EXPECT_EQ(folder_.file("INDFAT24.001"), indfat);
    EXPECT_EQ(folder_.file("MOVAGR24.001"), "");
}

TEST_F(DeliveryStoreTest, AChangedDeliveryChangedElsewhereIsNotWritten) {
    save_new_delivery(archive_, delivery(1, 1), "");
    archive_.get(archives::Movagr_slot, 1);
    // A copy, not a reference: the archive's buffer changes with later reads, while this must stay
    // the record as the form first saw it.
    const archives::Record opened = archive_.buffer(archives::Movagr_slot);
    save_changed_delivery(archive_, 1, delivery(2, 1), opened);
    EXPECT_EQ(folder_.file("MOVAGR24.001").substr(0, 1), "2");
    // The first change made the stored grower 2, so the record no longer equals the one opened,
    // and the second change would silently undo the first.
    EXPECT_THROW(save_changed_delivery(archive_, 1, delivery(3, 1), opened), DeliveryRefused);
    EXPECT_EQ(folder_.file("MOVAGR24.001").substr(0, 1), "2");
}

// Delivery 2 has type 0 and is dropped, so the compaction answers 2, the deliveries kept. archive_
// opened MOVAGR before that, yet its next save must become record 3 of the compacted file, at byte
// 2000, and not go to the file that was replaced.
TEST_F(DeliveryStoreTest, ASaveAfterAnotherTerminalsCompactionLandsInTheNewFile) {
    for (int k = 1; k <= 3; ++k) save_new_delivery(archive_, delivery(k, k == 2 ? 0 : 1), "");
    Archive compacting;
    open(compacting);
    EXPECT_EQ(partydesk::compact_deliveries(compacting, "0002"), 2);
    save_new_delivery(archive_, delivery(4, 1), "");
    const std::string movagr = folder_.file("MOVAGR24.001");
    ASSERT_EQ(movagr.size(), 3000u);
    EXPECT_EQ(movagr.substr(2000, 1), "4");
    EXPECT_EQ(folder_.file("INDAGR24.001").substr(0, 5), "3    ");
}

TEST_F(DeliveryStoreTest, TheCountResetEmptiesOnlyWhenAsked) {
    for (int k = 1; k <= 4; ++k) save_new_delivery(archive_, delivery(k, 1), "");
    reset_delivery_count(archive_, 6, false);
    EXPECT_EQ(folder_.file("INDAGR24.001").substr(0, 5), "6    ");
    reset_delivery_count(archive_, 3, false);
    EXPECT_EQ(folder_.file("MOVAGR24.001").substr(3000, 1), "4");  // kept, to be overwritten by the next delivery
    // The count is raised above the four stored deliveries again, so that the next reset has
    // records 3 and 4 to empty.
    reset_delivery_count(archive_, 6, false);
    reset_delivery_count(archive_, 2, true);
    const std::string movagr = folder_.file("MOVAGR24.001");
    EXPECT_EQ(movagr.substr(1000, 1), "2");
    EXPECT_EQ(movagr.substr(2000, 1000), std::string(1000, ' '));
    EXPECT_EQ(movagr.substr(3000, 1000), std::string(1000, ' '));
    EXPECT_EQ(folder_.file("INDAGR24.001").substr(0, 5), "2    ");
    // Numbering goes on from the reset count: 2 + 1 = 3.
    EXPECT_EQ(save_new_delivery(archive_, delivery(9, 1), "").number, 3);
}

// Two processes save 200 deliveries each while a third compacts over and
// over: every delivery is kept, under 400 distinct numbers.
TEST_F(DeliveryStoreTest, ConcurrentSavesAndCompactionsLoseNothing) {
    // Closed before the processes start, so that each of them works through an Archive it opened
    // itself.
    archive_.close_all();
    EXPECT_TRUE(testsupport::run_at_once(3, [&](int terminal) {
        Archive a;
        open(a);
        if (terminal == 3) {
            for (int k = 0; k < 40; ++k) {
                partydesk::compact_deliveries(a, "0003");
                // The compaction puts a new file in place of the old one, so the slot is opened
                // again for the next round.
                a.O(archives::Movagr_slot);
            }
        } else {
            // The grower code doubles as a mark: 1001 to 1200 from one process, 2001 to 2200 from
            // the other. A lost or overwritten delivery leaves fewer than 400 different codes. All
            // have type 1, so the compactions have nothing to drop.
            for (int k = 1; k <= 200; ++k) save_new_delivery(a, delivery(terminal * 1000 + k, 1), "");
        }
        a.close_all();
    }));
    const std::string movagr = folder_.file("MOVAGR24.001");
    // Fatal when it fails, because the loop below cuts 400 records out of the text.
    ASSERT_EQ(movagr.size(), 400u * 1000);
    std::set<long> growers;
    for (size_t k = 0; k < 400; ++k) growers.insert(archives::whole(movagr.substr(k * 1000, 5)));
    EXPECT_EQ(growers.size(), 400u);
    EXPECT_EQ(folder_.file("INDAGR24.001").substr(0, 5), "400  ");
}

}  // namespace
}  // namespace qira::citrus
