#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/textdeck/year_archives.h"
#include "textdeck_fixture.h"

namespace qira::textdeck::testing {
namespace {

std::vector<Event> enters(int n) { return std::vector<Event>(static_cast<size_t>(n), key(Key::Enter)); }

// The form through every field: ESC on the code goes to the note; the sex,
// the e-mail in capitals and a PIN typed where they stand.
std::vector<Event> through_the_form() {
    return std::vector<Event>{key(Key::Esc)} + enters(8) + testsupport::typed("M") + enters(8) +
           testsupport::typed("INFO@FRANTOIO.IT") + enters(16) + testsupport::typed("12345") + enters(5);
}

TEST_F(TextDeckTest, TheCompanyFormWritesWhatWasTypedAndMasksThePin) {
    menu_request(4, 2);
    console::ScriptedBackend& shown = run(through_the_form() + std::vector<Event>{key(Key::Esc)});
    const std::string dikta = read_file("DIKTA.001");
    EXPECT_EQ(dikta.substr(0, 16), "   Frantoio Test");
    EXPECT_EQ(dikta.substr(479, 1), "M");
    EXPECT_EQ(dikta.substr(409, 16), "info@frantoio.it");
    EXPECT_EQ(dikta.substr(278, 5), "12345");
    EXPECT_TRUE(testsupport::ever_shown(shown, "Gestione DITTA - codice : 001"));
    EXPECT_FALSE(testsupport::ever_shown(shown, "12345"));
    // Opened again, the PIN shows as stars only.
    menu_request(4, 2);
    console::ScriptedBackend& again = run({key(Key::Esc), key(Key::Esc), key(Key::Esc)});
    EXPECT_TRUE(testsupport::ever_shown(again, "PIN            : *****"));
    EXPECT_FALSE(testsupport::ever_shown(again, "12345"));
}

TEST_F(TextDeckTest, EscOnTheNoteLeavesTheRecordAsItWas) {
    menu_request(4, 2);
    const std::string before = read_file("DIKTA.001");
    run({key(Key::Esc), letter('X'), key(Key::Esc), key(Key::Esc)});
    EXPECT_EQ(read_file("DIKTA.001"), before);
}

TEST_F(TextDeckTest, ANewCompanyIsNumberedUnderTheLockAndTheTerminalSwitches) {
    company_record("001", "", 2);
    menu_request(4, 2);
    // 5 is beyond the next company: a beep, and the field again; 3 creates.
    const std::vector<Event> clear(3, key(Key::Backspace));
    console::ScriptedBackend& shown =
        run(clear + testsupport::typed("5") + clear + testsupport::typed("3") + testsupport::typed("S"));
    EXPECT_TRUE(testsupport::ever_shown(shown, "CREAZIONE NUOVA AZIENDA"));
    EXPECT_EQ(read_file("INDIT.DAT").substr(0, 4), "3   ");
    EXPECT_EQ(tty().substr(9, 3), "003");
}

TEST_F(TextDeckTest, TheCompanyListReadsOnlyTheRecordsThatExistAndSwitchesToDat) {
    company_record("001", "", 3);
    company_record("002", "Zeta");
    company_record("DAT", "Alfa");
    menu_request(4, 2);
    // F9: the rows sorted by their text: company 3 (no record, an empty name), "Alfa DAT", ...
    console::ScriptedBackend& shown = run({key(Key::F9), key(Key::Down), key(Key::Enter)});
    EXPECT_TRUE(testsupport::ever_shown(shown, "Zeta   2"));
    EXPECT_FALSE(std::filesystem::exists("DIKTA.003"));
    EXPECT_EQ(tty().substr(9, 3), "DAT");
}

TEST_F(TextDeckTest, TheEinvoiceSettingsTakeTheirDefaultsAndTheChosenRegime) {
    menu_request(4, 2);
    // ESC on the code, F5 on the note; S and N for XML and PDF; the
    // transmitter's defaults; F9 on the regime and its third row, RF04.
    const std::vector<Event> settings =
        std::vector<Event>{key(Key::Esc), key(Key::F5)} + testsupport::typed("S") + testsupport::typed("N") +
        enters(4) + std::vector<Event>{key(Key::F9), key(Key::Down), key(Key::Down), key(Key::Enter)} + enters(1) +
        enters(11) + std::vector<Event>{key(Key::Esc)};
    console::ScriptedBackend& shown = run(settings);
    EXPECT_TRUE(testsupport::ever_shown(shown, "Regime Fiscale"));
    const std::string dikta = read_file("DIKTA.001");
    ASSERT_GE(dikta.size(), 975u);
    EXPECT_EQ(dikta.substr(724, 1), "S");
    EXPECT_EQ(dikta.substr(836, 1), "N");
    // The record's reader gives a blank folder its default: that is what was shown and kept.
    EXPECT_EQ(dikta.substr(736, 12), "C:\\QIRA_ELE ");
    EXPECT_EQ(dikta.substr(649, 4), "RF04");
    EXPECT_EQ(dikta.substr(653, 4), "TD01");
    EXPECT_EQ(dikta.substr(657, 4), "TP02");
    EXPECT_EQ(dikta.substr(661, 4), "MP05");
    EXPECT_EQ(dikta.substr(668, 1), "I");
    EXPECT_EQ(dikta.substr(699, 2), "IT");
}

TEST_F(TextDeckTest, CopyingTheDatCompanyTakesItsYearAndRecords) {
    for (const char* name : {"ARTICO25.DAT", "LOTTI25.DAT", "ARTICO24.DAT", "DIKTA.DAT", "PARAM.DAT"})
        write_file(name, name);
    std::string error;
    ASSERT_TRUE(copy_dat_company(std::filesystem::current_path(), "25", "002", error)) << error;
    EXPECT_EQ(read_file("ARTICO25.002"), "ARTICO25.DAT");
    EXPECT_EQ(read_file("LOTTI25.002"), "LOTTI25.DAT");
    EXPECT_EQ(read_file("DIKTA.002"), "DIKTA.DAT");
    EXPECT_EQ(read_file("PARAM.002"), "PARAM.DAT");
    EXPECT_FALSE(std::filesystem::exists("ARTICO24.002"));
}

}  // namespace
}  // namespace qira::textdeck::testing
