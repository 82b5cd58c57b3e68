// The subjects file: sound parties written, incomplete ones listed, those
// already sent left out, and only the parties written marked as sent.
#include "oilregister/subjects_file.h"

#include <gtest/gtest.h>

#include "archives/layouts.h"
#include "archives/record.h"
#include "oilregister/upload_records.h"
#include "testsupport/work_folder.h"

namespace qira::oilregister {
namespace {

using namespace archives;

// Builds parties of two types in the archive, then checks three separate results of one run: the
// subject records, the list of errors and the marks set on the parties.
class SubjectsFileTest : public ::testing::Test {
protected:
    SubjectsFileTest() {
        Codes& c = archive_.codes();
        c.year = "25";
        c.company = "001";
        c.archive = "001";
    }
    // Writes a party and its additional record under the same number. The type is chosen before
    // the slots are opened, since customers and suppliers both number from 1 and would otherwise
    // be mixed up.
    void party(int type, long n, std::string name, std::string tax, std::string vat, std::string istat,
               std::string nation, std::string code, std::string mark = "") {
        archive_.set_party_type(type);
        archive_.O(Party_slot);
        archive_.O(PartyAdditional_slot);
        Party p;
        p.party_name = std::move(name);
        p.party_address = "  VIA ROMA 1";
        p.party_town = "ANDRIA";
        p.party_tax_code = std::move(tax);
        p.party_vat_no = std::move(vat);
        p.party_istat = std::move(istat);
        p.party_state_code = std::move(nation);
        p.party_registry_mark = std::move(mark);
        Record r(Party_length);
        W_2(p, r);
        archive_.buffer(Party_slot) = r;
        archive_.put(Party_slot, n);
        PartyAdditional extra;
        extra.registry_code = Num{code, 0};
        Record e(PartyAdditional_length);
        W_22(extra, e);
        archive_.buffer(PartyAdditional_slot) = e;
        archive_.put(PartyAdditional_slot, n);
    }
    // Selects the type again before reading, because earlier calls may have left the other one
    // active.
    Party read_party(int type, long n) {
        archive_.set_party_type(type);
        archive_.O(Party_slot);
        archive_.get(Party_slot, n);
        Party p;
        L_2(archive_.buffer(Party_slot), p);
        return p;
    }

    testsupport::WorkAndRoot folders_{"qira-subjects"};
    Archive archive_;
};

TEST_F(SubjectsFileTest, SoundPartiesWrittenIncompleteListedAndRefused) {
    // The semicolon has to become a comma in the subject record, while the stored party keeps its
    // own spelling; both are checked below.
    party(1, 1, "ROSSI; MARIO", "RSSMRA80A01H501U", "", "072001", "IT", "111");
    party(1, 2, "SMITH LTD", "", "GB123456789", "", "GB", "222");  // foreign: no ISTAT needed; VAT as fiscal code
    // The mark X means already sent: this party is neither written, nor listed, nor returned among
    // the refused.
    party(1, 3, "GIA' INVIATO", "X", "", "072001", "IT", "333", "X");
    // The two suppliers fail for different reasons, the first for an empty registry code and the
    // second for a missing ISTAT code, so two different messages are expected.
    party(2, 1, "OLEIFICIO SENZA SIAN", "01234567890", "", "072001", "IT", "");
    party(2, 2, "SENZA ISTAT", "01234567891", "", "", "IT", "444");
    archive_.O(Anag_slot);
    ErrorList errors("FILERR.TXT");
    std::vector<SentParty> refused;
    // The 3 and 2 are how many parties of type 1 and of type 2 were created above.
    const std::vector<SentParty> sent = write_subjects(archive_, "01234567890", 3, 2, errors, &refused);
    errors.close();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(archive_.file(Anag_slot).count(), 2);
    const Record first = archive_.file(Anag_slot).get(1), second = archive_.file(Anag_slot).get(2);
    Anag a, b;
    L_101(first, a);
    L_101(second, b);
    EXPECT_EQ(trim(a.subject_name), "ROSSI, MARIO");
    EXPECT_EQ(trim(a.subject_address), "VIA ROMA 1");
    // The ISTAT code is split over two fields, which together must give back the original 072001.
    EXPECT_EQ(a.istat_province + a.istat_municipality, "072001");
    EXPECT_EQ(trim(b.subject_fiscal_code), "GB123456789");
    // The foreign party passes without an ISTAT code, and its two fields are filled with six
    // blanks in total.
    EXPECT_EQ(b.istat_province + b.istat_municipality, "      ");
    // Two entries for five parties: the one sent before does not count as an error.
    EXPECT_EQ(errors.entries(), 2);
    const std::string listed = testsupport::read_file("FILERR.TXT");
    EXPECT_NE(listed.find("manca codice Sian"), std::string::npos) << listed;
    EXPECT_NE(listed.find("manca istat"), std::string::npos) << listed;

    // Marking is a separate step that works from the list of written parties, so a party that was
    // refused can still go out in a later run.
    mark_sent(archive_, sent, "140225");
    EXPECT_EQ(read_party(1, 1).party_registry_mark, "X");
    EXPECT_EQ(read_party(1, 1).party_sent_date, "140225");
    EXPECT_EQ(read_party(1, 2).party_registry_mark, "X");
    // Supplier 1 shares its number with customer 1, who was sent. Marking by number without the
    // type would wrongly mark this one too.
    EXPECT_NE(read_party(2, 1).party_registry_mark, "X");
    // The refused are the two incomplete suppliers, not the party sent before.
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0].party_type, 2);
    EXPECT_EQ(refused[0].number, 1);
    EXPECT_EQ(refused[1].number, 2);
    EXPECT_EQ(trim(read_party(1, 1).party_name), "ROSSI; MARIO");  // the rest of the record kept
}

}  // namespace
}  // namespace qira::oilregister
