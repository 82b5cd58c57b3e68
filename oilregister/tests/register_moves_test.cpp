// Saving and cancelling register movements: numbers under the lock, the
// article and tank totals moved, taken back and converted.
#include "oilregister/register_moves.h"

#include <gtest/gtest.h>

#include "archives/numtext.h"
#include "testsupport/company.h"
#include "testsupport/work_folder.h"

namespace qira::oilregister {
namespace {

using namespace archives;

Num num(float v) { return number_field(v); }

// Each test gets its own archive, filled by the constructor, and drives it through save_movement
// and cancel_movement. The small readers then look at the stored records by offset, so a total
// that was worked out but not written back would fail the test.
class RegisterMovesTest : public ::testing::Test {
protected:
    // The codes are set before the Company is built on the archive. Articles 2 and 3 carry the
    // bulk register code SEE, 5 and 6 the packed one CEE; 6 has factor 0, which stands for a
    // bottle without a capacity. Both tanks start from a blank record.
    RegisterMovesTest() {
        Codes& c = archive_.codes();
        c.year = "25";
        c.company = "001";
        c.archive = "001";
        testsupport::Company company(archive_);
        // Absolute index 42 makes the first saved movement carry progressive 43. The document
        // count of 7 has to survive the rewriting of this same record.
        company.fields(Indfat_slot, 1, {{"doc_count", "7"}, {"absolute_index", "42"}});
        article(2, "OLIO EVO SFUSO", "SEE", 0);
        article(3, "OLIO EVO SFUSO BIS", "SEE", 0.916f);
        article(5, "OLIO EVO 1L", "CEE", 1);
        article(6, "OLIO SENZA CONFEZIONE", "CEE", 0);
        for (long t : {1, 2}) company.tank(t, Cister{});
    }
    // The record travels through the buffer of the slot: open the slot, fill the buffer, then
    // write it under key k.
    void put(int slot, long k, const Record& r) {
        archive_.O(slot);
        archive_.buffer(slot) = r;
        archive_.put(slot, k);
    }
    // W_6 lays the three given fields into a blank record; the load and unload totals of the
    // article are left at their defaults.
    void article(long k, std::string description, std::string register_code, float factor) {
        Artico a;
        a.art_description = std::move(description);
        a.art_register_code = std::move(register_code);
        a.art_conversion = num(factor);
        Record r(Artico_length);
        W_6(a, r);
        put(Artico_slot, k, r);
    }
    Record get(int slot, long k) { return archive_.file(slot).get(k); }
    // The running totals are ten characters wide and adjacent: 90 and 100 in the article record,
    // 50 and 60 in the tank record. A change of those layouts must be followed here.
    float loads(long a) { return read_single(get(Artico_slot, a).text(90, 10)); }
    float unloads(long a) { return read_single(get(Artico_slot, a).text(100, 10)); }
    float tank_loads(long t) { return read_single(get(Cister_slot, t).text(50, 10)); }
    float tank_unloads(long t) { return read_single(get(Cister_slot, t).text(60, 10)); }

    // The quantity goes into the bulk kilograms; packaged litres stay unset, so the tests on
    // packed oil fill them in themselves.
    static Morego move(std::string kind, float kg, long tank, long article, std::string category = "2") {
        Morego m;
        m.reg_operation_date = "140225";
        m.reg_movement_kind = std::move(kind);
        m.reg_operation_code = "S1";
        m.reg_bulk_kg = num(kg);
        m.reg_tank = std::to_string(tank);
        m.reg_article = num(static_cast<float>(article));
        m.reg_category = std::move(category);
        return m;
    }

