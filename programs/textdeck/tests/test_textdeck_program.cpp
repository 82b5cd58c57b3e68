// The console menu's start-up, menu, work-date change, delegated requests,
// exit and password gate, on the scripted console.
#include "framework/password.h"
#include "programs/textdeck/tests/textdeck_fixture.h"

namespace qira::textdeck::testing {
namespace {

TEST_F(TextDeckTest, HandedCompanyAndDateAreTakenOnceAndTheExitClearsTheMenuRecord) {
    company_record("007", "Oleificio Sette");
    archives::Qmenu handed;
    handed.product_line = {"S", 0};
    handed.handover_company = "7";
    handed.handover_date = "010425";
    handed.outer_launcher_folder = "cartella";
    menu_record(handed);
    console::ScriptedBackend& shown = run({key(Key::Esc)});
    // The company handed over as "7" is padded to three digits, as TTY.DAT keeps it from byte 9.
    EXPECT_EQ(tty().substr(9, 3), "007");
    EXPECT_EQ(read_file("DATA.DAT").substr(0, 6), "010425");
    const std::string qmenu = read_file("QMENU.DAT");
    // Blanks show that the handed values were used up, so a later start does not take them again.
    // The outer launcher folder, checked below, has to survive this clearing.
    EXPECT_EQ(qmenu.substr(0, 4), "    ");
    EXPECT_EQ(qmenu.substr(36, 6), "      ");
    EXPECT_EQ(qmenu.substr(49, 8), "cartella");
    EXPECT_EQ(shown.title(), ":: Olvenio W 2025.01a :: 01/04/25   [ Azienda: 007  Oleificio Sette ]");
    // Byte 12 of TTY.DAT is the hand-over mark: blank after a plain exit, X when another program
    // is to take over.
    EXPECT_EQ(tty().substr(12, 1), " ");
}

TEST_F(TextDeckTest, MainScreenShowsTheReleaseYearTheCalendarAndTheDate) {
    console::ScriptedBackend& shown = run({key(Key::Esc)});
    EXPECT_EQ(shown.title(), ":: Olvenio W 2025.01a :: 15/03/25   [ Azienda: 001  Frantoio Test ]");
    // The last argument is the screen row on which the text must appear.
    EXPECT_TRUE(testsupport::ever_shown(shown, "     Marzo 2025     ", 37));
    EXPECT_TRUE(testsupport::ever_shown(shown, "Do Lu Ma Me Gi Ve Sa", 38));
    EXPECT_TRUE(testsupport::ever_shown(shown, "15/03/25", 43));
    // 2, 0, 2, 5, the point, 0 and 1: the first row of the glyphs.
    EXPECT_TRUE(testsupport::ever_shown(shown, "┌─────┐┌─────┐┌─────┐┌─────┐   ┌─────┐  ┌─┐  ", 24));
    EXPECT_FALSE(testsupport::ever_shown(shown, "Registro Oli"));
}

TEST_F(TextDeckTest, WorkDateChangeRefusesADateThatDoesNotExist) {
    // u opens the utilities and d their date item. Six digits complete a date without Enter, and
    // after the refused 31 February the field is ready for the second one.
    std::vector<Event> events{letter('u'), letter('d')};
    events = events + testsupport::typed("310225") + testsupport::typed("010425") +
             std::vector<Event>{key(Key::Esc)};
    console::ScriptedBackend& shown = run(events);
    // One beep for two dates: 31 February is refused, 1 April is accepted silently.
    EXPECT_EQ(shown.beeps().size(), 1u);
    EXPECT_EQ(read_file("DATA.DAT").substr(0, 6), "010425");
    EXPECT_TRUE(testsupport::ever_shown(shown, "     Aprile 2025    ", 37));
}

TEST_F(TextDeckTest, AMissingProgramIsSaidAndTheMenuComesBack) {
    console::ScriptedBackend& shown =
        run({letter('a'), letter('g'), key(Key::Enter), key(Key::Esc)});
    EXPECT_TRUE(testsupport::ever_shown(shown, "Programma non trovato: partydesk"));
    // The mark for the program that could not start has been taken back, or the next start would
    // look like a hand-over.
    EXPECT_EQ(tty().substr(12, 1), " ");
    // Nor may the request for the agents' archive, number 4, stay behind in MENU.001.
    EXPECT_EQ(read_file("MENU.001").find(" 4"), std::string::npos);
}

TEST_F(TextDeckTest, DelegatedRequestSkipsTheMenuAndWritesTheHandOver) {
    menu_request(4, 9);
    console::ScriptedBackend& shown = run({key(Key::Esc)});
    EXPECT_FALSE(testsupport::ever_shown(shown, "Movimenti", 1));
    EXPECT_TRUE(testsupport::ever_shown(shown, "LOTTI - Carico/Scarico alla data del 1 Gennaio"));
    const std::string qmenu = read_file("QMENU.DAT");
    // The request is blanked once read, so that the following start shows the menu again.
    EXPECT_EQ(qmenu.substr(107, 4), "    ");
    EXPECT_EQ(read_file("MENU.001"), " 1   0  ");
    // Here the mark stays set at the exit, unlike after Esc at the menu.
    EXPECT_EQ(tty().substr(12, 1), "X");
}

TEST_F(TextDeckTest, RequestOutsideTheTableShowsTheMenu) {
    menu_request(4, 3);
    console::ScriptedBackend& shown = run({key(Key::Esc)});
    EXPECT_TRUE(testsupport::ever_shown(shown, "Movimenti", 1));
    // A request that is not served is blanked all the same.
    EXPECT_EQ(read_file("QMENU.DAT").substr(107, 4), "    ");
}

// INDLK.DAT asking for `password`, stored in its coded form.
void ask_password(testsupport::RecordFolder& folders, const char* password) {
    // The result of encode is dereferenced without a test, so the password must be one that encode
    // accepts.
    folders.fields(archives::Indlk_slot, 1,
                   {{"password_required", "S"}, {"password1", *setupdesk::password::encode(password)}});
    // Closed here, so that the record is in the file before the program opens it.
    folders.archive().close_all();
}

struct PasswordCase {
    const char* typed;
    bool opens;
};

TEST_F(TextDeckTest, PasswordGate) {
    ask_password(folders, "abc");
    // Upper case is not accepted for lower case, and a right beginning with one letter more does
    // not open either.
    for (const PasswordCase& c : {PasswordCase{"ABC", false}, PasswordCase{"abc", true}, PasswordCase{"abcd", false}}) {
        // Each round starts from company 001 set up afresh, whatever the run before left in the
        // files.
        company_001(folders);
        console::ScriptedBackend& shown = run(testsupport::typed(c.typed) + std::vector<Event>{key(Key::Esc)});
        // The entry shows a block for each key, not the letter. The fourth block of abcd does not
        // disturb the match on three.
        EXPECT_TRUE(testsupport::ever_shown(shown, "         PassWord : ■■■", 10)) << c.typed;
        EXPECT_EQ(testsupport::ever_shown(shown, "Movimenti", 1), c.opens) << c.typed;
        EXPECT_EQ(tty().substr(12, 1), " ") << c.typed;
    }
    // Ten keys end the entry without Enter.
    ask_password(folders, "0123456789");
    std::vector<Event> ten;
    // Single key events, so nothing but the tenth key can end the entry.
    for (char c : std::string("0123456789")) ten.push_back(letter(c));
    EXPECT_TRUE(testsupport::ever_shown(run(ten + std::vector<Event>{key(Key::Esc)}), "Movimenti", 1));
}

TEST_F(TextDeckTest, PasswordIsNotAskedOfAProgramAMenuStartedNorForAnotherTerminalsMark) {
    ask_password(folders, "abc");
    handover_mark("X");
    {
        // The variable carries the same X as the mark in TTY.DAT, and this match is what skips the
        // password. It is set only within this block, so the second run has the mark without the
        // variable and is asked.
        testsupport::EnvVar mark("QIRA_HANDOVER", "X");
        console::ScriptedBackend& shown = run({key(Key::Esc)});
        EXPECT_FALSE(testsupport::ever_shown(shown, "PassWord"));
        EXPECT_EQ(tty().substr(12, 1), " ");
    }
    // The run above blanked the mark, so it has to be set again.
    handover_mark("X");
    console::ScriptedBackend& shown = run({key(Key::Esc)});
    EXPECT_TRUE(testsupport::ever_shown(shown, "PassWord : "));
}

}  // namespace
}  // namespace qira::textdeck::testing
