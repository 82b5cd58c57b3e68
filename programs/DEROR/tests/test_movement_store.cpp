/*
 * Checks how movements are stored and how the counters and supplier debits follow them.
 * save_new_movement gives a movement its place in the file, its code and the last bill number,
 * while settle_debits separately moves the amount owed, so a full save calls load_movement for the
 * amounts, then the save, then the settlement. Results are read back through the archive or, after
 * close_all, from the bytes of the files. The last test runs that sequence in two processes at
 * once.
 */
#include <gtest/gtest.h>

#include <set>

#include "archives/numtext.h"
#include "deror_fixture.h"
#include "programs/DEROR/movement_loader.h"
#include "programs/DEROR/movement_store.h"
#include "programs/DEROR/shared_records.h"
#include "testsupport/at_once.h"

namespace qira::deror {
namespace {

using namespace archives;
using testing::DerorFolder;

Movs delivery(long supplier, float gross, float tare, const std::string& bill) {
    Movs m;
    m.pom_entry_date = "151023";
    m.pom_bill_number = bill;
    m.pom_transport_by = "V";
    // Numeric fields hold a text and a value side by side, and both are filled here so that they
    // agree.
    m.pom_supplier = {number_text(static_cast<float>(supplier)), static_cast<float>(supplier)};
    m.pom_gross_kg = {number_text(gross), gross};
    m.pom_tare_kg = {number_text(tare), tare};
    m.pom_reason = "G1";
    return m;
}

double debit(Archive& a, long supplier) {
    // Fetches the record again on each call, so the result reflects what settle_debits has just
    // written.
    a.get(2, supplier);
    Party p;
    L_2(a.buffer(2), p);
    return p.party_turnover1.value;
}

TEST(MovementStore, NewMovementTakesCountCodeAndBillNumber) {
    DerorFolder f("deror-store");
    f.open_slots();
    Archive& a = f.archive();
    Movs m = delivery(1, 1500, 500, "42/A");
    const NewMovement taken = save_new_movement(a, m);
    ASSERT_TRUE(taken.refusal.empty());
    EXPECT_EQ(taken.number, 1);
    EXPECT_EQ(taken.code, 101);
    EXPECT_EQ(taken.last_bill, 42);
    // The file contents are compared only after the slots are closed.
    a.close_all();
    EXPECT_EQ(f.file("INMS2324.001"), " 1   ");
    EXPECT_EQ(f.file("MOVS2324.001").substr(237, 5), "101  ");
    EXPECT_EQ(f.file("INDFAT23.001").substr(97, 6), "101   ");
    EXPECT_EQ(f.file("PARS2324.001").substr(47, 5), "42   ");
}

TEST(MovementStore, BillCounterNeverGoesBack) {
    DerorFolder f("deror-bill");
    f.open_slots();
    // Passing 0 changes nothing and so reads the present counter, 41. The 7 is below it and is
    // ignored; 50 raises it.
    EXPECT_EQ(raise_last_bill_number(f.archive(), 0), 41);
    EXPECT_EQ(raise_last_bill_number(f.archive(), 7), 41);
    EXPECT_EQ(raise_last_bill_number(f.archive(), 50), 50);
    // The value is the number at the start of the text, after any blanks: "42/A" gives 42, and
    // "A/42" gives 0 because it starts with a letter.
    EXPECT_EQ(bill_number_value("42/A"), 42);
    EXPECT_EQ(bill_number_value("  7"), 7);
    EXPECT_EQ(bill_number_value("A/42"), 0);
}

TEST(MovementStore, FullProgressiveRefusesAndWritesNothing) {
    DerorFolder f("deror-full");
    Indfat counters;
    // 99999 is the last code that can be given out. The refusal must come before any write, so the
    // count stays 0, the movement file stays empty and the counter is unchanged.
    counters.absolute_index = testing::num(99999);
    f.put(11, 1, counters, W_11);
    f.open_slots();
    Movs m = delivery(1, 1500, 500, "1");
    const NewMovement taken = save_new_movement(f.archive(), m);
    EXPECT_FALSE(taken.refusal.empty());
    EXPECT_EQ(movement_count(f.archive()), 0);
    f.archive().close_all();
    EXPECT_EQ(f.file("MOVS2324.001"), "");
    EXPECT_EQ(f.file("INDFAT23.001").substr(97, 6), "99999 ");
}

TEST(MovementStore, DebitsMoveByWhatTheMovementChanged) {
    DerorFolder f("deror-debit");
    f.open_slots();
    Archive& a = f.archive();
    // Arguments are the supplier and total now, then the supplier and total before. Supplier 0
    // stands for none, so a first save only adds and a cancel only takes off.
    settle_debits(a, 1, 550, 0, 0);  // first save
    EXPECT_DOUBLE_EQ(debit(a, 1), 550);
    settle_debits(a, 1, 550, 1, 550);  // saved again unchanged
    EXPECT_DOUBLE_EQ(debit(a, 1), 550);
    settle_debits(a, 2, 550, 1, 550);  // moved to another supplier
    EXPECT_DOUBLE_EQ(debit(a, 1), 0);
    EXPECT_DOUBLE_EQ(debit(a, 2), 550);
    // The old total is subtracted with its sign: 550 - 0 + 20 = 570. Skipping totals below zero
    // would leave the debit at 550.
    settle_debits(a, 2, 0, 2, -20);  // a negative earlier total is taken off too
    EXPECT_DOUBLE_EQ(debit(a, 2), 570);
    settle_debits(a, 0, 0, 2, 570);  // a cancel
    EXPECT_DOUBLE_EQ(debit(a, 2), 0);
    a.close_all();
    // Supplier 2 is the second record of 500 bytes, hence the 500 added to the field's offset.
    EXPECT_EQ(f.file("FORNIT23.001").substr(500 + 292, 10), " 0        ");
}

TEST(MovementStore, CancelKeepsReasonAndCodeOnly) {
    Movs m = delivery(1, 1500, 500, "42/A");
    m.pom_movement_code = testing::num(101);
    m.pom_note1 = "nota";
    const Movs c = cancelled(m);
    EXPECT_EQ(c.pom_reason, "G1");
    EXPECT_EQ(c.pom_movement_code.text, "101");
    EXPECT_TRUE(c.pom_entry_date.empty() && c.pom_note1.empty() && c.pom_supplier.text.empty());
}

TEST(MovementStore, CountCorrectionStaysWithinTheFile) {
    DerorFolder f("deror-count");
    for (long k = 1; k <= 3; ++k) f.write_movement(k, "151023", 1, "V", 1, 1500, 500, 100 + k);
    // The count says 1 while three movements are stored. A correction may go up to the 3 in the
    // file, but not to 4 or below zero.
    f.write_count(1);
    f.open_slots();
    EXPECT_FALSE(correct_movement_count(f.archive(), 4));
    EXPECT_FALSE(correct_movement_count(f.archive(), -1));
    EXPECT_TRUE(correct_movement_count(f.archive(), 3));
    EXPECT_EQ(movement_count(f.archive()), 3);
    // An empty bill number gives 0, the same answer as no match.
    EXPECT_EQ(movement_with_bill(f.archive(), "", 0), 0);
}

TEST(MovementStore, BillNumberUsedElsewhereInTheSeasonIsFound) {
    DerorFolder f("deror-bill-used");
    f.write_movement(1, "151023", 1, "V", 1, 1500, 500, 101, "42/A");
    f.write_movement(2, "151023", 1, "V", 1, 1500, 500, 102, "43/A");
    f.open_slots();
    // Trailing blanks do not matter in the comparison. The last argument is a movement to leave
    // out, so movement 2 does not find its own bill.
    EXPECT_EQ(movement_with_bill(f.archive(), "43/A  ", 0), 2);
    EXPECT_EQ(movement_with_bill(f.archive(), "43/A", 2), 0);
    EXPECT_EQ(movement_with_bill(f.archive(), "44/A", 0), 0);
}

// Two processes save 200 movements each at once, as two terminals would.
TEST(MovementStore, TwoTerminalsSavingAtOnceLoseNothing) {
    DerorFolder f("deror-race");
    PartyAdditional extra;
    extra.transport_price_carrier = testing::num(0.25f);
    f.put(22, 2, extra, W_22);
    // Closing before the processes start puts the price on disk and leaves them no open slot to
    // share.
    f.archive().close_all();
    const int per_terminal = 200;
    ASSERT_TRUE(testsupport::run_at_once(2, [&](int terminal) {
        // Each process opens its own Archive. The terminal number doubles as the supplier, so each
        // debit can be checked against its own total.
        Archive a(f.archive().codes());
        a.set_party_type(2);
        for (int slot : {2, 11, 22, 23, 70, 71, 72}) a.O(slot);
        for (int i = 0; i < per_terminal; ++i) {
            // Both terminals use bill numbers 0 to 199, so saving must not refuse a repeated one.
            Movs m = delivery(terminal, 1000 + i, 0, std::to_string(i));
            LoadedMovement loaded = load_movement(a, m);
            // _exit ends the process at once, without running the test program's own exit
            // handlers, and the status 1 makes the run fail.
            if (!save_new_movement(a, m).refusal.empty()) ::_exit(1);
            settle_debits(a, loaded.supplier, loaded.amounts.total, 0, 0);
        }
    }));
    f.open_slots();
    Archive& a = f.archive();
    ASSERT_EQ(movement_count(a), 2 * per_terminal);
    std::set<long> codes;
    double totals[3] = {0, 0, 0};
    for (long k = 1; k <= 2 * per_terminal; ++k) {
        a.get(71, k);
        Movs m;
        L_71(a.buffer(71), m);
        codes.insert(static_cast<long>(m.pom_movement_code.value));
        LoadedMovement loaded = load_movement(a, m);
        totals[loaded.supplier] += loaded.amounts.total;
    }
    // 400 different codes between 101 and 500 leave room for neither a gap nor a duplicate.
    EXPECT_EQ(codes.size(), 2u * per_terminal);
    EXPECT_EQ(*codes.begin(), 101);
    EXPECT_EQ(*codes.rbegin(), 100 + 2 * per_terminal);
    EXPECT_NEAR(debit(a, 1), totals[1], 0.01);
    EXPECT_NEAR(debit(a, 2), totals[2], 0.01);
}

}  // namespace
}  // namespace qira::deror
