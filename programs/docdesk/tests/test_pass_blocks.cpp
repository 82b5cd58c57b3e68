// The sender and addressee blocks of a pass, for our documents and for an
// invoice received.
#include <gtest/gtest.h>

#include "archives/record.h"
#include "programs/docdesk/print_dialog.h"

namespace qira::documents {
namespace {

using archives::fit;

// One company and one party shared by both tests, with values that differ everywhere, so a block
// filled from the wrong side shows up at once.
struct Parties {
    archives::Dikta company;
    archives::Party party;
    Parties() {
        company.company_name = "Oleificio Demo";
        company.company_name2 = "di Bianchi";
        company.company_address = "Via Olivo 1";
        company.company_city = "Andria";
        company.company_province = "BT";
        company.company_post_code = "76123";
        company.company_vat_number = "01234567890";
        company.company_fiscal_code = "BNCLRD70A01A285X";
        company.company_phone = "0883 123456";
        party.party_name = "Rossi Mario";
        party.party_address = "Corso Roma 5";
        party.party_cap = "70100";
        party.party_town = "San Giovanni Rotondo di Puglia";  // 30 letters, cut at 27
        party.party_province = "FG";
        party.party_vat_no = "09876543210";
        // The blanks around the letter are there to be trimmed: joined to the number it gives
        // "09876543210B".
        party.party_vat_second = "  B ";
        party.party_tax_code = "RSSMRA80A01H501U";
    }
};

TEST(PartyBlocks, OurDocumentSendsFromTheCompany) {
    Parties p;
    output::SenderBlock s;
    output::AddresseeBlock a;
    party_blocks("FT", p.company, p.party, s, a);
    EXPECT_EQ(s.name, fit("Oleificio Demo", 40));
    EXPECT_EQ(s.postal, "76123 Andria (BT)");
    // The town is cut to 27 letters before the province is added, while postal_whole_town keeps
    // all 30.
    EXPECT_EQ(a.postal, "70100 San Giovanni Rotondo di Pug (FG)");
    EXPECT_EQ(a.postal_whole_town, "70100 San Giovanni Rotondo di Puglia (FG)");
    EXPECT_EQ(a.vat_number, "09876543210B");
    EXPECT_EQ(s.tax_code, fit("BNCLRD70A01A285X", 16));
}

// The two sides change places for type FR: the party becomes the sender and the company the
// addressee.
TEST(PartyBlocks, InvoiceReceivedSendsFromTheParty) {
    Parties p;
    output::SenderBlock s;
    output::AddresseeBlock a;
    party_blocks("FR", p.company, p.party, s, a);
    EXPECT_EQ(s.name, fit("Rossi Mario", 40));
    EXPECT_EQ(s.name2, "");
    // The town is cut at 27 letters here too, but no province follows it.
    EXPECT_EQ(s.postal, "70100 San Giovanni Rotondo di Pug");
    EXPECT_EQ(s.vat_number, fit("RSSMRA80A01H501U", 16));
    EXPECT_EQ(s.phone, "");
    EXPECT_EQ(s.tax_code, fit("BNCLRD70A01A285X", 16));
    EXPECT_EQ(a.name, fit("Oleificio Demo", 40));
    // Only the city, padded to 30 characters, without the post code or province that the company's
    // line has when it is the sender.
    EXPECT_EQ(a.postal, fit("Andria", 30));
    EXPECT_EQ(a.tax_code, "");
}

}  // namespace
}  // namespace qira::documents
