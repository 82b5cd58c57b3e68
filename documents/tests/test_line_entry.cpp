// The line computations of document entry against hand-computed figures:
// the article's numbers, prices and their keys, the VAT field, the price
// that includes VAT, and the moves of the line slots.
#include <gtest/gtest.h>

#include "archives/numtext.h"
#include "documents/article_values.h"
#include "documents/document_totals.h"
#include "documents/line_pricing.h"
#include "documents/line_slots.h"

namespace qira::documents {
namespace {

archives::Num num(float v) { return archives::number_field(v); }

// The arrays count from 0 inside their group: index 2 of the first prices is list 3, index 4 of
// the second is list 10, and index 3 of suppliers 2 to 5 is supplier 5. The rate is split into a
// whole part and hundredths, so 22 and 50 mean 22.5%.
archives::Artico article() {
    archives::Artico a;
    a.art_price1_5[0] = archives::number_field_double(10);
    a.art_price1_5[2] = archives::number_field_double(12.5f);
    a.art_price6_10[4] = archives::number_field_double(99);
    a.art_markup1_5[0] = num(30);
    a.art_markup6_10[1] = num(15);
    a.art_last_cost = archives::number_field_double(7.5f);
    a.art_vat_rate = {"22 ", 22};
    a.art_vat_decimals = num(50);
    a.art_stock_initial = num(100);
    a.art_stock_loaded = num(20);
    a.art_stock_unloaded = num(30);
    a.art_supplier1 = num(4);
    a.art_supplier2_5[3] = num(9);
    a.art_supplier_price[4] = archives::number_field_double(6.25f);
    a.art_pack_size = num(6);
    return a;
}

// Starts from a slot of a cleared table, so the fields not set here hold what an empty line holds,
// which is_empty_line and the totals rely on being able to recognise.
LineSlot line(float qty, float price, std::string vat = "22", float d1 = 0, float d2 = 0) {
    LineTable one;
    clear_line_table(one);
    LineSlot s = one[0];
    s.fattur.line_qty = num(qty);
    s.fattur.line_price = num(price);
    s.fattur.line_vat_code = std::move(vat);
    s.fattur.line_discount1 = num(d1);
    s.fattur.line_discount2 = num(d2);
    return s;
}

// Both price groups become one run of ten lists, and the first supplier joins the other four, so
// index 4 is supplier 5 with its own cost. The multiplier is 1 + 22.5 / 100 = 1.225.
TEST(ArticleValues, ListsCostsSuppliersVatAndStockOfTheLine) {
    const ArticleValues v = r23000(article(), 5, 2);
    EXPECT_EQ(v.prices[0], 10);
    EXPECT_EQ(v.prices[2], 12.5f);
    EXPECT_EQ(v.prices[9], 99);  // list 10 from the second group
    EXPECT_EQ(v.markups[0], 30);
    EXPECT_EQ(v.markups[6], 15);
    EXPECT_EQ(v.last_cost, 7.5f);
    EXPECT_EQ(v.suppliers[0], 4);
    EXPECT_EQ(v.suppliers[4], 9);
    EXPECT_EQ(v.supplier_costs[4], 6.25f);
    EXPECT_FLOAT_EQ(v.vat_rate, 22.5f);
    EXPECT_FLOAT_EQ(v.vat_multiplier, 1.225f);
    EXPECT_EQ(v.pack_size, 6);
    // 5 this document took + 2 at the mill + 100 + 20 - 30
    EXPECT_EQ(v.stock, 97);
    // Without the two extra quantities only the article's own figures count: 100 + 20 - 30 = 90.
    EXPECT_EQ(r23000(article()).stock, 90);
}

// List numbers run from 1 to 10, and one outside that range, such as 0 or 11, falls back to list
// 1. The types in the loop ignore the party's list altogether: list 3 would give 12.50, but they
// take the last cost.
TEST(LinePrice, DefaultFromThePartysListOrTheLastCostForPurchasesAndOrders) {
    const ArticleValues v = r23000(article());
    EXPECT_EQ(default_price(v, "FT", 1), 10);
    EXPECT_EQ(default_price(v, "FT", 3), 12.5f);
    EXPECT_EQ(default_price(v, "DD", 10), 99);
    EXPECT_EQ(default_price(v, "FT", 0), 10);
    EXPECT_EQ(default_price(v, "FT", 11), 10);
    for (const char* type : {"CA", "CD", "AU", "FR", "OF", "OC"}) EXPECT_EQ(default_price(v, type, 3), 7.5f) << type;
}

// Rounding is a last resort: .335 fits the field, so it keeps its third decimal even with 2 price
// decimals. Only a text that is too long is rounded, and if it still does not fit the result is
// nullopt, which a caller must handle.
TEST(LinePrice, TooWideForTheFieldIsRoundedToThePriceDecimalsOrRefused) {
    EXPECT_EQ(price_text(10, 2), "10");
    EXPECT_EQ(price_text(0.335f, 2), ".335");
    EXPECT_EQ(price_text(1234567, 2), "1234567");
    // 1/3 of a cent written in the exponent form, 12 characters: rounded.
    EXPECT_EQ(price_text(-3.333333e-3f, 2), "0");
    EXPECT_EQ(price_text(-3.333333e-3f, 5), "-.00333");
    EXPECT_EQ(price_text(-1.234567e12f, 2), std::nullopt);
}

TEST(LinePrice, KeysOfThePriceField) {
    EXPECT_FLOAT_EQ(divided_price(100, 4), 25);
    EXPECT_FLOAT_EQ(divided_price(100, 0), 100);  // a quantity of 0 counts as 1

    LineTable lines;
    clear_line_table(lines);
    lines[0].amount = "100";
    lines[1].amount = "200";
    lines[2].amount = "300";
    lines[3].amount = "999";  // the line itself does not count
    // These three results all work out on a base of 300: 20% is 60, 23% is 69 and 5% is 15. The
    // percentage is read from the description, and the result is negative because it is deducted.
    EXPECT_FLOAT_EQ(percentage_deduction("Ritenuta 20", lines, 4), -60);
    EXPECT_FLOAT_EQ(percentage_deduction("Ritenuta", lines, 4), -69);  // 23 when the text gives 0
    EXPECT_FLOAT_EQ(percentage_deduction("5", lines, 4), -15);
    EXPECT_FLOAT_EQ(percentage_deduction("20", lines, 1), 0);

    // The price of the transfer cancels the whole amount, so it is the negated price times
    // quantity. A quantity of 0 counts as 1 here too, and the result is rounded to cents: 0.335
    // becomes -0.34.
    EXPECT_FLOAT_EQ(free_transfer_price(10, 3), -30);
    EXPECT_FLOAT_EQ(free_transfer_price(0.335f, 0), -0.34f);
}

// A rate typed with 100 added, such as 122, says that the price includes VAT at 22%. Natures are
// written without their dot, so N22 stands for N2.2, and small letters are raised. An empty field
// is accepted as rate 0 but keeps its empty text, which sets it apart from a typed 0. A refused
// entry gives back no text and no value.
TEST(VatField, RatesNaturesAndWhatIsRefused) {
    using K = VatEntry::Kind;
    struct Case {
        const char* typed;
        K kind;
        const char* text;
        float value;
        bool gross;
    } cases[] = {
        {"22", K::rate, "22", 22, false},      {" 4 ", K::rate, "4", 4, false},
        {"0", K::rate, "0", 0, false},         {"", K::rate, "", 0, false},
        {"122", K::rate, "122", 122, true},    {"7.5", K::rate, "7.5", 7.5f, false},
        {"N22", K::nature, "N22", 0, false},   {"n4", K::nature, "N4", 0, false},
        {"N1", K::nature, "N1", 0, false},     {"N69", K::nature, "N69", 0, false},
        {"N7", K::nature, "N7", 0, false},     {"N8", K::refused, "", 0, false},
        {"N2", K::refused, "", 0, false},      {"N37", K::refused, "", 0, false},
        {"N", K::refused, "", 0, false},       {"2a", K::refused, "", 0, false},
        {"-5", K::refused, "", 0, false},      {".", K::refused, "", 0, false},
        {"ESE", K::refused, "", 0, false},
    };
    for (const Case& c : cases) {
        const VatEntry e = read_vat_entry(c.typed);
        EXPECT_EQ(e.kind, c.kind) << c.typed;
        EXPECT_EQ(e.text, c.text) << c.typed;
        EXPECT_FLOAT_EQ(e.value, c.value) << c.typed;
        EXPECT_EQ(e.includes_vat(), c.gross) << c.typed;
    }
    EXPECT_EQ(kExemptionRows.size(), 21u);
    // The code is the first four characters of each row, so every row offered in the list must be
    // one the check accepts.
    for (std::string_view row : kExemptionRows) EXPECT_TRUE(is_exemption_nature(row.substr(0, 4))) << row;
}

// N2, N3 and N6 exist only in subdivided form, so the bare code is refused with a message naming
// the choices. The message is set only for these; callers tell the two sorts of refusal apart by
// whether it is empty.
TEST(VatField, AGenericNatureIsRefusedSayingWhichToUse) {
    for (const auto& [typed, message] :
         {std::pair{"N6", "Natura N6 generica, usare N6.1 ... N6.9"}, std::pair{"n2", "Natura N2 generica, usare N2.1 o N2.2"},
          std::pair{"N3", "Natura N3 generica, usare N3.1 ... N3.6"}}) {
        const VatEntry e = read_vat_entry(typed);
        EXPECT_EQ(e.kind, VatEntry::Kind::refused) << typed;
        EXPECT_EQ(e.refusal, message) << typed;
    }
    EXPECT_EQ(read_vat_entry("N8").refusal, "");  // not a nature at all: the beep says it
    EXPECT_EQ(read_vat_entry("N61").kind, VatEntry::Kind::nature);
    EXPECT_EQ(generic_nature_message("N6.1"), "");
}

// The order of precedence is the line's own code, then the party's, then the article's. A party
// code of blanks counts as none, and the article's hundredths come along with its rate.
TEST(VatField, DefaultsFromThePartyThenTheArticle) {
    const archives::Artico a = article();
    LineSlot l = line(1, 10, "");
    vat_defaults(l, "N4 ", &a);
    EXPECT_EQ(l.fattur.line_vat_code, "N4");
    l = line(1, 10, "");
    vat_defaults(l, "   ", &a);
    EXPECT_EQ(l.fattur.line_vat_code, "22");
    EXPECT_EQ(l.fattur.line_vat_decimals.value, 50);
    l = line(1, 10, "10");
    vat_defaults(l, "N4", &a);
    EXPECT_EQ(l.fattur.line_vat_code, "10");  // a rate already there stays
    // The article may be null, for a line without one; with no party code either, the VAT field
    // stays empty.
    l = line(0, 0, "");
    vat_defaults(l, "", nullptr);
    EXPECT_EQ(l.fattur.line_vat_code, "");
    EXPECT_TRUE(needs_exemption_reference(line(1, 1, "N22")));
    EXPECT_FALSE(needs_exemption_reference(line(1, 1, "22")));
}

// The net price is the gross one divided by 1 plus the rate: 122 / 1.22 = 100. Discounts do not
// touch that price but only the amount: 3 x 100 less 10% is 270. For an order in grams, 500 x 8 /
// 1000 = 4. In the last case the price keeps its decimals, 8.19672, and only the amount is rounded
// to 8.2.
TEST(VatField, PriceIncludingVatBecomesTheNetPrice) {
    struct Case {
        float qty, price;
        const char* rate;
        float decimals, d1;
        bool order;
        const char* net_price;
        const char* vat;
        const char* amount;
    } cases[] = {
        {1, 122, "122", 0, 0, false, "100", "22", "100"},
        {3, 110, "110", 0, 10, false, "100", "10", "270"},
        {0, 12.2f, "122", 0, 0, false, "10", "22", "10"},        // text line counts once
        {500, 8.8f, "110", 0, 0, true, "8", "10", "4"},          // order to a supplier, grams
        {1, 107.65f, "107", 65, 0, false, "100", "7", "100"},    // rate with hundredths
        {1, 10, "122", 0, 0, false, "8.19672", "22", "8.2"},
    };
    for (const Case& c : cases) {
        LineSlot l = line(c.qty, c.price, c.rate, c.d1);
        // With hundredths of 65 the typed 107 means 107.65, so the price is divided by 1.0765. The
        // code left on the line is then the whole part, 7.
        l.fattur.line_vat_decimals = num(c.decimals);
        separate_vat(l, c.order);
        EXPECT_EQ(l.fattur.line_price.text, c.net_price) << c.price;
        EXPECT_EQ(l.fattur.line_vat_code, c.vat) << c.price;
        EXPECT_EQ(l.amount, c.amount) << c.price;
    }
}

// Lines numbered by their description, for reading moves back.
LineTable numbered(int filled) {
    // The number a line is recognised by is its price: slot k - 1 gets price k, and the slots past
    // the last filled one stay empty.
    LineTable lines;
    clear_line_table(lines);
    for (int k = 1; k <= filled; ++k) lines[k - 1] = line(1, static_cast<float>(k), "22");
    return lines;
}

TEST(LineSlots, DeleteAndInsertKeepEveryLineAndRefuseToDropLine100) {
    LineTable lines = numbered(100);
    EXPECT_FALSE(insert_line(lines, 5));
    EXPECT_EQ(lines[4].fattur.line_price.value, 5);
    EXPECT_EQ(lines[99].fattur.line_price.value, 100);

    delete_line(lines, 5);
    EXPECT_EQ(lines[4].fattur.line_price.value, 6);
    EXPECT_EQ(lines[98].fattur.line_price.value, 100);
    EXPECT_TRUE(is_empty_line(lines[99]));

    ASSERT_TRUE(insert_line(lines, 5));
    EXPECT_TRUE(is_empty_line(lines[4]));
    // An inserted line has a single blank as its description, not an empty string, and
    // is_empty_line must still take it as empty.
    EXPECT_EQ(lines[4].fattur.line_description, " ");
    EXPECT_EQ(lines[5].fattur.line_price.value, 6);
    EXPECT_EQ(lines[99].fattur.line_price.value, 100);
}

// The second argument is the line the text goes after, and the result is the line it landed on,
// counted from 1, or 0 if there was no room. Placing the same text twice must not add a copy.
TEST(LineSlots, TextLinesGoIntoEmptySlotsOrInsertedOnesNeverOverALine) {
    LineTable lines = numbered(3);
    // Line 4 is empty: written there.
    EXPECT_EQ(place_text_line(lines, 3, "Pari a 916 Kg."), 4);
    EXPECT_EQ(lines[3].fattur.line_description, "Pari a 916 Kg.");
    // The same line walked over again: the same slot, no second copy.
    EXPECT_EQ(place_text_line(lines, 3, "Pari a 916 Kg."), 4);
    EXPECT_TRUE(is_empty_line(lines[4]));
    // After line 1 the next line holds line 2: a line is inserted.
    EXPECT_EQ(place_text_line(lines, 1, "-Biologico"), 2);
    EXPECT_EQ(lines[2].fattur.line_price.value, 2);
    EXPECT_EQ(lines[4].fattur.line_description, "Pari a 916 Kg.");

    LineTable full = numbered(100);
    EXPECT_EQ(place_text_line(full, 50, "-Biologico"), 0);
    EXPECT_EQ(full[50].fattur.line_price.value, 51);
    LineTable last = numbered(99);
    EXPECT_EQ(place_text_line(last, 100, "x"), 0);  // nothing after line 100
    EXPECT_EQ(place_text_line(last, 99, "x"), 100);
}

// The weight is quantity times density at 15 degrees, 1000 x 0.916 = 916 kg, and the litres are
// that weight over the ambient density, 916 / 0.912 = 1004. The article's marks and its origin are
// joined into one line of text.
TEST(LineSlots, GeneratedTextsOfAnOilLine) {
    archives::Param settings;
    settings.par_extended_description = "S";
    settings.par_mod_fuels = "S";
    settings.par_mod_oil_packing = "S";
    archives::Artico a;
    a.art_cold_extracted = "X";
    a.art_organic = "X";
    a.art_origin = num(2);
    LineSlot l = line(1000, 5);
    l.fattur.line_article = "12";
    l.fatdor.line_density15 = num(0.916f);
    l.fatdor.line_density_ambient = num(0.912f);

    std::vector<std::string> texts = generated_text_lines(settings, "FT", l, a);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Pari a   916 Kg. e  1004 Lt A 15 Gradi");
    EXPECT_EQ(texts[1], "-Estratto a Freddo -Biologico -Origine Unione Europea");

    // Without an ambient density the litres cannot be worked out, so the text stops after the
    // weight.
    l.fatdor.line_density_ambient = num(0);
    EXPECT_EQ(generated_text_lines(settings, "DD", l, a)[0], "Pari a   916 Kg.");
    // The weight only for DD and FT; the origin texts for every type.
    a.art_cold_extracted = " ";
    a.art_organic = " ";
    a.art_origin = num(4);
    EXPECT_EQ(generated_text_lines(settings, "NC", l, a), std::vector<std::string>{"-Origine Extra Unione Europea"});
    a.art_origin = num(0);
    EXPECT_TRUE(generated_text_lines(settings, "NC", l, a).empty());
    // The extended description setting switches off all the texts, and so does a line with no
    // article, whatever the article passed in says.
    settings.par_extended_description = "N";
    EXPECT_TRUE(generated_text_lines(settings, "FT", l, a).empty());
    settings.par_extended_description = "S";
    l.fattur.line_article = " ";
    EXPECT_TRUE(generated_text_lines(settings, "FT", l, a).empty());
}

}  // namespace
}  // namespace qira::documents
