// The balance check at the exit: every party's debit and credit built again
// from its documents and advances, each document counted only for the
// archive its type belongs to.
#include <gtest/gtest.h>

#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"

namespace qira::documents {
namespace {

using namespace desk_testing;

void advance(DocdeskFolder& folder, int party_type, long party, float amount) {
    folder.archive().set_party_type(party_type);
    archives::PartyAdvance a;
    a.adv_party = num(static_cast<float>(party));
    a.adv_amount = num(amount);
    folder.put(34, 1, a, archives::W_34);
    folder.close();
}

archives::Record party_record(DocdeskFolder& folder, int party_type, long code) {
    archives::Archive& a = folder.archive();
    a.set_party_type(party_type);
    a.O(2);
    const archives::Record r = a.file(2).get(code);
    folder.close();
    return r;
}

TEST(Balances, ExitRebuildsEachPartysTotalsFromItsDocumentsAndAdvances) {
    DocdeskFolder folder("balances");
    company_with_documents(folder, 0);
    archives::Param settings = raw_settings();
    settings.par_check_balances = "S";
    folder.write_settings(settings);
    folder.write_counters(counters(4));
    // Customer 1: FT 122.00, NC 22.00, an advance of 50.00, a DD that counts
    // for nothing. Supplier 1: a CA of 100.00 and an advance of 30.00; the
    // customer's credit note of the same party number is not its.
    folder.write_document(1, "FT", 10, "150325", 1, {{1, 100, "22"}});
    folder.write_document(2, "NC", 3, "160325", 1, {{1, 20, "10"}});
    folder.write_document(3, "CA", 0, "170325", 1, {{1, 90.91f, "10"}});
    folder.write_document(4, "DD", 18, "180325", 1, {{5, 100, "22"}});
    for (long k = 1; k <= 2; ++k) {
        archives::PartyCounters c;
        c.party_count = num(k == 1 ? 12 : 5);
        c.party_count2 = num(1);
        folder.put(1, k, c, archives::W_1);
    }
    folder.close();
    advance(folder, 1, 1, 50);
    advance(folder, 2, 1, 30);
    // Totals left wrong by an older run; the opening balance is kept.
    folder.archive().set_party_type(1);
    folder.fields(archives::Party_slot, 1, {{"party_opening_balance", "5"}, {"party_turnover1", "999"}});
    folder.close();
    const archives::Record before = party_record(folder, 1, 1);

    HeaderRun run(keys({Key::Esc}));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Controllo saldi in esecuzione...", 22));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "ATTENDI", 20));

    const archives::Record customer = party_record(folder, 1, 1);
    EXPECT_EQ(customer.text(292, 10), archives::fit("122", 10));
    EXPECT_EQ(customer.text(302, 10), archives::fit("72", 10));
    EXPECT_EQ(customer.text(0, 292), before.text(0, 292));  // the opening balance and the rest kept
    const archives::Record supplier = party_record(folder, 2, 1);
    EXPECT_EQ(supplier.text(292, 10), archives::fit("30", 10));
    EXPECT_EQ(supplier.text(302, 10), archives::fit("100", 10));
    // A party without documents or advances ends at 0.
    EXPECT_EQ(party_record(folder, 1, 2).text(292, 20), archives::fit("0", 10) + archives::fit("0", 10));
}

}  // namespace
}  // namespace qira::documents
