// The save journal: a save stopped between its steps is finished at the
// next start, each posting made once; a damaged journal is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "programs/duedesk/journal.h"
#include "testsupport/records.h"

namespace qira::duedesk {
namespace {

namespace fs = std::filesystem;

// Each test starts with customer 1 and bank account 1 on file, and with a journal in memory that
// holds the bytes of instalment 2 and the posting changes of its 50. The fixture writes neither
// the instalment nor the postings to the folder, so whatever a test finds there was put by that
// test or by run_journal.
class Stopped : public ::testing::Test {
protected:
    Stopped() : folder_("duedesk-journal", "24") {
        folder_.customer(1, {.name = "ROSSI SRL"});
        archives::Archive& a = folder_.archive();
        a.set_party_type(1);
        a.O(archives::Party_slot);
        archives::Casban bank;
        bank.account_name = "BANCA";
        folder_.put(archives::Casban_slot, 1, bank, archives::W_43);
        a.set_stem(archives::Scaatt_slot, "SCAATT");
        a.O(archives::Scaatt_slot);
        journal_.side = 1;
        journal_.record = 2;
        archives::Scaatt inst;
        inst.inst_mark = "S";
        inst.inst_amount = archives::number_field(50);
        archives::Record r(std::string(archives::Scaatt_length, ' '));
        archives::W_38(inst, r);
        journal_.bytes = r.bytes();
        // The posting before is empty and the one after names account 1, party 1 and 50, so both
        // the account and the party have a total to change.
        journal_.changes = posting_changes(Side::receivables, {}, {1, 1, 50});
    }
    // Reads the record again at each call, so the figure is what the archive holds now and not
    // what an earlier read left in the buffer.
    double total(int slot, long k, size_t offset, size_t width) {
        folder_.archive().get(slot, k);
        return archives::read_number(folder_.archive().buffer(slot).text(offset, width));
    }
    testsupport::RecordFolder folder_;
    SaveJournal journal_;
    const std::string path_ = "DUEDESK.JRN";
};

TEST_F(Stopped, TheRestOfTheSaveIsMadeOnceAtTheNextStart) {
    ASSERT_EQ(journal_.changes.size(), 2u);
    // Stopped after the account's posting was written, before it was marked.
    journal_.changes[0].after = "50";
    // The field now equals the journal's `after` text while the change is still unmarked. Adding
    // the 50 once more would give 100.
    archives::change_field(folder_.archive(), archives::Casban_slot, 1, "account_debit",
                           [](std::string_view) { return std::string("50"); });
    save_journal(path_, journal_);
    std::optional<SaveJournal> loaded = load_journal(path_);
    ASSERT_TRUE(loaded);
    run_journal(folder_.archive(), *loaded, path_);
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_EQ(total(archives::Casban_slot, 1, 26, 12), 50);   // not twice
    EXPECT_EQ(total(archives::Party_slot, 1, 302, 10), 50);   // the credit the stop left out
    // Instalment 2 was never put in the folder, so its "S" can come from the journal's bytes
    // alone.
    folder_.archive().get(archives::Scaatt_slot, 2);
    EXPECT_EQ(folder_.archive().buffer(archives::Scaatt_slot).text(0, 1), "S");
}

TEST_F(Stopped, ADamagedJournalIsRefused) {
    save_journal(path_, journal_);
    std::string bytes = testsupport::read_file(path_);
    testsupport::write_file(path_, bytes.substr(0, bytes.size() - 4));  // its end cut off
    EXPECT_THROW(load_journal(path_), std::runtime_error);
    // This one does have its END line, so the refusal cannot rest on a missing end as it did
    // above.
    testsupport::write_file(path_, "DUEDESK 1\n1 2 zz\nEND\n");
    EXPECT_THROW(load_journal(path_), std::runtime_error);
    // No journal at all is the ordinary start: an empty result, not an exception.
    fs::remove(path_);
    EXPECT_FALSE(load_journal(path_).has_value());
}

}  // namespace
}  // namespace qira::duedesk
