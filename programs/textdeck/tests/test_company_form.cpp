#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    menu_record({{107, " 4"}, {109, " 2"}});
    console::ScriptedBackend& shown = run(through_the_form() + std::vector<Event>{key(Key::Esc)});
    const std::string dikta = read_file("DIKTA.001");
    EXPECT_EQ(dikta.substr(0, 16), "   Frantoio Test");
    EXPECT_EQ(dikta.substr(479, 1), "M");
    EXPECT_EQ(dikta.substr(409, 16), "info@frantoio.it");
    EXPECT_EQ(dikta.substr(278, 5), "12345");
    EXPECT_TRUE(testsupport::ever_shown(shown, "Gestione DITTA - codice : 001"));
    EXPECT_FALSE(testsupport::ever_shown(shown, "12345"));
    // Opened again, the PIN shows as stars only.
    menu_record({{107, " 4"}, {109, " 2"}});
    console::ScriptedBackend& again = run({key(Key::Esc), key(Key::Esc), key(Key::Esc)});
    EXPECT_TRUE(testsupport::ever_shown(again, "PIN            : *****"));
    EXPECT_FALSE(testsupport::ever_shown(again, "12345"));
}

TEST_F(TextDeckTest, EscOnTheNoteLeavesTheRecordAsItWas) {
    menu_record({{107, " 4"}, {109, " 2"}});
    const std::string before = read_file("DIKTA.001");
    run({key(Key::Esc), letter('X'), key(Key::Esc), key(Key::Esc)});
    EXPECT_EQ(read_file("DIKTA.001"), before);
}

TEST_F(TextDeckTest, ANewCompanyIsNumberedUnderTheLockAndTheTerminalSwitches) {
    write_file("INDIT.DAT", "2   0   0   ");
    menu_record({{107, " 4"}, {109, " 2"}});
    // 5 is beyond the next company: a beep, and the field again; 3 creates.
    const std::vector<Event> clear(3, key(Key::Backspace));
    console::ScriptedBackend& shown =
        run(clear + testsupport::typed("5") + clear + testsupport::typed("3") + testsupport::typed("S"));
    EXPECT_TRUE(testsupport::ever_shown(shown, "CREAZIONE NUOVA AZIENDA"));
    EXPECT_EQ(read_file("INDIT.DAT").substr(0, 4), "3   ");
    EXPECT_EQ(tty().substr(9, 3), "003");
}

}  // namespace
}  // namespace qira::textdeck::testing
