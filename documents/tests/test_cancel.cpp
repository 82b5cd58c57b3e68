// Cancelling a stored document and unloading kit components, on a small
// archive: which stock counter moves, what is blanked and what stays.
#include "documents/cancel.h"

#include <gtest/gtest.h>

#include "platform/console/scripted_backend.h"
#include "archive_fixture.h"
#include "testsupport/scripted_console.h"
#include "testsupport/work_folder.h"

namespace qira::documents {
namespace {

using console::Event;
using console::Key;
using testing::num;

// Gives nine articles the same stock, 50 loaded and 30 unloaded, then cancels stored documents
// with AZZFAT and checks the counters and the raw bytes of the records. stock() reads the two
// counters back and record() the bytes, so a test can see by column what was blanked and what was
// kept. Components builds on this with kits and runs SCOMPO, which unloads the parts of the kits
// on a document's lines after a yes at the console.
class Cancel : public testing::ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        for (long a = 1; a <= 9; ++a) put_article(a, 50, 30);
    }
    void put_article(long a, float loaded, float unloaded) {
        archive().O(6);
        archives::Artico article;
        article.art_description = "articolo " + std::to_string(a);
        article.art_stock_loaded = num(loaded);
        article.art_stock_unloaded = num(unloaded);
        archives::W_6(article, archive().buffer(6));
        archive().put(6, a);
    }
    // The pair is loaded first, then unloaded. The record is fetched again on each call, so the
    // values are those stored and not what a test last left in the buffer.
    std::pair<float, float> stock(long a) {
        archive().O(6);
        archive().get(6, a);
        archives::Artico article;
        archives::L_6(archive().buffer(6), article);
        return {article.art_stock_loaded.value, article.art_stock_unloaded.value};
    }
    // Returns the bytes as a string of their own, so a copy taken before a cancel can be compared
    // with the record after it.
    std::string record(int slot, long k) {
        archive().O(slot);
        archive().get(slot, k);
        return archive().buffer(slot).bytes();
    }
    // A kit has 15 component records in a row: slot 3 of kit 5 is record 4 * 15 + 3 = 63.
    void put_component(long kit, int slot, long part, float qty) {
        archive().O(3);
        archives::Compo c;
        c.comp_article = num(static_cast<float>(part));
        c.comp_qty = num(qty);
        archives::W_3(c, archive().buffer(3));
        archive().put(3, (kit - 1) * 15 + slot);
    }
};

TEST_F(Cancel, StockGoesBackToTheCounterTheTypeMoved) {
    struct Case {
        const char* type;
        std::pair<float, float> article7;
    } cases[] = {
        {"CA", {40, 30}},  // a purchase loaded the stock
        {"FT", {50, 20}},  // a sale unloaded it
        {"NC", {40, 30}},  // a credit note took goods back in
        {"PX", {50, 30}},  // a quote moved nothing
    };
    long doc = 0;
    for (const Case& c : cases) {
        ++doc;
        // The stock is set back and a new document number used for each type, so no case builds on
        // what the one before it changed.
        put_article(7, 50, 30);
        put_document(doc, {c.type, "5", "010324", "3", " ", "", " ", " ", 0});
        // Ten units: cancelling a purchase or a credit note takes loaded from 50 to 40, and
        // cancelling a sale takes unloaded from 30 to 20.
        put_line(doc, 1, 10, 7, 2, "22");
        put_line(doc, 2, 4, 0, 1, "22");  // a line without article
        AZZFAT(archive(), doc, c.type);
        EXPECT_EQ(stock(7), c.article7) << c.type;
    }
}

TEST_F(Cancel, DocumentRecordsAreBlankedButWhatTheCleanUpKeeps) {
    // Every header field gets a value, so a blank found after the cancel was put there by it.
    put_document(2, {"FT", "5", "010324", "3", "X", "pagato", "X", "B", 4});
    company_.fields(archives::Tipfat_slot, 2, {{"doc_destination", "12"}});  // destination, kept
    put_line(2, 1, 10, 7, 2, "22");
    const std::string datfat_before = record(14, 2);
    const std::string fatdor_before = record(19, 101);
    const std::string intfat_before = record(12, 2);
    // The lines of document 1, never written: the file grew over them blank.
    const std::string other_lines = testsupport::read_file(archive().file(18).path()).substr(0, 100);
    EXPECT_EQ(other_lines, std::string(100, ' '));

    AZZFAT(archive(), 2, "FT");

    const std::string intfat = record(12, 2);
    EXPECT_EQ(intfat.substr(0, 7), std::string(7, ' '));
    EXPECT_EQ(intfat.substr(7, 7), intfat_before.substr(7, 7));  // the number stays
    EXPECT_EQ(intfat.substr(14, 19), std::string(19, ' '));
    EXPECT_EQ(intfat.substr(55, 1), "B");
    // Type, paid status and invoiced mark are gone, and the destination 12 is all that is left in
    // the record.
    EXPECT_EQ(record(9, 2), "                12  ");
    const std::string datfat = record(14, 2);
    EXPECT_EQ(datfat.substr(0, 101), std::string(101, ' '));
    EXPECT_EQ(datfat.substr(101), datfat_before.substr(101));  // consignee and the rest stay
    EXPECT_EQ(record(18, 101).substr(0, 100), std::string(100, ' '));
    const std::string fatdor = record(19, 101);
    EXPECT_EQ(fatdor.substr(0, 29), std::string(29, ' '));
    // Two bytes from 29 and everything from 91 on have to stay. What becomes of the bytes between
    // 31 and 90 is not checked here.
    EXPECT_EQ(fatdor.substr(29, 2), fatdor_before.substr(29, 2));
    EXPECT_EQ(fatdor.substr(91), fatdor_before.substr(91));
    // Another document's lines untouched.
    EXPECT_EQ(testsupport::read_file(archive().file(18).path()).substr(0, 100), other_lines);
}

