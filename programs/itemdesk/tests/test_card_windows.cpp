// The card's windows driven through the scripted console: the sizes grid
// and its booking of the total, the components and the oil check of row 1,
// the bulk price recalculation from the prompt, the VAT-rate change and the
// import of the article list.
#include <functional>

#include "programs/itemdesk/tests/card_fixture.h"

namespace qira::itemdesk {
namespace {

class CardWindows : public ItemdeskCard {
protected:
    void change(long k, const std::function<void(archives::Artico&)>& edit) {
        archives::Artico a;
        archive.O(archives::Artico_slot);
        archive.get(archives::Artico_slot, k);
        archives::L_6(archive.buffer(archives::Artico_slot), a);
        edit(a);
        archives::W_6(a, archive.buffer(archives::Artico_slot));
        archive.put(archives::Artico_slot, k);
        archive.close(archives::Artico_slot);
    }
    std::string sizes_record(long k) {
        return testsupport::read_file("TAGLIE25.DAT").substr(static_cast<size_t>(k - 1) * 500, 500);
    }
    std::string components(long parent) {
        return testsupport::read_file("COMPO25.DAT").substr(static_cast<size_t>(parent - 1) * 15 * 50, 15 * 50);
    }
    static std::vector<Event> open_card(long k) { return typed(std::to_string(k)); }
};

TEST_F(CardWindows, SizesBookTheirChangeAgainstTheStoredTotal) {
    change(1, [](archives::Artico& a) { a.art_has_sizes = "S"; });
    // Slot 1 "XS" with 2: the sizes record and the loaded total at once.
    run(open_card(1) + keys({Key::F7}) + typed("XS") + typed("2") + enters(1) + keys({Key::Esc, Key::Esc}));
    EXPECT_EQ(sizes_record(1).substr(0, 10), "XS   2    ");
    EXPECT_EQ(archives::read_number(stored(1, 90, 10)), 2);
    // Another day, the same card: 5 adds 3 to the loaded total.
    run(open_card(1) + keys({Key::F7, Key::Enter}) + typed("5") + enters(1) + keys({Key::Esc, Key::Esc}));
    EXPECT_EQ(archives::read_number(stored(1, 90, 10)), 5);
    EXPECT_EQ(archives::read_number(stored(1, 100, 10)), 0);
    // And 1 unloads 4.
    run(open_card(1) + keys({Key::F7, Key::Enter}) + typed("1") + enters(1) + keys({Key::Esc, Key::Esc}));
    EXPECT_EQ(archives::read_number(stored(1, 90, 10)), 5);
    EXPECT_EQ(archives::read_number(stored(1, 100, 10)), 4);
    // A barcode confirmed with the quantity untouched books nothing; ESC on
    // a quantity keeps the stored one.
    run(open_card(1) + keys({Key::F7, Key::Enter}) + enters(1) + typed("800") + keys({Key::Enter}) +
        keys({Key::Esc, Key::Esc}));
    EXPECT_EQ(archives::read_number(stored(1, 100, 10)), 4);
    EXPECT_EQ(sizes_record(1).substr(200, 3), "800");
    run(open_card(1) + keys({Key::F7, Key::Enter}) + typed("9", Key::Esc) + keys({Key::Esc}));
    EXPECT_EQ(sizes_record(1).substr(5, 5), "1    ");
}

TEST_F(CardWindows, SizeSetsFillAnEmptyGridOnly) {
    change(1, [](archives::Artico& a) { a.art_has_sizes = "S"; });
    auto shown = [](const testsupport::ScriptedConsole& c, int row, const std::string& text) {
        return testsupport::ever_shown(*c.backend, text, row);
    };
    const auto nine = run(open_card(1) + keys({Key::F7, Key::F9}) + keys({Key::Esc, Key::Esc}));
    EXPECT_TRUE(shown(nine, 4, " 2. S···· │"));
    EXPECT_TRUE(shown(nine, 9, " 7. 3XL·· │"));
    EXPECT_FALSE(shown(nine, 10, " 8. 99"));
    // The names stay in memory until a barcode is confirmed: F8 is taken
    // on a still empty stored grid.
    const auto eight = run(open_card(1) + keys({Key::F7, Key::F8}) + keys({Key::Esc, Key::Esc}));
    EXPECT_TRUE(shown(eight, 19, "17. 140·· │"));
    EXPECT_TRUE(shown(eight, 20, "18. 99··· │"));
    // A grid whose first size is set keeps its names.
    const auto kept = run(open_card(1) + keys({Key::F7}) + typed("U", Key::F9) + keys({Key::Esc, Key::Esc}));
    EXPECT_FALSE(shown(kept, 4, " 2. S"));
}

TEST_F(CardWindows, TheFirstComponentOfAPackagedOilIsItsBulkOil) {
    change(1, [](archives::Artico& a) {
        a.art_register_code = "CVE";
        a.art_organic = "X";
        a.art_cold_extracted = "X";
    });
    change(2, [](archives::Artico& a) {
        a.art_register_code = "SEE";
        a.art_organic = "X";
        a.art_cold_extracted = "X";
    });
    const std::string before = components(1);
    const auto refused = run(open_card(1) + keys({Key::F5}) + typed("1") + typed("2") + keys({Key::Enter}) +
                             keys({Key::Esc, Key::Esc, Key::Esc}));
    EXPECT_TRUE(testsupport::ever_shown(*refused.backend, "ATTENZIONE"));
    EXPECT_TRUE(testsupport::ever_shown(*refused.backend, "Olio Tipo   │E│ Occorre │V│"));
    EXPECT_EQ(components(1), before);
    // On row 2 the same oil is taken, with its quantity and amount.
    const auto taken = run(open_card(1) + keys({Key::F5}) + typed("2") + typed("2") + typed("0.75") +
                           keys({Key::Esc, Key::Esc}));
    EXPECT_EQ(components(1).substr(50, 19), "2    0.75          ");
    EXPECT_TRUE(testsupport::ever_shown(*taken.backend, "1.500"));  // 0.75 x 2.00
    // Neither an article beyond the count nor the article itself.
    run(open_card(1) + keys({Key::F5}) + typed("3") + typed("3") + keys({Key::Esc}) + typed("3") + typed("1") +
        keys({Key::Esc, Key::Esc, Key::Esc}));
    EXPECT_EQ(testsupport::read_file("COMPO25.DAT").size(), 100u);  // nothing past row 2
}

TEST_F(CardWindows, TheCardsEditsOutliveTheComponentsWindow) {
    run(open_card(1) + typed("ALTNUOVO", Key::F5) + keys({Key::Esc, Key::Enter, Key::F2}));
    EXPECT_EQ(stored(1, 55, 8), "ALTNUOVO");
}

TEST_F(CardWindows, RecalculationFromThePromptAsksWithTheCount) {
    article(1, "OLIO EVO 1L", 10, 22, 100);
    article(2, "SALE FINO", 2, 10, 0);
    const auto screen =
        run(keys({Key::F2}) + typed("0") + typed("") + typed("+") + typed("10") + typed("S") + keys({Key::Enter}));
    EXPECT_TRUE(testsupport::ever_shown(*screen.backend, "Articoli da variare: 2"));
    EXPECT_EQ(stored(1, 110, 12), " 110" + std::string(8, ' '));
    EXPECT_EQ(archives::read_number(stored(2, 110, 12)), 0);
    EXPECT_EQ(stored(1, 313, 6), "010125");
    EXPECT_TRUE(std::filesystem::exists("ARTICO25.DAT.BAK"));
    // "N" writes nothing.
    run(keys({Key::F2}) + typed("0") + typed("") + typed("+") + typed("10") + typed("N"));
    EXPECT_EQ(stored(1, 110, 12), " 110" + std::string(8, ' '));
}

TEST_F(CardWindows, VatRateChangeFromTheCard) {
    change(2, [](archives::Artico& a) { a.art_vat_rate = {"021", 21}; });
    // From the card's VAT-rate field: old 21, new 22, yes.
    run(open_card(1) + enters(20) + keys({Key::F4}) + typed("21") + typed("22") + typed("S") + keys({Key::Enter}));
    EXPECT_EQ(stored(2, 77, 3), "22 ");
    EXPECT_EQ(stored(1, 77, 3), "22 ");  // untouched
}

TEST_F(CardWindows, ImportFromTheCard) {
    std::vector<std::string> fields(45);
    fields[1] = "OLIO NUOVO";
    fields[6] = "22";
    fields[7] = "12.20";
    fields[38] = "15032025";
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + fields[i];
    testsupport::write_file("XXARTICOLI.CSV", line + "\r\n" + line + ",extra\r\n");
    const auto screen = run(open_card(1) + enters(1) + keys({Key::F5}) + typed("S") + keys({Key::Enter, Key::Enter}));
    EXPECT_TRUE(testsupport::ever_shown(*screen.backend, "1 articoli importati, 1 righe scartate"));
    EXPECT_TRUE(testsupport::ever_shown(*screen.backend, "riga 2: 46 campi invece di 45"));
    EXPECT_EQ(stored(1, 0, 10), "OLIO NUOVO");
    EXPECT_EQ(stored(1, 110, 12), " 10" + std::string(9, ' '));
    EXPECT_EQ(stored(1, 307, 6), "150325");
    EXPECT_EQ(stored(2, 0, 9), "SALE FINO");  // the line skipped writes nothing
    std::filesystem::remove("XXARTICOLI.CSV");
    const auto missing = run(open_card(1) + enters(1) + keys({Key::F5}) + typed("S") + keys({Key::Enter}));
    EXPECT_TRUE(testsupport::ever_shown(*missing.backend, "File non trovato: XXARTICOLI.CSV"));
}

TEST_F(CardWindows, CitrusDescriptionFromCategoryAndSubcategory) {
    settings.par_mod_deliveries = "S";
    write_1(archives::Param_slot, settings, archives::W_7);
    archives::Indit counts;
    archives::L_8(archives::Record(std::string(archives::Indit_length, ' ')), counts);
    counts.indit_counter2 = {"1", 1};
    write_1(archives::Indit_slot, counts, archives::W_8);
    archives::Categ oranges;
    archives::L_16(archives::Record(std::string(archives::Categ_length, ' ')), oranges);
    oranges.categ_description = "  ARANCE ";
    oranges.categ_entry[1] = "TAROCCO";
    oranges.categ_qli_per_hectare = {"250", 250};
    write_1(archives::Categ_slot, oranges, archives::W_16);
    // A new card: its alternative code, then the category and subcategory
    // asked before the description, which is built from them.
    run(enters(1) + typed(" A12 ") + enters(2) + typed("1") + typed("2") + keys({Key::F2}));
    EXPECT_EQ(stored(3, 0, 20), "ARANCE TAROCCO A12  ");
    EXPECT_EQ(archives::trim(stored(3, 284, 7)), "250");
    EXPECT_EQ(archives::read_number(stored(3, 319, 4)), 1);
    // ESC on the category leaves the description to be typed.
    run(enters(1) + enters(3) + keys({Key::Esc}) + typed("LIMONI", Key::F2));
    EXPECT_EQ(stored(4, 0, 7), "LIMONI ");
}

}  // namespace
}  // namespace qira::itemdesk