    // Members are built in this order and destroyed in reverse: the folder outlives the archive,
    // and the context is made from an archive that already exists.
    testsupport::WorkAndRoot folders_{"qira-register"};
    Archive archive_;
    stock::StockContext context_{archive_};
};

TEST_F(RegisterMovesTest, ANewLoadTakesBothNumbersAndMovesArticleAndTank) {
    // Number 0 together with an empty shown movement asks for a new one; the result brings back
    // the number assigned.
    const SavedMove saved = save_movement(context_, 0, Morego{}, move("C", 500, 2, 2));
    ASSERT_EQ(saved.refusal, "");
    EXPECT_EQ(saved.number, 1);
    const Record r = get(Morego_slot, 1);
    EXPECT_EQ(r.text(0, 6), "140225");
    EXPECT_EQ(r.text(22, 1), "C");
    // Index 42 plus one, left-aligned and padded to five characters.
    EXPECT_EQ(r.text(265, 5), "43   ");
    EXPECT_EQ(r.text(298, 2), "\r\n");
    // One record holds three counters: documents at 0 unchanged, movements at 57 now 1, absolute
    // index at 97 moved from 42 to 43.
    const Record counters = get(Indfat_slot, 1);
    EXPECT_EQ(counters.text(0, 5), "7    ");
    EXPECT_EQ(counters.text(57, 5), "1    ");
    EXPECT_EQ(counters.text(97, 6), "43    ");
    EXPECT_FLOAT_EQ(loads(2), 500);
    // The stored text is compared as well, because read_single would not show a change of form: a
    // leading blank, the digits, then blanks up to ten characters.
    EXPECT_EQ(get(Artico_slot, 2).text(90, 10), " 500      ");
    EXPECT_FLOAT_EQ(tank_loads(2), 500);
    EXPECT_EQ(get(Cister_slot, 2).text(146, 2), "2 ");  // the tank takes the category

    // A second new movement is number 2, progressive 44.
    EXPECT_EQ(save_movement(context_, 0, Morego{}, move("S", 100, 1, 2)).number, 2);
    EXPECT_EQ(get(Morego_slot, 2).text(265, 5), "44   ");
    // Loads and unloads are separate totals: 100 kg taken out give 100 here, not 500 - 100 in the
    // loads.
    EXPECT_FLOAT_EQ(unloads(2), 100);
    EXPECT_FLOAT_EQ(tank_unloads(1), 100);
}

TEST_F(RegisterMovesTest, EditingTakesTheShownMovementBackAndKeepsItsNumbers) {
    save_movement(context_, 0, Morego{}, move("C", 100, 2, 2));
    // The earlier state is decoded from the stored record, because its amounts are what the save
    // has to take back before applying the edited ones.
    Morego shown;
    L_84(get(Morego_slot, 1), shown);
    // A load of 100 kg becomes an unload of 80 kg of the same article.
    Morego edited = shown;
    edited.reg_movement_kind = "S";
    edited.reg_bulk_kg = num(80);
    EXPECT_EQ(save_movement(context_, 1, shown, edited).number, 1);
    // Loads go 100 - 100 = 0 and unloads 0 + 80 = 80, for the article and for tank 2 alike.
    EXPECT_FLOAT_EQ(loads(2), 0);
    EXPECT_FLOAT_EQ(unloads(2), 80);
    EXPECT_FLOAT_EQ(tank_loads(2), 0);
    EXPECT_FLOAT_EQ(tank_unloads(2), 80);
    EXPECT_EQ(get(Morego_slot, 1).text(265, 5), "43   ");
    EXPECT_EQ(get(Indfat_slot, 1).text(57, 5), "1    ");
    EXPECT_EQ(get(Indfat_slot, 1).text(97, 6), "43    ");
}

TEST_F(RegisterMovesTest, CancellingTakesBackWhatTheMovementMovedAndKeepsItsPlace) {
    save_movement(context_, 0, Morego{}, move("C", 500, 2, 2));
    Morego shown;
    L_84(get(Morego_slot, 1), shown);
    // The note is set in the structure alone, not in the stored record. Finding it at offset 81
    // afterwards shows that the cancelled record is written from the movement passed in.
    shown.reg_note1 = "NOTA";
    EXPECT_EQ(cancel_movement(context_, 1, shown), "");
    const Record r = get(Morego_slot, 1);
    // The blanked stretch includes the date at 0 and the movement kind at 22.
    EXPECT_EQ(r.text(0, 41), std::string(41, ' '));
    EXPECT_EQ(r.text(81, 4), "NOTA");          // notes stay
    EXPECT_EQ(r.text(265, 5), "43   ");        // and the progressive
    EXPECT_FLOAT_EQ(loads(2), 0);
    EXPECT_FLOAT_EQ(tank_loads(2), 0);
    // The movement count is not lowered, so number 1 stays taken.
    EXPECT_EQ(get(Indfat_slot, 1).text(57, 5), "1    ");
}

TEST_F(RegisterMovesTest, ATransformationUnloadsTheArticleAndLoadsTheEndArticle) {
    // Kind X has two sides: 50 kg leave article 2 and tank 1, and the same 50 kg enter end article
    // 3 and end tank 2.
    Morego x = move("X", 50, 1, 2);
    x.reg_end_tank = "2";
    x.reg_end_article = num(3);
    x.reg_end_category = "1";
    save_movement(context_, 0, Morego{}, x);
    EXPECT_FLOAT_EQ(unloads(2), 50);
    EXPECT_FLOAT_EQ(loads(3), 50);
    EXPECT_FLOAT_EQ(tank_unloads(1), 50);
    EXPECT_FLOAT_EQ(tank_loads(2), 50);
    // The receiving tank takes the end category 1, not the starting category 2.
    EXPECT_EQ(get(Cister_slot, 2).text(146, 2), "1 ");
    // With category 0 the article is left alone.
    save_movement(context_, 0, Morego{}, move("C", 10, 1, 2, "0"));
    EXPECT_FLOAT_EQ(loads(2), 0);
}

TEST_F(RegisterMovesTest, PackedLitresAreConvertedIntoTheArticlesUnitOrRefused) {
    Artico bulk, packed, bare;
    bulk.art_register_code = "SEE";
    bulk.art_conversion = num(0.916f);
    packed.art_register_code = "CEE";
    packed.art_conversion = num(0.75f);
    // An empty units value means the conversion is refused. Bulk kilograms pass unchanged and bulk
    // litres are multiplied: 100 x 0.916 = 91.6. Packed litres are divided by the capacity: 75 /
    // 0.75 = 100 pieces. Kilograms of a packed article are refused, and so are litres of an
    // article without code or factor.
    struct Case {
        const Artico* article;
        float kg, litres;
        std::optional<float> units;
    } cases[] = {
        {&bulk, 100, 0, 100},   {&bulk, 0, 100, 91.6f},  {&packed, 0, 75, 100},
        {&packed, 100, 0, {}},  {&bare, 0, 10, {}},      {&bare, 10, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.article->art_register_code + " " + std::to_string(c.kg) + "/" + std::to_string(c.litres));
        const std::optional<float> got = in_article_units(*c.article, c.kg, c.litres);
        // Stopping here on a mismatch keeps the comparison below from dereferencing an empty
        // expected value.
        ASSERT_EQ(got.has_value(), c.units.has_value());
        if (got) {
            EXPECT_FLOAT_EQ(*got, *c.units);
        }
    }

    // 50 litres into the 1-litre bottle: 50 pieces; the tank holds no packed oil.
    Morego bottles = move("C", 0, 2, 5);
    bottles.reg_packaged_litres = num(50);
    EXPECT_EQ(save_movement(context_, 0, Morego{}, bottles).refusal, "");
    EXPECT_FLOAT_EQ(loads(5), 50);
    EXPECT_FLOAT_EQ(tank_loads(2), 0);

    // Litres into an article without a capacity: refused, nothing written.
    const Record counters = get(Indfat_slot, 1);
    Morego refused = move("C", 0, 2, 6);
    refused.reg_packaged_litres = num(10);
    const SavedMove r = save_movement(context_, 0, Morego{}, refused);
    EXPECT_EQ(r.number, 0);
    EXPECT_NE(r.refusal.find("Articolo 6"), std::string::npos) << r.refusal;
    // Comparing the whole counters record shows that the refusal used up neither a movement number
    // nor a progressive. The one movement on file is that of the bottles.
    EXPECT_EQ(get(Indfat_slot, 1), counters);
    EXPECT_EQ(archive_.file(Morego_slot).count(), 1);
}

TEST_F(RegisterMovesTest, ACertificateGoesIntoTheEndArticleFieldByField) {
    // The movement loads article 2 but names 3 as end article; the certificate data are looked for
    // in 3.
    Morego m = move("C", 10, 1, 2);
    m.reg_end_article = num(3);
    m.reg_certificate_date = "100225";
    m.reg_certificate_number = "CERT-77";
    m.reg_end_origin_macro_area = "1";
    m.reg_end_pgi = "X";
    save_movement(context_, 0, Morego{}, m);
    const Record a = get(Artico_slot, 3);
    EXPECT_EQ(a.text(664, 6), "100225");
    EXPECT_EQ(a.text(649, 7), "CERT-77");
    EXPECT_EQ(a.text(552, 2), "1 ");
    EXPECT_EQ(a.text(648, 1), "X");
    // The description is still in place, so the certificate fields were changed inside the
    // existing record instead of a new one replacing it.
    EXPECT_EQ(a.text(0, 18), "OLIO EVO SFUSO BIS");
}

}  // namespace
}  // namespace qira::oilregister
