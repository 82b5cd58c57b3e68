// The frame check of the end-to-end tests, on screens as tmux gives them
// back, and on windows the framework draws.
#include <gtest/gtest.h>

#include <string>

#include "framework/windows.h"
#include "testsupport/frames.h"
#include "testsupport/scripted_console.h"

namespace qira::framework {
namespace {

// Each case gives a small screen and the exact number of problems expected, so the accepted
// shapes, such as a title, an overlapping window or a scroll bar, are held to zero just as firmly
// as the faults are to one.
TEST(FrameCheck, FindsTextOverAFrameAndCornersWithoutAWindow) {
    struct Case {
        const char* name;
        std::string screen;
        size_t problems;
    };
    const Case cases[] = {
        {"whole, titled, a window over another",
         "  ┌─ LISTA ──────┐\n"
         "  │ uno      ┌───┴──┐\n"
         "  │ due      │ sì   │\n"
         "  └──────────└──────┘\n",
         0},
        {"a line written past the right side",
         "┌────────┐\n"
         "│ Ripristinati 19 file\n"
         "└────────┘\n",
         1},
        {"a stray corner left from below",
         "   D   ┌─\n"
         " N  ·\n",
         1},
        {"a blank frame side (a frameless window over it) is not judged",
         "┌────┐\n"
         "     │\n"
         "└────┘\n",
         0},
        {"a scroll bar on the right side",
         "┌────┐\n"
         "│ a  ▒\n"
         "│ b  █\n"
         "└────┘\n",
         0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(testsupport::frame_problems(c.screen).size(), c.problems) << c.name << "\n" << c.screen;
}

TEST(FrameCheck, AGrownMessageBoxPassesIt) {
    // The Enter closes the box; without it the script would run out while the box waits.
    testsupport::ScriptedConsole f({console::Event::key_event(console::Key::Enter)});
    message_box(*f.console, alert_window(5, 10, 8, 40), "AVVISO",
                "Copia in /home/utente/qira/C/QIRA/COPIE/ARCHIVI/2026/DAT.ZIP non riuscita: cartella inesistente\n"
                "DAT.ZIP: 19 file");
    std::string screen;
    // Rebuilds the first recorded frame as UTF-8 lines, the form the cases above use, because the
    // frame's cells hold CP437 bytes.
    for (int r = 1; r <= 25; ++r)
        screen += console::cp437_to_utf8(testsupport::row_bytes(f.backend->frames().front().cells, r)) + "\n";
    EXPECT_TRUE(testsupport::frame_problems(screen).empty()) << screen;
    EXPECT_NE(screen.find("DAT.ZIP: 19 file"), std::string::npos) << screen;
    // The slash ties this to the end of the long path, since the second line of the message has
    // DAT.ZIP without one.
    EXPECT_NE(screen.find("/DAT.ZIP"), std::string::npos) << screen;
}

}  // namespace
}  // namespace qira::framework
