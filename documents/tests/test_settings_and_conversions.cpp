// The settings put in order at start, and the party and price-list
// conversions.
#include <gtest/gtest.h>

#include "archives/numtext.h"
#include "documents/conversions.h"
#include "documents/settings.h"

namespace qira::documents {
namespace {

// A mix of valid, blank and out-of-range values. normalise_settings changes its argument in place,
// so each test and each pass of a loop takes a fresh copy.
archives::Param raw_settings() {
    archives::Param p;
    p.par_0 = "X";
    p.par_pdf_command = "  xdg-open  ";
    p.par_pcl_company_size = " 0";
    p.par_pcl_address_size = "12";
    p.par_pcl_advert_size = "  ";
    p.par_price_decimals = " ";
    p.par_unload_zero_stock = "X";
    p.par_unload_components = " ";
    p.par_ca_with_return = "S";
    p.par_payment_required = "?";
    p.par_finished_article_search = "N";
    p.par_free_if_no_price = " ";
    p.par_lot_on_invoice = "S";
    p.par_journals = "s";
    p.par_mod_deliveries = "";
    p.par_vat_codes = "S";
    p.par_auto_doc_type = "  ";
    p.par_search_zero_stock = "N";
    p.par_4 = "0";
    return p;
}

TEST(Settings, NormalisedAsTheProgramExpects) {
    archives::Param p = raw_settings();
    normalise_settings(p);
    EXPECT_EQ(p.par_0, "E");
    EXPECT_EQ(p.par_pdf_command, "xdg-open");
    // Zero and blank sizes both fall back to 10, while the 12 between them is kept.
    EXPECT_EQ(p.par_pcl_company_size, "10");
    EXPECT_EQ(p.par_pcl_address_size, "12");
    EXPECT_EQ(p.par_pcl_advert_size, "10");
    EXPECT_EQ(p.par_price_decimals, "2");
    EXPECT_EQ(p.par_unload_zero_stock, "S");     // "X" behaves as "S"
    EXPECT_EQ(p.par_unload_components, "N");     // blank as "N"
    EXPECT_EQ(p.par_ca_with_return, "S");
    EXPECT_EQ(p.par_payment_required, "N");
    EXPECT_EQ(p.par_finished_article_search, "N");
    EXPECT_EQ(p.par_free_if_no_price, "N");
    EXPECT_EQ(p.par_lot_on_invoice, "S");
    EXPECT_EQ(p.par_journals, "N");               // only an upper-case "S" counts
    EXPECT_EQ(p.par_mod_deliveries, "N");
    EXPECT_EQ(p.par_vat_codes, "S");
    EXPECT_EQ(p.par_auto_doc_type, "FT");         // blanks
    EXPECT_EQ(p.par_search_zero_stock, "N");
    EXPECT_EQ(p.par_4, "1");                      // "0" becomes 1
}

TEST(Settings, ModesAndDefaultTypeKeptWhenValid) {
    for (const char* mode : {"1", "2", "3"}) {
        archives::Param p = raw_settings();
        p.par_4 = mode;
        p.par_auto_doc_type = "DD";
        p.par_price_decimals = "4";
        normalise_settings(p);
        EXPECT_EQ(p.par_4, mode);
        EXPECT_EQ(p.par_auto_doc_type, "DD");
        EXPECT_EQ(p.par_price_decimals, "4");
    }
    archives::Param p = raw_settings();
    // Values just outside the accepted ones: 4 is one past the last mode, and 1X is no document
    // type, so both fall back to the defaults.
    p.par_4 = "4";
    p.par_auto_doc_type = "1X";
    normalise_settings(p);
    EXPECT_EQ(p.par_4, "1");
    EXPECT_EQ(p.par_auto_doc_type, "FT");
}

TEST(PartyConversion, BalanceSignAndPriceList) {
    // The sign follows opening plus debit less credit: 0 + 100 - 150 = -50 gives A, 50 + 0 - 20 =
    // 30 gives D, and a result of zero counts as D.
    struct Case {
        float opening;
        double debit, credit;
        char sign;
    } cases[] = {{0, 100, 150, 'A'}, {0, 100, 100, 'D'}, {-10, 0, 0, 'A'}, {50, 0, 20, 'D'}};
    for (const Case& c : cases) {
        archives::Party party;
        party.party_opening_balance.value = c.opening;
        party.party_turnover1.value = c.debit;
        party.party_turnover2.value = c.credit;
        EXPECT_EQ(r22000(party).balance_sign, c.sign) << c.opening << " " << c.debit << " " << c.credit;
    }
    archives::Party party;
    // A stored 0 reads as list 1, while 3 stays as it is.
    party.party_price_list = "0";
    EXPECT_EQ(r22000(party).price_list, 1);
    party.party_price_list = "3";
    EXPECT_EQ(r22000(party).price_list, 3);
}

TEST(PriceLists, RecomputedFromTheNewCost) {
    archives::Artico a;
    // Cost 10 with a mark-up of 30 per cent gives 13; the last list of the second group of five
    // gets 10 plus 50 per cent, so 15.
    a.art_markup1_5[0].value = 30;
    a.art_price1_5[1] = {"7.5", 7.5f};  // mark-up 0 keeps the price
    a.art_markup6_10[4].value = 50;
    r47000(a, 10.0f, "150325");
    // Text and value are rewritten together. The text has a blank in front of the number, and the
    // kept price gets it too, although its text was stored without one.
    EXPECT_EQ(a.art_price1_5[0].text, " 13");
    EXPECT_FLOAT_EQ(a.art_price1_5[0].value, 13.0f);
    EXPECT_EQ(a.art_price1_5[1].text, " 7.5");
    EXPECT_EQ(a.art_price6_10[4].text, " 15");
    EXPECT_EQ(a.art_price_update_date, "150325");
}

}  // namespace
}  // namespace qira::documents
