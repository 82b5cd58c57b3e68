// The passes over the whole article archive and the import list: which
// articles a price change or a VAT-rate change selects, what it writes
// (rounded prices, nothing else of the record), and how the import reads,
// converts and refuses the lines of its list.
#include <cstring>

#include "documents/record_fields.h"
#include "programs/itemdesk/article_import.h"
#include "programs/itemdesk/bulk_changes.h"
#include "programs/itemdesk/tests/card_fixture.h"

namespace qira::itemdesk {
namespace {

// Fixture for the passes over the article archive. The article slot is opened once in SetUp, so
// the tests hand `archive` straight to the passes. Records are prepared with raw_field and read
// back as bytes at fixed offsets with `stored`.
class BulkChanges : public ItemdeskCard {
protected:
    void SetUp() override {
        ItemdeskCard::SetUp();
        archive.O(archives::Artico_slot);
    }
    // Field `name` of article k set to `text` as stored.
    void raw_field(long k, std::string_view name, const std::string& text) {
        // Goes through `company` by field name, so a test can plant texts with their own padding
        // or leading zeros, such as "3   " or "004".
        company.fields(archives::Artico_slot, k, {{name, text}});
    }
};

// A rewritten price starts with a space: 100 plus 10% becomes " 110". The rows for 0 and -5 expect
// their text back without that space, which shows that a price of zero or below is not written
// again. 12.34 x 1.075 is 13.2655, stored as " 13.27".
TEST_F(BulkChanges, PriceChangeRoundsToThePriceDecimals) {
    const struct {
        char sign;
        double percent;
        std::string price, result;
    } cases[] = {
        {'+', 10, "100", " 110"},
        {'-', 10, "100", " 90"},
        {'+', 7.5, "12.34", " 13.27"},  // 13.2655, not single-precision noise
        {'+', 10, "0", "0"},              // a price of 0 stays
        {'+', 10, "-5", "-5"},
    };
    for (const auto& c : cases) {
        // Every row sets the price of the same article again, so the result of one row is not the
        // starting price of the next.
        raw_field(1, "art_price1_5", archives::fit(c.price, 12));
        apply_price_change(archive, 1, {0, "", c.sign, c.percent, 2, "311225"});
        // Only the padding on the right is trimmed; the leading space is part of what is compared.
        EXPECT_EQ(archives::trim_right(stored(1, 110, 12)), c.result) << c.price << c.sign << c.percent;
        // The pass also writes the date carried by the change, six characters at offset 313, so
        // the price is not the only field it touches.
        EXPECT_EQ(stored(1, 313, 6), "311225");
    }
}

// Supplier 0 means any supplier, and the categories "", "0" and " X" do not filter either. When
// both are given, both must match: article 1 has supplier 3 and article 2 has SALE, so {3, "SALE"}
// selects none. The stored "OLI  " matches "OLI" despite its padding.
TEST_F(BulkChanges, PriceChangeSelectsBySupplierAndTrimmedCategory) {
    raw_field(1, "art_supplier1", "3   ");
    raw_field(1, "art_field_170", "OLI  ");
    raw_field(2, "art_field_170", "SALE ");
    const struct {
        long supplier;
        std::string category;
        long count;
    } cases[] = {{0, "", 2}, {0, "0", 2}, {0, " X", 2}, {3, "", 1}, {4, "", 0}, {0, "OLI", 1}, {0, "SALE", 1},
                 {3, "SALE", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(count_price_change(archive, 2, {c.supplier, c.category, '+', 1, 2, "010125"}), c.count)
            << c.supplier << "/" << c.category;
    // The whole 1000-byte record is kept, so that a date or price written to an article outside
    // the selection would show.
    const std::string untouched = stored(2, 0, 1000);
    EXPECT_EQ(apply_price_change(archive, 2, {0, "OLI", '+', 10, 2, "010125"}), 1);
    EXPECT_EQ(stored(2, 0, 1000), untouched);
}

// Rates are compared as numbers, decimals included: "004" with blank decimals is 4, while "21 "
// with decimals "50" is not found when looking for 21.
TEST_F(BulkChanges, VatChangeMatchesTheWholeRate) {
    raw_field(1, "art_vat_rate", "004");
    raw_field(1, "art_vat_decimals", "  ");
    raw_field(2, "art_vat_rate", "21 ");
    raw_field(2, "art_vat_decimals", "50");  // 21.50 is not 21
    EXPECT_EQ(count_vat_change(archive, 2, 4), 1);
    EXPECT_EQ(count_vat_change(archive, 2, 21), 0);
    const std::string before = stored(1, 0, 1000);
    EXPECT_EQ(apply_vat_change(archive, 2, 4, 5), 1);
    // The expected record is the earlier one with only the rate replaced, so the comparison fails
    // if the pass also alters prices, decimals or dates.
    archives::Record expected(before);
    documents::set_field(expected, archives::Artico_slot, "art_vat_rate", "5");
    EXPECT_EQ(stored(1, 0, 1000), expected.bytes());
    EXPECT_EQ(stored(2, 77, 3), "21 ");
}

TEST_F(BulkChanges, BackupBesideTheArchive) {
    const std::filesystem::path copy = backup_articles(archive);
    EXPECT_EQ(copy.filename(), "ARTICO25.DAT.BAK");
    EXPECT_EQ(testsupport::read_file(copy), testsupport::read_file("ARTICO25.DAT"));
}

// Builds one list line from field numbers that start at 1, as in the refusal messages; each must
// lie between 1 and `count`. Fields not given stay empty but keep their commas. Nothing is quoted
// here: a text with a comma must bring its own quotes, or it counts as two fields.
std::string import_line(std::initializer_list<std::pair<size_t, std::string>> set, size_t count = kImportFields) {
    std::vector<std::string> fields(count);
    for (const auto& [field, text] : set) fields[field - 1] = text;
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + fields[i];
    return line + "\r\n";
}

TEST(ArticleImport, LinesConvertedOrRefused) {
    const struct {
        std::string line;
        std::string reason;  // empty: imported
        size_t value = 0;    // the index of the value checked
        std::string expected;
    } cases[] = {
        {import_line({{7, "22"}, {8, "12.20"}}), "", 5, " 10"},
        {import_line({{7, "10"}, {23, "5.50"}}), "", 7, " 5"},
        {import_line({{8, "3"}}), "", 5, " 3"},  // no rate: the price as it is
        {import_line({{39, "01022025"}}), "", 9, "010225"},
        {import_line({{39, "010225"}}), "", 9, "010225"},
        {import_line({{2, ""}}), "", 1, ""},
        {import_line({{2, "\"OLIO, EVO\""}}), "", 1, "OLIO, EVO"},
        {import_line({{39, "01/02/2025"}}), "data non valida nel campo 39: 01/02/2025", 0, ""},
        {import_line({{39, "31022025"}}), "data non valida nel campo 39: 31022025", 0, ""},
        {import_line({{8, "12,20"}}), "46 campi invece di 45", 0, ""},
        {import_line({{8, "dodici"}}), "numero non valido nel campo 8", 0, ""},
        {import_line({{8, "1e38"}}), "numero non valido nel campo 8", 0, ""},
        {import_line({{8, std::string(5000, '9')}}), "numero troppo grande nel campo 8", 0, ""},
        {import_line({{31, "12345678901"}}), "numero troppo grande nel campo 31", 0, ""},
        {import_line({{7, "1000"}}), "numero troppo grande nel campo 7", 0, ""},
        {import_line({}, 44), "44 campi invece di 45", 0, ""},
    };
    for (const auto& c : cases) {
        const ImportPlan plan = plan_import(c.line);
        // A refused line is counted too.
        ASSERT_EQ(plan.lines, 1) << c.line;
        if (c.reason.empty()) {
            // ASSERT rather than EXPECT, because the next line indexes the first article.
            ASSERT_EQ(plan.articles.size(), 1u) << c.line << plan.rejected.size();
            EXPECT_EQ(plan.articles[0].values[c.value], c.expected) << c.line;
        } else {
            ASSERT_EQ(plan.rejected.size(), 1u) << c.line;
            EXPECT_EQ(plan.rejected[0].reason, c.reason);
        }
    }
}

// The date field over the year, in both lengths a spreadsheet writes.
TEST(ArticleImport, DatesAcrossTheYear) {
    const struct {
        const char* field;
        const char* stored;  // nullptr: the line is refused
    } cases[] = {
        {"31012025", "310125"}, {"28022025", "280225"}, {"29022024", "290224"}, {"29022025", nullptr},
        {"010325", "010325"},   {"150325", "150325"},   {"30042025", "300425"}, {"31042025", nullptr},
        {"31122025", "311225"}, {"", ""},               {"32012025", nullptr},  {"3112AB", nullptr},
    };
    for (const auto& c : cases) {
        const ImportPlan plan = plan_import(import_line({{39, c.field}}));
        // Tests the pointer, not the text: "" is an accepted empty date, and only nullptr stands
        // for a refusal. Eight digits lose their century, so 29022024 is stored as 290224, while
        // 29022025 is refused because 2025 has no 29 February.
        if (c.stored) {
            ASSERT_EQ(plan.articles.size(), 1u) << c.field;
            EXPECT_EQ(plan.articles[0].values[9], c.stored) << c.field;
        } else {
            ASSERT_EQ(plan.rejected.size(), 1u) << c.field;
            EXPECT_EQ(plan.rejected[0].reason, std::string("data non valida nel campo 39: ") + c.field);
        }
    }
}

TEST(ArticleImport, SpreadsheetTextBecomesConsoleText) {
    EXPECT_EQ(import_text("CAFF\xc3\x89"), "CAFF\x90");      // UTF-8
    // The literal is split after the mark because C, A and F are hexadecimal digits and would
    // otherwise be read as part of the \xbf escape.
    EXPECT_EQ(import_text("\xef\xbb\xbf" "CAFF\xc3\xa8"), "CAFF\x8a");  // with its byte order mark
    // A lone E8 at the end is not valid UTF-8, so the text is read in the Windows code page, where
    // it is the same letter as C3 A8 above.
    EXPECT_EQ(import_text("CAFF\xe8"), "CAFF\x8a");          // Windows code page
}

TEST_F(BulkChanges, ImportKeepsTheOtherFieldsAndNumbersByLine) {
    const std::string before = stored(2, 0, 1000);
    const ImportPlan plan = plan_import(import_line({{2, "x"}}, 3) + import_line({{2, "SALE GROSSO"}, {6, "KG"}}) +
                                        import_line({{2, "NUOVO"}}));
    ASSERT_EQ(plan.rejected.size(), 1u);
    // The result is 3 although only two lines were accepted.
    EXPECT_EQ(apply_import(archive, plan), 3);
    archives::Record expected(before);
    documents::set_field(expected, archives::Artico_slot, "art_description", "SALE GROSSO");
    documents::set_field(expected, archives::Artico_slot, "art_unit", "KG");
    // An empty column is not skipped: it erases what the article had in that field. Only fields
    // outside the import's ten keep their old content.
    documents::blank_fields(expected, archives::Artico_slot,
                            {"art_alt_code2", "art_alt_code", "art_vat_rate", "art_barcode", "art_stock_initial",
                             "art_last_purchase_date"});
    documents::set_field(expected, archives::Artico_slot, "art_price1_5", " 0");  // an empty amount is 0
    documents::set_field(expected, archives::Artico_slot, "art_supplier_price", " 0");
    // Compares all 1000 bytes, so a field added to the import must also be added to the expected
    // record above.
    EXPECT_EQ(stored(2, 0, 1000), expected.bytes());
    EXPECT_EQ(stored(1, 0, 11), "OLIO EVO 1L");  // the refused line 1 writes nothing
    EXPECT_EQ(stored(3, 0, 5), "NUOVO");
    EXPECT_EQ(stored(3, 600, 4), "    ");  // a record new to the file is blank, not NUL
}

}  // namespace
}  // namespace qira::itemdesk
