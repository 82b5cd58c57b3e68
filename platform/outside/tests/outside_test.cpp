/*
 * Checks what the outside programs are given and what is said when they or the file are missing.
 * PATH holds a single folder, empty at first; provide puts a link there under a program's name,
 * and the fixture it leads to writes its arguments to the record file. The code under test runs
 * next, and recorded reads that file back for the comparison.
 */
#include "platform/outside/outside.h"
#include "testsupport/work_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace qira::outside;
namespace fs = std::filesystem;

namespace {

using qira::testsupport::EnvVar;

// A working folder and a PATH of our own; the outside programs in it are
// links to the tests' program, which records the arguments it was given.
class OutsideTest : public ::testing::Test {
protected:
    // VISUAL and EDITOR are cleared as well, or the editor of whoever runs the tests would change
    // the results.
    void SetUp() override {
        fs::create_directories(dir_ / "bin");
        path_.emplace("PATH", (dir_ / "bin").c_str());
        record_.emplace("QIRA_FIXTURE_RECORD", (dir_ / "record").c_str());
        visual_.emplace("VISUAL", nullptr);
        editor_.emplace("EDITOR", nullptr);
        std::ofstream(dir_ / "LASER.PDF") << "%PDF";
    }
    // Until this is called for a name, that program does not exist for the code under test.
    void provide(const char* program) {
        fs::create_symlink(fs::path(QIRA_BIN_DIR) / "handover_fixture", dir_ / "bin" / program);
    }
    // The recorded arguments (after pid and session); waits for a program
    // started beside.
    std::vector<std::string> recorded(bool wait = false) {
        const fs::path file = dir_ / "record";
        // open_document returns while its program may still be starting, so its tests pass true;
        // the editor and lp have ended by the time their calls return.
        if (wait) qira::testsupport::wait_for_file(file);
        std::vector<std::string> out = qira::testsupport::read_lines(file);
        // Five lines, pid, session, -d, ufficio and LASER.PDF, leave the last three.
        if (out.size() >= 2) out.erase(out.begin(), out.begin() + 2);
        return out;
    }

    qira::testsupport::WorkFolder folder_{"qira-outside"};
    // Taken from folder_, which therefore has to stay declared before it.
    const fs::path dir_ = folder_.path();
    std::optional<EnvVar> path_, record_, visual_, editor_;
};

}  // namespace

TEST(SplitCommand, BlanksAndQuotes) {
    using V = std::vector<std::string>;
    EXPECT_EQ(split_command("evince"), V{"evince"});
    EXPECT_EQ(split_command("  okular   --unique  "), (V{"okular", "--unique"}));
    EXPECT_EQ(split_command("\"/opt/Lettore PDF/lettore\" -p \"\""), (V{"/opt/Lettore PDF/lettore", "-p", ""}));
    // No shell reads the text: $(id) and ; stay as written, and single quotes do not hold 'c d'
    // together.
    EXPECT_EQ(split_command("a;b $(id) 'c d'"), (V{"a;b", "$(id)", "'c", "d'"}));
    EXPECT_EQ(split_command("   "), V{});
}

TEST_F(OutsideTest, MissingProgramsGiveMessageAtOnce) {
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(open_document("LASER.PDF").message, "Programma non trovato: xdg-open");
    // A URL is not looked for on the disk, so the missing program is what gets reported.
    EXPECT_EQ(open_document("https://www.example.org/").message, "Programma non trovato: xdg-open");
    EXPECT_EQ(open_document("LASER.PDF", "lettore -x").message, "Programma non trovato: lettore");
    // LASER does not exist either, but edit_text_file leaves that to the editor.
    EXPECT_EQ(edit_text_file("LASER").message, "Programma non trovato: sensible-editor");
    {
        EnvVar v("VISUAL", "qira-editore --nuovo");
        // Every name tried is listed, in the order of the search.
        EXPECT_EQ(edit_text_file("LASER").message, "Programma non trovato: qira-editore, sensible-editor");
    }
    EXPECT_EQ(print_file("LASER.PDF").message, "Programma non trovato: lp");
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
    EXPECT_FALSE(open_document("LASER.PDF").ok);
}

TEST_F(OutsideTest, MissingDocumentIsNamed) {
    // Both programs are there, so the file is the only thing missing; the absent record shows that
    // neither was run.
    provide("xdg-open");
    provide("lp");
    EXPECT_EQ(open_document("ASSENTE.PDF").message, "File non trovato: ASSENTE.PDF");
    EXPECT_EQ(print_file("ASSENTE.PDF").message, "File non trovato: ASSENTE.PDF");
    EXPECT_FALSE(fs::exists(dir_ / "record"));
}

TEST_F(OutsideTest, DefaultCommandOpensWithDesktopProgram) {
    provide("xdg-open");
    // The argument recorded below has the name as it is on disk, not as it was asked for.
    const auto o = open_document("laser.pdf", "cmd  /C start");  // file written LASER.PDF
    ASSERT_TRUE(o.ok) << o.message;
    EXPECT_EQ(recorded(true), std::vector<std::string>{"LASER.PDF"});
    // Without this the next wait would end at once on the old record.
    fs::remove(dir_ / "record");

    ASSERT_TRUE(open_document("https://www.example.org/a?b=1;c", "").ok);
    EXPECT_EQ(recorded(true), std::vector<std::string>{"https://www.example.org/a?b=1;c"});
}

TEST_F(OutsideTest, SettingsCommandIsSplitWithFileLast) {
    provide("lettore");
    // A leading dash, a blank and a semicolon in one name: it must arrive as a single argument,
    // last, with "./" before it.
    std::ofstream(dir_ / "-strano; rm.pdf") << "%PDF";
    const auto o = open_document("-strano; rm.pdf", "lettore --pagina 1 \"a b\"");
    ASSERT_TRUE(o.ok) << o.message;
    EXPECT_EQ(recorded(true), (std::vector<std::string>{"--pagina", "1", "a b", "./-strano; rm.pdf"}));
}

TEST_F(OutsideTest, EditorIsWaitedForWithTerminalLeft) {
    provide("editore");
    std::vector<std::string> calls;
    const qira::process::TerminalHooks hooks{[&] { calls.push_back("leave"); },
                                             [&] { calls.push_back("restore"); }};
    {
        EnvVar v("VISUAL", "editore -n");
        // This program does not exist, which goes unnoticed because VISUAL is found first.
        EnvVar e("EDITOR", "qira-altro");
        const auto o = edit_text_file("FILERR.TXT", hooks);
        ASSERT_TRUE(o.ok) << o.message;
        EXPECT_EQ(recorded(), (std::vector<std::string>{"-n", "FILERR.TXT"}));
    }
    // Compared before the second edit, which is given no hooks: one leave and one restore, in that
    // order.
    EXPECT_EQ(calls, (std::vector<std::string>{"leave", "restore"}));
    // $VISUAL naming a missing program gives way to $EDITOR
    EnvVar v("VISUAL", "qira-assente");
    EnvVar e("EDITOR", "editore");
    ASSERT_TRUE(edit_text_file("CISTQ").ok);
    EXPECT_EQ(recorded(), std::vector<std::string>{"CISTQ"});
}

TEST_F(OutsideTest, PrintGoesToLpWithQueueOptions) {
    provide("lp");
    // The options must come before the file, and the name is matched to LASER.PDF here too.
    const auto o = print_file("laser.pdf", {"-d", "ufficio"});
    ASSERT_TRUE(o.ok) << o.message;
    EXPECT_EQ(recorded(), (std::vector<std::string>{"-d", "ufficio", "LASER.PDF"}));
}
