// The save's rules beyond the party's own records: the shared company's
// copy, the company that takes no new customers, and the deletion of a
// party that documents name.
#include <gtest/gtest.h>

#include <string>

#include "archives/record.h"
#include "programs/partydesk/tests/party_folder.h"

namespace qira::partydesk {
namespace {

using console::Key;
using testsupport::operator+;
using testsupport::typed;

// The tests set the sharing field or the document records, drive the card by keys, then read the
// stored records back, both of the test's own company and of company 012.
class SaveRules : public ::testing::Test, protected PartyFolder {
protected:
    void share_with(const std::string& company) {
        fields(archives::Dikta_slot, 1, {{"shared_articles_company", company}});
    }
    // Reads record k from company 012's archive. The codes are copied so the fixture's own stay
    // unchanged, and the file is opened on each call, so it shows what the last run wrote.
    std::string other(int slot, long k, size_t length, std::string_view stem = {}) const {
        archives::Codes c = codes;
        c.company = c.archive = "012";
        archives::DataFile file(archives::file_name(slot, c, stem), length);
        return file.get(k).bytes();
    }
    // Leaves the program running after F2, so the caller must add the keys that answer a notice
    // and end it.
    static std::vector<console::Event> new_customer(const std::string& name) {
        return keys({Key::Enter, Key::Enter}) + typed(name) + keys({Key::F2});
    }
};

TEST_F(SaveRules, NewCustomerIsCopiedToTheSharedCompanyOnlyIntoAFreeRecord) {
    // The two-digit "12 " has to reach the archive named 012.
    share_with("12 ");
    run(new_customer("ROSSI MARIO") + keys({Key::Esc}));
    EXPECT_EQ(other(2, 1, 500, "CLIENT").substr(0, 11), "ROSSI MARIO");
    EXPECT_EQ(other(1, 1, 10).substr(0, 5), "1    ");

    // Its record 2 holds a customer of its own: left alone, and the user told.
    {
        archives::Codes c = codes;
        c.company = c.archive = "012";
        // Seven letters and 493 blanks fill the 500-byte record. The count of 012 still says 1, so
        // only the record's content shows that number 2 is taken.
        archives::DataFile(archives::file_name(2, c, "CLIENT"), 500)
            .put(2, archives::Record("BIANCHI" + std::string(493, ' ')));
    }
    // The additional Enter dismisses the notice before Esc ends the program.
    auto sc = run(new_customer("VERDI SRL") + keys({Key::Enter, Key::Esc}));
    EXPECT_EQ(archives::trim(party(2).party_name), "VERDI SRL");
    EXPECT_EQ(other(2, 2, 500, "CLIENT").substr(0, 7), "BIANCHI");
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "gia' presente nella ditta 012"));
}

TEST_F(SaveRules, CompanyThatTakesNoNewCustomersStillEditsItsOwn) {
    share_with("999");
    write_party(1, 1, "UNO");
    party_count(1, 1);
    // The first Enter asks for a new customer and is refused with a beep; "1" then opens the
    // existing one, whose second name is changed and saved.
    auto sc = run(keys({Key::Enter}) + typed("1") + keys({Key::Enter, Key::Enter}) + typed("SECONDA") +
                  keys({Key::F2, Key::Esc}));
    EXPECT_EQ(count(1), "1    ");
    EXPECT_EQ(archives::trim(party(1).party_name2), "SECONDA");
    EXPECT_FALSE(sc->backend->beeps().empty());
}

TEST_F(SaveRules, DeletingAPartyThatDocumentsNameSaysSoBeforeAsking) {
    write_party(1, 1, "UNO");
    party_count(1, 1);
    fields(archives::Indfat_slot, 1, {{"doc_count", "2"}});
    fields(archives::Intfat_slot, 1, {{"doc_party", "1"}});
    fields(archives::Tipfat_slot, 1, {{"doc_type", "FT"}});
    fields(archives::Intfat_slot, 2, {{"doc_party", "1"}});
    // Both documents carry party number 1, but the type decides whether it means a customer or a
    // supplier, so the expected total is 1, not 2.
    fields(archives::Tipfat_slot, 2, {{"doc_type", "CA"}});  // a supplier 1, not this customer
    auto sc = run(typed("1") + keys({Key::F7}) + typed("N") + keys({Key::Esc}));
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "Documenti che lo nominano: 1"));
    EXPECT_EQ(archives::trim(party(1).party_name), "UNO");
}

}  // namespace
}  // namespace qira::partydesk
