// End-to-end: addrbook on a real terminal inside a private tmux server, as a
// user works it: a contact created, found by the text search, printed as a
// PDF page, a second book opened, and the restart back to the primary book.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "testsupport/tmux.h"
#include "testsupport/tmux_walk.h"
#include "testsupport/usage.h"
#include "testsupport/work_folder.h"

namespace qira::addrbook {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;

// A stand-in for a desktop program: copies the file it is given to `copy`.
void fake_program(const fs::path& path, const std::string& copy) {
    testsupport::write_file(path, "#!/bin/sh\ncp \"$1\" " + copy + "\n");
    ::chmod(path.c_str(), 0755);
}

class AddrBookTmux : public testsupport::ProgramWalk {
protected:
    AddrBookTmux() : ProgramWalk("addrbook") {}
};

TEST_F(AddrBookTmux, ContactSearchPrintAndASecondBook) {
    testsupport::WorkAndRoot folders("qira-addrbook-tmux");
    const fs::path tools = folders.path() / "tools";
    fs::create_directories(tools);
    fake_program(tools / "xdg-open", "VIEWED.PDF");
    fake_program(tools / "editor", "SEARCHED.TXT");

    TmuxSession s("addrbook");
    // The suite's own folder is searched before PATH: the viewer stand-in there.
    ASSERT_TRUE(start(s, folders, 150, 60,
                      {"-e", "QIRA_BIN_DIR=" + tools.string(), "-e", "VISUAL=" + (tools / "editor").string()}));
    ASSERT_TRUE(s.shows("Cognome..........:")) << s.screen();
    EXPECT_NE(s.row(4).find("[    1]"), std::string::npos) << s.screen();
    const std::string pid = s.pane("#{pane_pid}");

    // 0 offers contact 2 of the empty book; surname, first name, then Enter
    // down to phone line 1 and on to the end of the card, which saves it.
    s.keys_one_by_one({"0", "Enter"});
    ASSERT_TRUE(s.shows("│      2  │")) << s.screen();
    s.type("ROSSI");
    s.keys_one_by_one({"Enter"});
    s.type("MARIO");
    s.keys_one_by_one({"Enter"});
    for (int i = 0; i < 15; ++i) s.keys_one_by_one({"Enter"});
    s.type("3331234567");
    for (int i = 0; i < 42; ++i) s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(s.shows("[    2]")) << s.screen();
    EXPECT_EQ(testsupport::read_file("INDAGE01"), "2    ");
    const std::string contact = testsupport::read_file("AGENDA01").substr(600, 600);
    EXPECT_EQ(contact.substr(0, 40), "ROSSI" + std::string(35, ' '));
    EXPECT_EQ(contact.substr(454, 20), "MARIO" + std::string(15, ' '));
    EXPECT_EQ(testsupport::read_file("AGENDN01").substr(1000, 15), "3331234567     ");

    // The text search shows its lines in the editor.
    s.keys_one_by_one({"F3"});
    ASSERT_TRUE(s.shows("TESTO DA CERCARE:")) << s.screen();
    s.type("ROSSI");
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(testsupport::wait_for_file("SEARCHED.TXT"));
    EXPECT_EQ(testsupport::read_file("SEARCHED.TXT"),
              "ROSSI" + std::string(24, ' ') + " ROSSI" + std::string(35, ' ') + "\r\n");
    ASSERT_TRUE(s.shows("Cognome..........:", "TESTO DA CERCARE")) << s.screen();

    // The printed list, alphabetical and normal length, goes to the viewer as a PDF.
    s.keys_one_by_one({"F2"});
    ASSERT_TRUE(s.shows("stampa Normale - Compressa [N/C] :")) << s.screen();
    s.keys_one_by_one({"N", "Enter", "A", "Enter", "N", "Enter"});
    ASSERT_TRUE(testsupport::wait_for_file("VIEWED.PDF")) << s.screen();
    if (testsupport::on_path("pdftotext")) {
        const std::string text = testsupport::run_program({"pdftotext", "-layout", "VIEWED.PDF", "-"}, true);
        EXPECT_NE(text.find("ROSSI MARIO................... 3331234567"), std::string::npos) << text;
    }

    // F9 opens book 02 for the run; ESC at the prompt starts a fresh copy in
    // the same process, which opens the primary book again.
    ASSERT_TRUE(s.shows("Cognome..........:", "STAMPA AGENDA")) << s.screen();
    s.keys_one_by_one({"F9"});
    ASSERT_TRUE(s.shows("N° Agenda          :")) << s.screen();
    s.keys_one_by_one({"0", "2", "Enter"});
    ASSERT_TRUE(s.shows("[    1]", "N° Agenda")) << s.screen();
    EXPECT_EQ(s.pane("#{pane_title}"), "..:: addrbookw ::.. [02 ]");
    EXPECT_TRUE(fs::exists("INDAGE02"));
    s.keys_one_by_one({"Escape"});
    ASSERT_TRUE(s.shows("[    2]")) << s.screen();
    EXPECT_EQ(s.pane("#{pane_title}"), "..:: addrbookw ::.. [01 ]");
    EXPECT_EQ(s.pane("#{pane_pid}"), pid);
}

TEST(AddrbookUsage, HelpAndWrongArgumentsAnswerFromTheShell) {
    testsupport::expect_usage_answers((std::filesystem::path(QIRA_BIN_DIR) / "addrbook").string(), {"01", "1", "X"});
}

}  // namespace
}  // namespace qira::addrbook
