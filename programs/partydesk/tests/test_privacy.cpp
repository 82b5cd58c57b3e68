// The privacy letters of a range of parties, printed through the print job.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "archives/record.h"
#include "programs/partydesk/tests/party_folder.h"

namespace qira::partydesk {
namespace {

using console::Key;
using testsupport::operator+;
using testsupport::typed;

// Each test starts from the same three customers, of which number 2 bears the name "ZZ" that marks
// a cancelled party, and from a shell script that stands in for the printer.
class Privacy : public ::testing::Test, protected PartyFolder {
protected:
    void SetUp() override {
        write_party(1, 1, "ROSSI MARIO");
        write_party(1, 2, "ZZ");
        write_party(1, 3, "VERDI SRL");
        party_count(1, 3);
        // The printer: a stand-in for lp that keeps the PDF it is given.
        std::filesystem::create_directories("tools");
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before it is made executable and run.
        std::ofstream("tools/lp") << "#!/bin/sh\ncp \"$1\" PRINTED.PDF\n";
        ::chmod("tools/lp", 0755);
    }
    // Set after the PartyFolder base is built but before SetUp runs; only the path is needed then,
    // as the directory is created later.
    testsupport::EnvVar tools{"QIRA_BIN_DIR", (std::filesystem::current_path() / "tools").c_str()};
};

TEST_F(Privacy, OneLetterAPagePerPartyOfTheRangeCancelledOnesLeftOut) {
    auto sc = run(typed("1") + keys({Key::F8}) + typed("1") + typed("3") + keys({Key::Esc, Key::Esc}));
    std::ifstream in("LASER", std::ios::binary);
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // One form feed per letter: parties 1 to 3 less the cancelled 2 gives two.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 2);
    EXPECT_NE(printed.find("Spett.le ROSSI MARIO"), std::string::npos);
    EXPECT_NE(printed.find("Spett.le VERDI SRL"), std::string::npos);
    EXPECT_EQ(printed.find("Spett.le ZZ"), std::string::npos);
    EXPECT_NE(printed.find("[  ] CONSENTE"), std::string::npos);
    EXPECT_NE(printed.find(", li 01/01/25"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists("PRINTED.PDF"));
    // The card stayed on screen: nothing was written to it.
    EXPECT_EQ(archives::trim(party(1).party_name), "ROSSI MARIO");
}

TEST_F(Privacy, RangeOutsideTheArchiveBeepsAndEscPrintsNothing) {
    // Party 9 lies beyond the count of 3, so the range is refused and a third Esc is needed to
    // leave.
    auto sc = run(typed("1") + keys({Key::F8}) + typed("9") + keys({Key::Esc, Key::Esc, Key::Esc}));
    EXPECT_FALSE(sc->backend->beeps().empty());
    EXPECT_FALSE(std::filesystem::exists("LASER"));
}

}  // namespace
}  // namespace qira::partydesk
