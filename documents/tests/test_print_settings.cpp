// The print settings as document output reads them, and the checks of the
// bank fields.
#include "documents/print_settings.h"

#include <gtest/gtest.h>

namespace qira::documents {
namespace {

// Bank 1 has only a name and bank 2 has every part of its IBAN, so it is clear which bank was
// picked. The choice itself is left for each test to set.
archives::Parfat two_banks() {
    archives::Parfat s;
    s.bank1_name = "BANCA UNO";
    s.bank2_name = "BANCA DUE";
    s.bank2_country = "IT";
    s.bank2_check = "60";
    s.bank2_cin = "X";
    s.bank2_abi = "05428";
    s.bank2_cab = "11101";
    s.bank2_account = "000000123456";
    return s;
}

TEST(PrintSettings, BlankChoicesBecomeOneAndPickBankOne) {
    archives::Parfat s = two_banks();
    s.bank_choice = "0";
    s.print_ddt_model = " ";
    s.print_other_model = "3";
    // A choice of 0 or blank becomes 1, while one already made, such as 3, is kept.
    normalise(s);
    EXPECT_EQ(s.bank_choice, "1");
    EXPECT_EQ(s.print_ddt_model, "1");
    EXPECT_EQ(s.print_other_model, "3");
    EXPECT_EQ(chosen_bank(s).name, "BANCA UNO");
    // Delivery notes have a layout setting of their own; an invoice takes the one for other
    // documents.
    EXPECT_EQ(layout_model(s, "DD"), 1);
    EXPECT_EQ(layout_model(s, "FT"), 3);
    s.bank_choice = "2";
    EXPECT_EQ(chosen_bank(s).iban(), "IT60X0542811101000000123456");
}

TEST(PrintSettings, BackgroundAndCopies) {
    archives::Parfat s;
    s.print_paper = "P";
    EXPECT_EQ(background_pdf(s, "CARTA   "), "CARTA.PDF");
    s.print_paper = "I";
    EXPECT_EQ(background_pdf(s, "CARTA"), "FATTURA.PDF");
    for (auto [field, n] : {std::pair{"3", 3}, {"0", 1}, {" ", 1}, {"x", 1}}) {
        s.print_copies = field;
        EXPECT_EQ(copies(s), n) << field;
    }
}

TEST(PrintSettings, BankCodesKeepTheirLeadingZeros) {
    struct Case { const char* typed; bool ok; const char* code; };
    // Short codes are padded with zeros on the left to the given length, and blanks are accepted
    // as an empty code. A code that is too long, or has a letter or a sign in it, is refused.
    for (const Case& c : {Case{"3069", true, "03069"}, Case{"03069", true, "03069"}, Case{"  ", true, ""},
                          Case{"123456", false, ""}, Case{"3O69", false, ""}, Case{"-306", false, ""}}) {
        std::string code = "unchanged";
        EXPECT_EQ(bank_code(c.typed, 5, code), c.ok) << c.typed;
        if (c.ok) {
            EXPECT_EQ(code, c.code) << c.typed;
        }
    }
}

TEST(PrintSettings, IbanCheck) {
    archives::Parfat s = two_banks();
    s.bank_choice = "2";
    BankBlock bank = chosen_bank(s);
    EXPECT_TRUE(iban_acceptable(bank));
    bank.check = "61";
    EXPECT_FALSE(iban_acceptable(bank));
    // The right check digits are put back, so that the refusal below comes from the blanks.
    bank.check = "60";
    bank.account = "00000012345 ";  // a short account leaves a blank inside
    bank.cab = "1110 ";
    EXPECT_FALSE(iban_acceptable(bank));
    // A bank with nothing filled in is accepted, since bank details are optional.
    EXPECT_TRUE(iban_acceptable(BankBlock{}));
}

}  // namespace
}  // namespace qira::documents
