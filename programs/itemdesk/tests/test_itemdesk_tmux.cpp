// End-to-end: itemdesk on a real terminal inside a private tmux server, on an
// empty working folder, as a user works it: a first article made with its
// description and F2, found by the documents' article search; its prices
// from a cost and a markup; a supplier created from its suppliers window;
// and two itemdesk processes creating articles at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "archives/archive.h"
#include "documents/article_search.h"
#include "platform/console/console.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_steps.h"
#include "testsupport/tmux_walk.h"
#include "testsupport/work_folder.h"

namespace qira::itemdesk {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;

std::string at(const TmuxSession& session, int row, int col, size_t width) {
    const std::string line = console::utf8_to_cp437(session.row(row));
    return line.size() >= static_cast<size_t>(col) ? line.substr(static_cast<size_t>(col - 1), width) : "";
}

// The year code the program named its files with (today's, on a new folder).
std::string year_code() { return testsupport::read_file("DATA.DAT").substr(4, 2); }

std::string article(long k) {
    return testsupport::read_file("ARTICO" + year_code() + ".DAT").substr(static_cast<size_t>(k - 1) * 1000, 1000);
}

class ItemdeskTmux : public testsupport::ProgramWalk {
protected:
    ItemdeskTmux() : ProgramWalk("itemdesk") {}

    bool start(const TmuxSession& s) const { return ProgramWalk::start(s, folders, 130, 50); }
    // From the prompt: a new article with its description, saved by F2.
    void new_article(const TmuxSession& s, const std::string& description) const {
        s.keys_one_by_one({"Enter"});
        ASSERT_TRUE(s.shows("F3 Duplica Ar")) << s.screen();
        s.keys_one_by_one({"Enter", "Enter", "Enter"});
        s.type(description);
        s.keys_one_by_one({"F2"});
    }

