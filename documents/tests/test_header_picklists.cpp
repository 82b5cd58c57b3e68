// The program's pick lists (rows built from the files, the choice handed
// back) and the refresh of a line's amount.
#include "documents/picklists.h"
#include "documents/document_headers.h"

#include <gtest/gtest.h>

#include "platform/console/scripted_backend.h"
#include "archive_fixture.h"

namespace qira::documents {
namespace {

using console::Event;
using console::Key;
using testing::num;

// A console fed with keys fixed in advance, plus the screen state that works on it. The console
// must stay declared before the state: members are built in declaration order, and the state is
// constructed from the console.
struct Screen {
    explicit Screen(std::vector<Event> keys = {})
        : console(std::make_unique<console::ScriptedBackend>(std::move(keys), 50, 130)), state(console) {}
    console::Console console;
    framework::ScreenState state;
};

// Rows 1 to 5 come from the first price group and 6 to 10 from the second, so index 4 of the
// second group is list 10. The figure is right-aligned in 15 characters whatever the number of
// decimals, and a list without a price still gets a row showing zero.
TEST(PriceLists, RowsFollowThePriceDecimals) {
    archives::Artico article;
    article.art_price1_5[0] = archives::number_field_double(12.5f);
    article.art_price6_10[4] = archives::number_field_double(12345.25f);
    const auto four = price_list_rows(article, 4);
    ASSERT_EQ(four.size(), 10u);
    EXPECT_EQ(four[0], "Listino  1 :        12.5000");
    EXPECT_EQ(four[1], "Listino  2 :         0.0000");
    EXPECT_EQ(price_list_rows(article, 2)[0], "Listino  1 :          12.50");
    EXPECT_EQ(price_list_rows(article, 2)[9], "Listino 10 :      12,345.25");
}

class Lists : public testing::ScratchFolder {
protected:
    // Stores tank t with a fixed capacity of 5000, so the free space in the expected rows is 5000
    // less the stock. The slot is opened before its buffer is filled, and put then writes that
    // buffer as record t.
    void put_tank(long t, const char* name, float opening, float acidity) {
        archive().O(82);
        archives::Cister tank;
        tank.tank_description = name;
        tank.tank_capacity = num(5000);
        tank.tank_opening_kg = num(opening);
        tank.tank_acidity = archives::number_text(acidity);
        tank.tank_note1 = "nota";
        archives::W_82(tank, archive().buffer(82));
        archive().put(82, t);
    }
};

// The average is weighted by stock: (1000 x 0.30 + 3000 x 0.50) / 4000 = 0.45, where a plain mean
// would give 0.40. Free space is 10,000 - 4,000 = 6,000. Two tanks give four rows, because a
// separator and the totals follow them, both starting with a tilde.
TEST_F(Lists, TankTableTotalsAverageTheAcidityByStock) {
    put_tank(1, "Extra vergine", 1000, 0.30f);
    put_tank(2, "Lampante", 3000, 0.50f);
    const auto rows = tank_rows(archive(), 2);
    ASSERT_EQ(rows.size(), 4u);
    // The literal is split after \xB3 because a hex escape takes in every hex digit that follows,
    // and the E of "Extra" is one.
    EXPECT_EQ(rows[0],
              "   1\xB3" "Extra vergine   nota           \xB3  5,000.00\xB3  1,000.00\xB3      0.00\xB3      0.00\xB3"
              "      0.00\xB3  1,000.00\xB3  4,000.00\xB3 0.3000");
    EXPECT_EQ(rows[2].substr(0, 37), "~" + std::string(35, ' ') + "\xB3");
    EXPECT_EQ(rows[3], "~TOTALI.............................  10,000.00   4,000.00       0.00       0.00       0.00"
                       "   4,000.00   6,000.00  0.4500");
}

// With a single tank the weighted average is its own acidity, 250, which the totals row shows as
// 99. With no tanks there is not even a separator or a totals row.
TEST_F(Lists, TankTableAverageIsCappedAndNoTanksGiveNoRows) {
    put_tank(1, "Acido", 100, 250);
    const std::string totals = tank_rows(archive(), 1)[2];
    EXPECT_EQ(totals.substr(totals.size() - 8), " 99.0000");
    EXPECT_TRUE(tank_rows(archive(), 0).empty());
}

// Record k carries code Ck and rate 2k, so code, rate and position all differ and a mix-up between
// them would show.
TEST_F(Lists, ChosenVatRowSetsTheLineRate) {
    archive().O(17);
    for (long k = 1; k <= 5; ++k) {
        archives::Tabiva vat;
        vat.vat_code = "C" + std::to_string(k);
        vat.vat_rate = num(static_cast<float>(k * 2));
        vat.vat_note = "nota";
        // The buffer is blanked before each write, so no bytes of the previous record can remain
        // in places that W_17 might not fill.
        archive().buffer(17) = archives::Record(std::string(200, ' '));
        archives::W_17(vat, archive().buffer(17));
        archive().put(17, k);
    }
    LineSlot line;
    line.fattur.line_vat_code = "22";
    // Esc returns -1 and must leave the rate already on the line as it was.
    Screen esc({Event::key_event(Key::Esc)});
    EXPECT_EQ(r6500(esc.state, archive(), line), -1);
    EXPECT_EQ(line.fattur.line_vat_code, "22");

    // The list opens on row 1, so four Down keys reach row 5, and the returned choice counts from
    // 1.
    std::vector<Event> keys(4, Event::key_event(Key::Down));
    keys.push_back(Event::key_event(Key::Enter));
    Screen down(keys);
    EXPECT_EQ(r6500(down.state, archive(), line), 5);
    // The line takes the rate of the chosen record, 10, and not its code C5, although the field is
    // called line_vat_code.
    EXPECT_EQ(line.fattur.line_vat_code, "10");
    archive().O(17);
    EXPECT_EQ(vat_rows(archive())[4], "  5\xB3" "C5   \xB3" "10 \xB3   \xB3    \xB3" "nota                ");
}

// The same buffer is written twice, as records 1 and 2, so the second description must fully
// replace the longer first one. One Down and Enter then return 2, the record number and not a
// zero-based index.
TEST_F(Lists, PaymentTermsListTheirDescriptions) {
    archive().O(13);
    archives::Pagame term;
    term.pay_description = "Rimessa diretta";
    archives::W_13(term, archive().buffer(13));
    archive().put(13, 1);
    term.pay_description = "30 gg fm";
    archives::W_13(term, archive().buffer(13));
    archive().put(13, 2);
    const auto rows = payment_term_rows(archive(), 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(archives::trim(rows[1]), "30 gg fm");
    Screen pick({Event::key_event(Key::Down), Event::key_event(Key::Enter)});
    EXPECT_EQ(r6400(pick.state, "", archive(), 2), 2);
}

// The discounts apply one after the other: 10 x 3 = 30, less 10% is 27, less 5% is 25.65; added
// together as 15% they would give 25.50. An order to a supplier has its quantity in grams, so the
// amount is divided by 1000: 0.02565, rounded to 0.03. The stored text drops the leading zero that
// the screen shows.
TEST(LineRefresh, AmountAfterDiscountsInCascade) {
    struct Case {
        bool order_to_supplier;
        const char* shown;
        const char* stored;
    } cases[] = {{false, "     25.65", "25.65"}, {true, "      0.03", ".03"}};
    for (const Case& c : cases) {
        archives::Archive archive;
        LineSlot line;
        line.fattur.line_description = "Olio extra vergine di oliva in lattine da cinque litri";
        line.fattur.line_price = num(10);
        line.fattur.line_qty = num(3);
        line.fattur.line_discount1 = num(10);
        line.fattur.line_discount2 = num(5);
        Screen screen;
        LineRefresh options;
        options.order_to_supplier = c.order_to_supplier;
        r7100(screen.state, archive, options, line, 22);
        EXPECT_EQ(line.amount, c.stored);
        EXPECT_EQ(screen.console.screen().row_bytes(22).substr(105, 10), c.shown);
        // The description has room for 41 characters on screen from column 16. Only the display is
        // cut; the line keeps its full text.
        EXPECT_EQ(screen.console.screen().row_bytes(22).substr(16, 41), line.fattur.line_description.substr(0, 41));
    }
}

// A destination is reached in two steps: slot 152 holds a block of 100 index records for each
// owner, and each index record gives the number of a record in slot 53. Both are opened here
// because the helpers write straight into their buffers.
class Destinations : public testing::ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        archive().O(152);
        archive().O(53);
    }
    // Slot 1 of owner 4 is record (4 - 1) x 100 + 1 = 301. The slot must stay within 1 to 100, or
    // the record falls into another owner's block.
    void point(long owner, long slot, long record) {
        archives::Kidest key;
        key.destination_record = num(static_cast<float>(record));
        archives::W_152(key, archive().buffer(152));
        archive().put(152, (owner - 1) * 100 + slot);
    }
    void put(long record, const std::string& name, const std::string& post_code, const std::string& town) {
        archives::Destin place;
        place.dest_address = name;
        place.dest_post_code = post_code;
        place.dest_town = town;
        archives::W_53(place, archive().buffer(53));
        archive().put(53, record);
    }
    // What a free slot shows after its number: three columns of 30, 20 and 20 filler characters,
    // the same widths as name, post code and town.
    const std::string dots = "\xB3" + std::string(30, '\xFA') + "\xB3" + std::string(20, '\xFA') + "\xB3" +
                             std::string(20, '\xFA');
};

// A pointer to a missing destination is shown as a free slot, not as an error: slot 6 points to
// record 7 while only two exist. Owner 5's block, records 401 to 500, lies beyond the last index
// record written, 301, and still gives 100 free rows. Names are cut to 30 characters.
TEST_F(Destinations, RowsOfTheOwnersHundredSlots) {
    put(1, "Magazzino centrale di distribuzione nord", "20100", "Milano");
    put(2, "Altro cliente", "00100", "Roma");
    point(3, 5, 1);   // customer 3's fifth slot is record 205
    point(3, 6, 7);   // past the last destination
    point(4, 1, 2);   // the next customer's first slot
    const auto rows = destination_rows(archive(), 3);
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(rows[4], "  5\xB3" "Magazzino centrale di distribu\xB3" "20100               \xB3" "Milano              ");
    EXPECT_EQ(rows[0], "  1" + dots);
    EXPECT_EQ(rows[5], "  6" + dots);
    EXPECT_EQ(rows[99], "100" + dots);
    for (const std::string& row : destination_rows(archive(), 5)) EXPECT_EQ(row.substr(3), dots);
}

TEST_F(Destinations, ChoiceLoadsTheSlotsDestination) {
    put(1, "Via Roma 1", "20100", "Milano");
    point(2, 3, 1);
    struct Case {
        std::vector<Event> keys;
        int slot;
        const char* name;
    } cases[] = {
        {{Event::key_event(Key::Esc)}, -1, "kept"},
        {{Event::key_event(Key::Down), Event::key_event(Key::Down), Event::key_event(Key::Enter)}, 3, "Via Roma 1"},
        {{Event::key_event(Key::Down), Event::key_event(Key::Enter)}, 2, ""},  // a free slot: a blank name
    };
    // The archive is shared by the cases, and DESTI leaves both files closed each time. From the
    // second case on it therefore has to open them itself.
    for (const Case& c : cases) {
        archives::Destin chosen;
        chosen.dest_address = "kept";
        Screen screen(c.keys);
        // Enter on a free slot is a valid choice: it returns the slot number and blanks the name,
        // whereas Esc returns -1 and leaves the destination untouched.
        EXPECT_EQ(DESTI(screen.state, archive(), 2, chosen), c.slot);
        EXPECT_EQ(archives::trim(chosen.dest_address), c.name);
        EXPECT_FALSE(archive().is_open(152));
        EXPECT_FALSE(archive().is_open(53));
    }
}

// The party rows of the report programs' pick lists, by name and by
// alternative code, each ending in the record number.
TEST_F(Lists, PartyRowsByNameAndByAlternativeCode) {
    put_party(1, 1, testing::party("ROSSI MARIO SRL CON UN NOME PIUTTOSTO LUNGO", "ALT01", "PALERMO"));
    put_party(1, 2, testing::party("BIANCHI", "", "CATANIA"));
    // The last argument selects the layout: 8 for the name, 9 for the alternative code. Rows stay
    // in record order, so ROSSI comes before BIANCHI even in the list by name.
    const auto by_name = party_pick_rows(archive(), 2, 8);
    ASSERT_EQ(by_name.size(), 2u);
    EXPECT_EQ(by_name[0], "ROSSI MARIO SRL CON UN NOME PI PALERMO                           1");
    const auto by_alt = party_pick_rows(archive(), 2, 9);
    // An empty alternative code still takes up its 10 columns, which keeps the names aligned.
    EXPECT_EQ(by_alt[1], std::string(10, ' ') + " BIANCHI                   CATANIA                     2");
}

// The totals of a stored document with its slots handed back: a second
// document read into the same lines leaves nothing of the first.
TEST_F(Lists, StoredTotalsHandBackTheLines) {
    put_document(1, {"FT", "1", "050324", "1", " ", "", " ", " ", 0});
    put_line(1, 1, 2, 5, 50, "22");
    put_line(1, 3, 1, 6, 20, "4");
    put_document(2, {"FT", "2", "060324", "1", " ", "", " ", " ", 0});
    put_line(2, 1, 1, 5, 10, "10");
    for (int slot : {12, 9, 14, 18, 19}) archive().O(slot);
    StoredLines lines;
    archives::Intfat i;
    archives::Tipfat t;
    archives::Datfat d;
    read_headers(archive(), 1, i, t, d);
    DocumentTotals totals = stored_totals(archive(), 1, i, t, d, &lines);
    EXPECT_EQ(lines.last, 3);
    EXPECT_FLOAT_EQ(totals.taxable, 120);
    EXPECT_FLOAT_EQ(totals.to_pay, 142.8f);
    EXPECT_FLOAT_EQ(totals.bucket(4)->taxable, 20);
    EXPECT_EQ(archives::trim(lines.slots[2].fattur.line_article), "6");
    // The headers are read again before the totals, since stored_totals takes them from the caller
    // along with the record number. Slot 3 still holds the first document's line at this point and
    // must come back empty.
    read_headers(archive(), 2, i, t, d);
    totals = stored_totals(archive(), 2, i, t, d, &lines);
    EXPECT_EQ(lines.last, 1);
    EXPECT_EQ(archives::trim(lines.slots[2].fattur.line_article), "");
    EXPECT_FLOAT_EQ(totals.to_pay, 11);
    // The shorter call, with no lines handed back, must agree with the full totals: 10 plus 10% is
    // 11.
    EXPECT_FLOAT_EQ(stored_to_pay(archive(), 2, i, t, d), 11);
}

}  // namespace
}  // namespace qira::documents