TEST_F(Cancel, TheAssembliesTheDocumentSoldAreFreedAndNoOthers) {
    put_document(2, {"FT", "5", "010324", "3", " ", "", " ", " ", 0});
    put_line(2, 1, 10, 7, 1, "22");
    archive().O(27);
    // Assemblies 5 and 9 of article 7, the article on the document's line: (7 - 1) * 2000 plus the
    // offset.
    const long ours = 6 * 2000 + 5, other = 6 * 2000 + 9;
    for (long r : {ours, other}) {
        archives::Prasse mark;
        mark.prasse_text5[0] = "8";  // the assembly's first component
        mark.prasse_51 = "3";
        mark.prasse_55 = "010324";
        mark.prasse_61 = "FT";
        // The two marks differ only in the document number, so freeing by article or by type alone
        // would wrongly free the second.
        mark.prasse_63 = r == ours ? "5" : "6";
        company_.put(archives::Prasse_slot, r, mark, archives::W_27);
    }
    AZZFAT(archive(), 2, "FT");
    const std::string freed = record(27, ours);
    EXPECT_EQ(freed.substr(0, 5), archives::fit("8", 5));  // the assembly itself stays
    // These 22 bytes run from the mark at 51 to the end of the document number at 72.
    EXPECT_EQ(freed.substr(51, 22), std::string(22, ' '));
    EXPECT_EQ(record(27, other).substr(61, 12), "FT6         ");
}

class Components : public Cancel {
protected:
    void SetUp() override {
        Cancel::SetUp();
        // The parts sit in slots 3 and 15, with empty ones before and between, so a search that
        // stopped at the first empty slot or before the last would miss them.
        put_component(5, 3, 8, 0.5f);  // kit 5: half a unit of 8 and 2 of 9
        put_component(5, 15, 9, 2);
        archive().O(3);
        for (int s = 1; s <= 15; ++s) {  // kit 6: all 15 slots empty
            archive().buffer(3) = archives::Record(std::string(50, ' '));
            archive().put(3, 5 * 15 + s);
        }
        clear_line_table(lines_);
        lines_[0].fattur.line_article = "5";
        // Four kits need 4 * 0.5 = 2 units of article 8 and 4 * 2 = 8 of article 9, which take
        // unloaded from 30 to 32 and 38.
        lines_[0].fattur.line_qty = num(4);
        lines_[1].fattur.line_article = "6";
        lines_[1].fattur.line_qty = num(3);
        lines_[2].fattur.line_qty = num(7);  // no article
    }
    // SCOMPO on scripted keys; the number of beeps is not asked for.
    void answer(std::vector<Event> keys) {
        // The keys have to be complete, since the script is all the input SCOMPO gets: the answer
        // and the key that ends it.
        testsupport::ScriptedConsole scripted(std::move(keys), 50, 130);
        console::Console& console = *scripted.console;
        framework::ScreenState screen(console);
        framework::FieldEditor field;
        field.key_mask = "11111111111";
        SCOMPO(screen, field, archive(), lines_);
        EXPECT_EQ(console.screen().row_text(12).substr(11, 3), std::string(3, ' '));  // window closed
    }
    LineTable lines_;
};

TEST_F(Components, KitComponentsAreUnloadedByLineQuantity) {
    archive().O(3);
    // CONCOM takes the first of a kit's 15 records: 61 for kit 5, which has parts, and 76 for kit
    // 6, which has only blanks. Record 91 lies past the last one written, 90, and gives false as
    // well.
    EXPECT_TRUE(CONCOM(archive(), 4 * 15 + 1));
    EXPECT_FALSE(CONCOM(archive(), 5 * 15 + 1));
    EXPECT_FALSE(CONCOM(archive(), 6 * 15 + 1));  // beyond the file
    answer({Event::char_event('S'), Event::key_event(Key::Enter)});
    EXPECT_EQ(stock(8), std::make_pair(50.0f, 32.0f));
    EXPECT_EQ(stock(9), std::make_pair(50.0f, 38.0f));
    EXPECT_EQ(stock(5), std::make_pair(50.0f, 30.0f));  // the kit itself is the save's business
    EXPECT_EQ(stock(6), std::make_pair(50.0f, 30.0f));
}

TEST_F(Components, AnythingButYesChangesNothing) {
    const std::vector<std::vector<Event>> answers = {
        {Event::key_event(Key::Enter)},  // the default "N"
        {Event::char_event('X'), Event::key_event(Key::Enter)},
        {Event::char_event('S'), Event::key_event(Key::Esc)},
    };
    // The answers run one after another on the same articles with no reset, so a stock change made
    // by one would also show in the checks after the next.
    for (const auto& keys : answers) {
        answer(keys);
        EXPECT_EQ(stock(8), std::make_pair(50.0f, 30.0f));
        EXPECT_EQ(stock(9), std::make_pair(50.0f, 30.0f));
    }
}

}  // namespace
}  // namespace qira::documents