    testsupport::WorkAndRoot folders{"qira-itemdesk-tmux"};
};

TEST_F(ItemdeskTmux, FirstArticlePricesAndSupplier) {
    TmuxSession s("itemdesk");
    ASSERT_TRUE(start(s));
    ASSERT_TRUE(s.shows("Ric Listin")) << s.screen();
    EXPECT_EQ(at(s, 3, 23, 5), "    0") << s.screen();
    EXPECT_NE(s.pane("#{pane_title}").find(".itemdesk. Terminale"), std::string::npos);

    new_article(s, "OLIO EVO 1L");
    ASSERT_TRUE(s.shows("Ric Listin")) << s.screen();
    ASSERT_TRUE(s.shows("    1")) << s.screen();
    EXPECT_EQ(at(s, 3, 23, 5), "    1") << s.screen();
    EXPECT_EQ(article(1).substr(0, 55), "OLIO EVO 1L" + std::string(44, ' '));
    EXPECT_EQ(testsupport::read_file("INDART" + year_code() + ".DAT").substr(0, 6), "1     ");
    {
        archives::Archive archive(archives::Codes{year_code(), "DAT", "DAT", "", "", "", ""});
        archive.O(6);
        documents::ArticleSearchContext context(archive);
        context.article_count = 1;
        const auto list = documents::article_list_text(context, 8);
        ASSERT_TRUE(list.has_value());
        EXPECT_NE(list->find("OLIO EVO 1L"), std::string::npos) << *list;
    }

    // Article 1 again, walked to its VAT rate (22), last cost (10) and the
    // markup of list 1 (25, with F4).
    s.keys_one_by_one({"1", "Enter"});
    ASSERT_TRUE(s.shows("Duplica Ar")) << s.screen();
    for (int i = 0; i < 20; ++i) s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(s.shows("Mod Aliq %")) << s.screen();
    s.type("22");
    s.keys_one_by_one({"Enter", "Enter"});
    ASSERT_TRUE(s.shows("Scorporo")) << s.screen();
    s.type("10");
    s.keys_one_by_one({"Enter", "Enter", "Enter"});
    ASSERT_TRUE(s.shows("Ricalc Lis")) << s.screen();
    s.type("25");
    s.keys_one_by_one({"F4", "Enter"});
    ASSERT_TRUE(s.shows("15.25")) << s.screen();
    EXPECT_EQ(at(s, 37, 100, 9), "    12.50") << s.screen();
    EXPECT_EQ(at(s, 37, 111, 9), "    15.25") << s.screen();
    EXPECT_EQ(at(s, 14, 106, 12), "       12.20") << s.screen();
    s.keys_one_by_one({"F2"});
    ASSERT_TRUE(s.shows("Ric Listin")) << s.screen();
    EXPECT_EQ(article(1).substr(110, 12), " 12.5" + std::string(7, ' '));
    EXPECT_EQ(article(1).substr(175, 3), "10 ");

    // The suppliers window from the card: F2 on slot 1 creates a supplier.
    s.keys_one_by_one({"1", "Enter"});
    ASSERT_TRUE(s.shows("Duplica Ar")) << s.screen();
    s.keys_one_by_one({"F6"});
    ASSERT_TRUE(s.shows("Nuovo Forn")) << s.screen();
    s.keys_one_by_one({"F2"});
    s.type("OLEARIA SUD");
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(s.shows("OLEARIA SUD")) << s.screen();
    EXPECT_EQ(testsupport::read_file("FORNIT" + year_code() + ".DAT").substr(0, 40),
              "OLEARIA SUD" + std::string(29, ' '));
    EXPECT_EQ(testsupport::read_file("INDCLI" + year_code() + ".DAT").substr(10, 5), "1    ");
    // Through the slots and the costs to the last purchase, typed over the
    // proposed date on its DD/MM/YY and then whole there; the rest of the
    // window as it is writes the card.
    for (int i = 0; i < 9; ++i) s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(testsupport::type_date(s, 19, 19, "290224"));
    EXPECT_EQ(at(s, 19, 18, 10), " 29/02/24 ") << s.screen();
    for (int i = 0; i < 4; ++i) s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(s.shows("Duplica Ar", "Nuovo Forn")) << s.screen();
    EXPECT_EQ(article(1).substr(307, 6), "290224");
    s.keys_one_by_one({"F6"});
    ASSERT_TRUE(s.shows("Nuovo Forn")) << s.screen();
    // ESC closes the window and gives the card back.
    s.keys_one_by_one({"Escape"});
    ASSERT_TRUE(s.shows("Duplica Ar", "Nuovo Forn")) << s.screen();
    s.keys_one_by_one({"Escape"});
    ASSERT_TRUE(s.shows("Ric Listin")) << s.screen();
    s.keys_one_by_one({"Escape"});
}

TEST_F(ItemdeskTmux, TwoTerminalsNeverTakeTheSameNumber) {
    TmuxSession a("itemdeska"), b("itemdeskb");
    ASSERT_TRUE(start(a));
    ASSERT_TRUE(a.shows("Ric Listin")) << a.screen();
    ASSERT_TRUE(start(b));
    ASSERT_TRUE(b.shows("Ric Listin")) << b.screen();
    // Both open a new card while the count is 0, then both save.
    a.keys_one_by_one({"Enter"});
    b.keys_one_by_one({"Enter"});
    ASSERT_TRUE(a.shows("F3 Duplica Ar")) << a.screen();
    ASSERT_TRUE(b.shows("F3 Duplica Ar")) << b.screen();
    for (const TmuxSession* s : {&a, &b}) s->keys_one_by_one({"Enter", "Enter", "Enter"});
    a.type("ARTICOLO A");
    b.type("ARTICOLO B");
    a.keys_one_by_one({"F2"});
    ASSERT_TRUE(a.shows("Ric Listin")) << a.screen();
    b.keys_one_by_one({"F2"});
    ASSERT_TRUE(b.shows("Ric Listin")) << b.screen();
    ASSERT_TRUE(b.shows("    2")) << b.screen();
    EXPECT_EQ(article(1).substr(0, 10), "ARTICOLO A");
    EXPECT_EQ(article(2).substr(0, 10), "ARTICOLO B");
    EXPECT_EQ(testsupport::read_file("INDART" + year_code() + ".DAT").substr(0, 6), "2     ");
    // The first terminal's prompt counts the other's article too.
    a.keys_one_by_one({"A", "Enter"});
    ASSERT_TRUE(a.shows("    2")) << a.screen();
    EXPECT_EQ(at(a, 3, 23, 5), "    2") << a.screen();
}

}  // namespace
}  // namespace qira::itemdesk
