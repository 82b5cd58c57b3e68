// The e-mail list read from email.csv in the working folder.
#include <gtest/gtest.h>

#include "list_fixture.h"
#include "testsupport/work_folder.h"

namespace qira::reflists {
namespace {

// A scratch folder for the list, removed at the end.
struct Folder : testsupport::TempFolder {
    Folder() : TempFolder("reflists_email") {}
    void write(const std::string& content) const { testsupport::write_file(path() / "email.csv", content); }
};

// Exactly 25 characters, so whatever a case appends starts at character 26, where the values
// begin.
const std::string kName = "Oleificio Rossi srl      ";  // characters 1 to 25

struct LineCase {
    const char* what;
    std::string content;
    std::string first;
    std::string second;
};

TEST(EmailList, ValuesFromCharacters26To85OfTheChosenLine) {
    const LineCase cases[] = {
        {"two addresses", kName + "  info@rossi.it|pec@rossi.it   \r\n", "info@rossi.it", "pec@rossi.it"},
        {"a third text runs on", kName + "a@b.it|c@d.it|e@f.it\n", "a@b.it", "c@d.ite@f.it"},
        {"no bar", kName + "solo@rossi.it", "solo@rossi.it", ""},
        {"cut at 85", kName + "a@b.it|" + std::string(53, 'c') + "OLTRE\n", "a@b.it", std::string(53, 'c')},
        {"shorter than 26", "Bianchi\n", "", ""},
        {"a blank line", "\n", "", ""},
        {"empty first value", kName + "|pec@rossi.it\n", "", "pec@rossi.it"},
    };
    for (const LineCase& c : cases) {
        Folder folder;
        folder.write(c.content);
        ListFixture f({enter()});
        // Old text in both values shows that an empty result is really stored and does not just
        // leave the value as it was.
        f.state->email_first = f.state->email_second = "vecchio";
        EXPECT_EQ(RIC_EMA(*f.state, folder.path()), 1) << c.what;
        EXPECT_EQ(f.state->email_first, c.first) << c.what;
        EXPECT_EQ(f.state->email_second, c.second) << c.what;
    }
}

// Alfa is shown first, so Enter takes it, yet the result is 2: the index follows the file order
// and not the order on screen.
TEST(EmailList, TableInFileOrderShownSorted) {
    Folder folder;
    folder.write("Zeta spa                 zeta@z.it\r\nAlfa snc                 alfa@a.it|amm@a.it\r\n");
    ListFixture f({enter()});
    EXPECT_EQ(RIC_EMA(*f.state, folder.path()), 2);
    ASSERT_EQ(f.state->pick_table.size(), 3u);
    EXPECT_TRUE(f.state->pick_table[1].starts_with("Zeta")) << "no line end kept";
    EXPECT_EQ(f.state->pick_table[1].back(), 't');
    EXPECT_EQ(f.state->email_first, "alfa@a.it");
    EXPECT_EQ(f.state->email_second, "amm@a.it");
}

TEST(EmailList, NoLinesOrNoFileShowNoList) {
    Folder folder;
    // The missing file has to come first, because both passes share the folder and the second one
    // creates the file.
    for (bool exists : {false, true}) {
        if (exists) folder.write("");
        ListFixture f({enter()});
        // A leftover result from an earlier list must become -1 even though no list runs.
        f.state->pick_result = 3;
        EXPECT_EQ(RIC_EMA(*f.state, folder.path()), -1);
        EXPECT_EQ(f.state->pick_result, -1);
        EXPECT_TRUE(f.backend->frames().empty()) << "nothing shown";
        EXPECT_EQ(f.backend->pending(), 1u) << "no key read";
    }
}

// The values of an earlier choice outlive Esc, so only the returned -1 tells a caller that they
// are not from this call.
TEST(EmailList, EscKeepsThePreviousValues) {
    Folder folder;
    folder.write(kName + "a@b.it|c@d.it\n");
    ListFixture f({esc()});
    f.state->email_first = "prima";
    f.state->email_second = "seconda";
    EXPECT_EQ(RIC_EMA(*f.state, folder.path()), -1);
    EXPECT_EQ(f.state->email_first, "prima");
    EXPECT_EQ(f.state->email_second, "seconda");
}

}  // namespace
}  // namespace qira::reflists
