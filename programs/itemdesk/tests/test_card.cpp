// The prompt, the card and the save driven through the scripted console on
// a fixture folder: which card a prompt entry opens, what ESC drops, the
// price keys, the cancellation, and what a new article's save writes in the
// kit files and in a company that shares the articles.
#include "archives/datafile.h"
#include "programs/itemdesk/tests/card_fixture.h"

namespace qira::itemdesk {
namespace {

TEST_F(ItemdeskCard, PromptEntriesOpenTheirCards) {
    const struct {
        std::vector<Event> keys;
        std::string number;  // the card's number; empty when no card opened
    } cases[] = {
        {typed("2"), "    2"},
        {typed("2A"), "    2"},  // the value of the text
        {typed("A2"), ""},        // not a number
        {enters(1), "    3"},     // a new article
        {typed("9"), ""},         // beyond the new article
        {keys({Key::PgUp}), ""},  // no card before the first
        {keys({Key::PgDn}), "    1"},
    };
    for (const auto& c : cases) {
        const auto screen = run(c.keys);
        const bool opened = testsupport::ever_shown(*screen.backend, "Duplica Ar");
        EXPECT_EQ(opened, !c.number.empty()) << c.number;
        if (opened) {
            EXPECT_EQ(at(screen, 3, 11, 5), c.number);
        }
    }
}

TEST_F(ItemdeskCard, NoNewArticlesInACompanyMarked999) {
    company_sharing("999");
    EXPECT_FALSE(testsupport::ever_shown(*run(enters(1)).backend, "Duplica Ar"));
    EXPECT_EQ(at(run(typed("1")), 3, 11, 5), "    1");
}

TEST_F(ItemdeskCard, FirstComponentShownWithItsArticlesFlags) {
    archives::Artico salt;
    archive.O(archives::Artico_slot);
    archive.get(archives::Artico_slot, 2);
    archives::L_6(archive.buffer(archives::Artico_slot), salt);
    salt.art_organic = "X";
    salt.art_register_code = "SEE";
    archives::W_6(salt, archive.buffer(archives::Artico_slot));
    archive.put(archives::Artico_slot, 2);
    archive.close(archives::Artico_slot);
    archives::Compo component;
    archives::L_3(archives::Record(std::string(archives::Compo_length, ' ')), component);
    component.comp_article = archives::number_field(2);
    component.comp_qty = archives::number_field(2);
    archive.O(archives::Compo_slot);
    archives::W_3(component, archive.buffer(archives::Compo_slot));
    archive.put(archives::Compo_slot, 3);  // the third of article 1's rows
    archive.close(archives::Compo_slot);

    const auto screen = run(typed("1"));
    EXPECT_EQ(at(screen, 10, 72, 17), "  F5 Componenti  ");
    EXPECT_EQ(at(screen, 13, 72, 17), "   2 X   2.000000");
    EXPECT_EQ(at(screen, 15, 72, 3), "SEE");
}

TEST_F(ItemdeskCard, EscDropsTheChangesOfTheCard) {
    run(typed("1") + enters(3) + typed("ALTRO") + keys({Key::Esc}));
    EXPECT_EQ(stored(1, 0, 11), "OLIO EVO 1L");
}

TEST_F(ItemdeskCard, RemovingVatFromAListPrice) {
    // Article 1 (VAT 22): F1 on the first field goes to the lists; markup 1
    // kept, price 12.20 with F9 becomes 10, saved with F2.
    run(typed("1") + keys({Key::F1, Key::Enter}) + typed("12.20", Key::F9) + keys({Key::F2}));
    EXPECT_EQ(stored(1, 110, 12), " 10" + std::string(9, ' '));
}

TEST_F(ItemdeskCard, WalkingTheGramsBoxUnchangedKeepsTheStoredTexts) {
    // A cost as the program computes it, and the grams.
    company.fields(archives::Artico_slot, 1, {{"art_last_cost", " 10"}, {"art_amount", " 250"}});
    archive.close_all();
    // F2 on the first field shows the grams box; F1 walks the twenty list
    // fields and the box's five with Enter, and the last one saves.
    run(typed("1") + keys({Key::F2, Key::F1}) + enters(25));
    EXPECT_EQ(stored(1, 175, 12), " 10" + std::string(9, ' '));
    EXPECT_EQ(stored(1, 187, 12), " 250" + std::string(8, ' '));
}

TEST_F(ItemdeskCard, CancelledArticleKeepsItsNumber) {
    run(typed("2") + enters(1) + keys({Key::F9}) + typed("S"));
    EXPECT_EQ(stored(2, 0, 55), "ZZ" + std::string(53, ' '));
    EXPECT_EQ(testsupport::read_file("INDART25.DAT").substr(0, 6), "2     ");
}

TEST_F(ItemdeskCard, NewArticleClearsItsKitBlocks) {
    settings.par_assembled_articles = "S";
    write_1(archives::Param_slot, settings, archives::W_7);
    run(enters(4) + typed("NUOVO", Key::F2));
    EXPECT_EQ(stored(3, 0, 5), "NUOVO");
    const std::string kits = testsupport::read_file("PRASSE25.DAT");
    ASSERT_EQ(kits.size(), 3u * 2000 * 100);
    EXPECT_EQ(kits.substr(2u * 2000 * 100), std::string(2000 * 100, ' '));
    EXPECT_EQ(testsupport::read_file("MATAR25.DAT").size(), 3u * 2000 * 50);
}

TEST_F(ItemdeskCard, SharedCompanyGetsTheNewArticleOnlyWhereItIsFree) {
    company_sharing("2");
    archives::Archive other({"25", "002", "002", "", "", "", ""});
    count(5, &other);  // the other company has more articles: its count stays
    run(enters(4) + typed("NUOVO", Key::F2));
    EXPECT_EQ(stored(3, 0, 1000, "ARTICO25.002"), stored(3, 0, 1000));
    EXPECT_EQ(testsupport::read_file("INDART25.002").substr(0, 6), "5     ");

    article(4, "GIA' PRESENTE", 1, 22, 0, &other);
    const auto screen = run(enters(4) + typed("ALTRO", Key::F2));
    EXPECT_EQ(stored(4, 0, 5), "ALTRO");
    EXPECT_EQ(stored(4, 0, 13, "ARTICO25.002"), "GIA' PRESENTE");
    EXPECT_TRUE(testsupport::ever_shown(*screen.backend, "gia' presente nell'azienda 002"));
}

}  // namespace
}  // namespace qira::itemdesk
