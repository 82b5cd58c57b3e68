/*
 * Checks the wildcard matching of file names, then drives the open-file dialog on a scripted
 * console over a real scratch folder. The fixture builds the folder and the options before each
 * test. A test may add a proposed name, hands over its whole list of key events up front, and then
 * checks the returned path or the text on the console's screen. The last key of each list is the
 * one that closes the dialog.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/dialog/file_dialog.h"
#include "support.h"
#include "testsupport/work_folder.h"

namespace qira::dialog {
namespace {

namespace fs = std::filesystem;
using console::Event;
using console::Key;

TEST(FilePattern, MatchesWithoutCaseAndSeveralPatterns) {
    // `*.*` takes even a name without a dot (LEGGIMI), the blank after a semicolon does not spoil
    // the next pattern, and an empty pattern text matches nothing rather than everything.
    struct Case { const char* name; const char* patterns; bool match; } cases[] = {
        {"CLIFOR.EXP", "*.*", true}, {"LEGGIMI", "*.*", true}, {"fildoc.csv", "*.CSV", true},
        {"FILDOC.CSV", "*.exp; *.csv", true}, {"FILDOC.TXT", "*.exp;*.csv", false}, {"A.CSV", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(matches_pattern(c.name, c.patterns), c.match) << c.name << " " << c.patterns;
}

// A scratch folder with a file, a file the filter hides and a subfolder
// holding a file.
class FileDialog : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(dir_ / "CLIFOR.EXP") << "x";
        std::ofstream(dir_ / "NOTE.TXT") << "x";
        // Has to come before the file inside it: an output stream creates a file but not its
        // folder.
        fs::create_directory(dir_ / "ARCHIVIO");
        std::ofstream(dir_ / "ARCHIVIO" / "FILDOC.EXP") << "x";
        options_.title = "Apri";
        options_.folder = dir_;
        options_.filter_description = "Esportazioni";
        options_.pattern = "*.EXP";
    }

    std::optional<fs::path> run(testing::ScriptedConsole& con) { return open_file_dialog(*con.console, options_); }

    // Declared before dir_, because members are initialised in order of declaration and dir_ takes
    // its path from here.
    testsupport::TempFolder folder_{"qira-filedialog"};
    const fs::path dir_ = folder_.path();
    FileDialogOptions options_;
};

TEST_F(FileDialog, ListsFoldersFirstAndTheFilesOfTheFilter) {
    testing::ScriptedConsole con({Event::key_event(Key::Esc)});
    EXPECT_EQ(run(con), std::nullopt);
    // The list starts on the window's third row: "..", the folder, the file.
    std::string shown;
    // The line ends keep a name from being matched across two rows.
    for (int r = 5; r <= 9; ++r) shown += con.window_row(r) + "\n";
    EXPECT_NE(shown.find("[..]"), std::string::npos) << shown;
    EXPECT_NE(shown.find("[ARCHIVIO]"), std::string::npos) << shown;
    EXPECT_NE(shown.find("CLIFOR.EXP"), std::string::npos) << shown;
    // NOTE.TXT does exist in the folder, so its absence here is the work of the `*.EXP` pattern.
    EXPECT_EQ(shown.find("NOTE.TXT"), std::string::npos) << shown;
}

TEST_F(FileDialog, TypedNameOfAnExistingFileIsChosen) {
    // The proposed name is already in the name box, so Enter alone confirms it; the bare name
    // comes back joined to the folder of the options.
    options_.proposed_name = "CLIFOR.EXP";
    testing::ScriptedConsole con({Event::key_event(Key::Enter)});
    EXPECT_EQ(run(con), dir_ / "CLIFOR.EXP");
}

TEST_F(FileDialog, MissingFileIsRefusedAndTheDialogStays) {
    options_.proposed_name = "MANCA.EXP";
    // The refusal leaves the dialog reading events, so Esc is needed to end it, and the empty
    // result comes from that.
    testing::ScriptedConsole con({Event::key_event(Key::Enter), Event::key_event(Key::Esc)});
    EXPECT_EQ(run(con), std::nullopt);
    bool told = false;
    for (int r = 1; r <= 25; ++r) told = told || con.window_row(r).find("File non trovato.") != std::string::npos;
    EXPECT_TRUE(told);
}

TEST_F(FileDialog, FolderEnteredFromTheListThenAFileChosen) {
    // Back from the name box to the list; Down twice reaches the folder;
    // Enter enters it; there "..", then the file.
    testing::ScriptedConsole con({Event::key_event(Key::BackTab), Event::key_event(Key::Down),
                                  Event::key_event(Key::Down), Event::key_event(Key::Enter),
                                  Event::key_event(Key::Down), Event::key_event(Key::Down),
                                  Event::key_event(Key::Enter)});
    // The path lies under the folder entered on the way, not directly under the one the options
    // started from.
    EXPECT_EQ(run(con), dir_ / "ARCHIVIO" / "FILDOC.EXP");
}

}  // namespace
}  // namespace qira::dialog
