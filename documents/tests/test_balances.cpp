// CONSAL: every party's totals built again from its documents and advances,
// by the save's own posting rule, each field under its lock.
#include <gtest/gtest.h>

#include "archives/counters.h"
#include "documents/balances.h"
#include "documents/party_posting.h"
#include "archive_fixture.h"

namespace qira::documents::testing {
namespace {

// Builds a small company with one customer and one supplier, runs CONSAL over it and reads both
// totals of the parties back. Every test starts from fixture(), changes a record or an option and
// then runs the pass. The counters have to agree with the records written, so a test that adds a
// document also raises the document count. CONSAL answers with an empty text on success, and
// otherwise with a message naming the party it could not write.
class BalanceCheck : public ScratchFolder {
protected:
    static Document doc(std::string type, std::string number, std::string date, std::string party) {
        Document d;
        d.type = std::move(type);
        d.number = std::move(number);
        d.date = std::move(date);
        d.party = std::move(party);
        return d;
    }
    // The counters in slot 1 have one record per party type, with the type as the record number:
    // party_count for the parties and party_count2 for the advances.
    void counts(int type, long parties, long advances) {
        archive().O(1);
        archives::PartyCounters c;
        c.party_count = num(static_cast<float>(parties));
        c.party_count2 = num(static_cast<float>(advances));
        archives::W_1(c, archive().buffer(1));
        archive().put(1, type);
    }
    void documents(long count) {
        archive().O(11);
        archives::Indfat counters;
        counters.doc_count = std::to_string(count);
        archives::W_11(counters, archive().buffer(11));
        archive().put(11, 1);
    }
    // Advances are kept separately for each party type, so the type is set before slot 34 is
    // opened. Record 1 of the customers and record 1 of the suppliers are therefore different
    // advances.
    void advance(int type, long k, long party, float amount) {
        archive().set_party_type(type);
        archive().O(34);
        archives::PartyAdvance a;
        a.adv_party = num(static_cast<float>(party));
        a.adv_date = "100124";
        a.adv_amount = num(amount);
        archives::W_34(a, archive().buffer(34));
        archive().put(34, k);
    }
    // Sets the party type itself, so a test can read customers and suppliers in turn whatever
    // CONSAL left open.
    archives::Party read_party(int type, long k) {
        archive().set_party_type(type);
        archive().O(2);
        archive().get(2, k);
        archives::Party p;
        archives::L_2(archive().buffer(2), p);
        return p;
    }
    // Customer 1 with FT 122.00 (100 at 22 %), NC 22.00 and an advance of
    // 50.00; supplier 1 with CA 100.00 (no VAT) and an advance of 30.00.
    void fixture() {
        put_party(1, 1, party("ROSSI", "", "ROMA"));
        put_party(2, 1, party("OLEARIA", "", "BARI"));
        counts(1, 1, 1);
        counts(2, 1, 1);
        put_document(1, doc("FT", "1", "100124", "1"));
        put_line(1, 1, 1, 1, 100, "22");
        put_document(2, doc("NC", "1", "150124", "1"));
        put_line(2, 1, 1, 1, 22, "0");
        put_document(3, doc("CA", "5", "150124", "1"));
        put_line(3, 1, 1, 1, 100, "0");
        documents(3);
        advance(1, 1, 1, 50);
        advance(2, 1, 1, 30);
    }
};

TEST_F(BalanceCheck, TotalsAreWhatTheSavesPostedAndTheOpeningBalanceStays) {
    fixture();
    archives::Party stale = party("ROSSI", "", "ROMA");
    // The opening balance comes from no document and has to survive the pass. The turnover of 999
    // is wrong on purpose and has to be replaced, not added to.
    stale.party_opening_balance = num(-40);
    stale.party_turnover1 = archives::number_field_double(999);
    put_party(1, 1, stale);
    ASSERT_EQ(CONSAL(archive(), nullptr), "");
    const archives::Party c = read_party(1, 1);
    // The invoice of 100 with 22 % VAT gives 122. The other total takes the credit note of 22 and
    // the advance of 50, which make 72.
    EXPECT_EQ(archives::trim(c.party_turnover1.text), "122");
    EXPECT_EQ(archives::trim(c.party_turnover2.text), "72");  // the note and the advance
    EXPECT_EQ(archives::trim(c.party_opening_balance.text), "-40");
    const archives::Party s = read_party(2, 1);
    EXPECT_EQ(archives::trim(s.party_turnover1.text), "30");   // the advance paid to the supplier
    EXPECT_EQ(archives::trim(s.party_turnover2.text), "100");  // the goods received
}

TEST_F(BalanceCheck, ADeferredInvoiceCountsAsItsRunPostedItAndOneArchiveAlone) {
    fixture();
    put_document(4, doc("FD", "2", "200124", "1"));
    // Two units at 10 with 10 % VAT come to 22, which lifts the customer's total from 122 to 144.
    put_line(4, 1, 2, 1, 10, "10");
    documents(4);
    archives::Party s = party("OLEARIA", "", "BARI");
    // A total of 5 is wrong for this supplier, since a full pass would make it 100. Finding it
    // unchanged proves that the option kept the pass away from the suppliers.
    s.party_turnover2 = archives::number_field_double(5);
    put_party(2, 1, s);
    BalanceCheckOptions customers;
    customers.only = PartyArchive::customers;
    ASSERT_EQ(CONSAL(archive(), nullptr, customers), "");
    EXPECT_EQ(archives::trim(read_party(1, 1).party_turnover1.text), "144");
    EXPECT_EQ(archives::trim(read_party(2, 1).party_turnover2.text), "5");  // the suppliers were left alone
}

// A terminal posting to the party while the pass runs: its posting stays on
// top of the rebuilt totals.
TEST_F(BalanceCheck, APostingMadeDuringThePassIsKept) {
    fixture();
    BalanceCheckOptions options;
    // The hook runs once the documents have been added up. A second Archive with the same codes
    // opens the same files and so plays the other terminal.
    options.after_scan = [&] {
        archives::Archive other;
        other.codes() = codes_;
        other.set_party_type(1);
        other.O(2);
        post_to_party(other, 1, Posting{61, 0}, +1);
        other.close_all();
    };
    ASSERT_EQ(CONSAL(archive(), nullptr, options), "");
    // The rebuilt 122 plus the 61 posted meanwhile. Writing the plain sum over the field would
    // lose the 61.
    EXPECT_EQ(archives::trim(read_party(1, 1).party_turnover1.text), "183");
}

TEST_F(BalanceCheck, ATotalTooWideForItsFieldIsNotWrittenAndTheCustomerNamed) {
    fixture();
    // Replaces the invoice's line: 10000 times 9999999 is 99999990000.
    put_line(1, 1, 10000, 1, 9999999, "0");  // 11 digits
    // The 7 lets the test tell a field left alone from one that was blanked, cut short or set to
    // zero.
    archives::Party before = party("ROSSI", "", "ROMA");
    before.party_turnover1 = archives::number_field_double(7);
    put_party(1, 1, before);
    const std::string answer = CONSAL(archive(), nullptr);
    // The failure is reported by party and does not stop the pass, so the supplier still gets its
    // total.
    EXPECT_NE(answer.find("cliente 1"), std::string::npos) << answer;
    EXPECT_EQ(archives::trim(read_party(1, 1).party_turnover1.text), "7");
    EXPECT_EQ(archives::trim(read_party(2, 1).party_turnover2.text), "100");  // the others written
}

}  // namespace
}  // namespace qira::documents::testing
