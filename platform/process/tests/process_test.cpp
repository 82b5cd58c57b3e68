/*
 * Checks the process functions by really starting programs and looking at what they leave behind.
 * Most runs start a fixture program whose first argument picks what it does; its output files,
 * exit status and error text are then compared with what was asked for. Failed starts use a name
 * that does not exist or an executable file with garbage in it. The lookup tests build small
 * folders of scripts and point the environment at them.
 */
#include "platform/process/process.h"
#include "testsupport/work_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace qira::process;
namespace fs = std::filesystem;

namespace {

const fs::path fixture = fs::path(QIRA_BIN_DIR) / "handover_fixture";

using qira::testsupport::EnvVar;

// Each test gets a scratch folder of its own, so output files of one test cannot satisfy another.
class ProcessTest : public ::testing::Test {
protected:
    static std::vector<std::string> lines(const fs::path& file) { return qira::testsupport::read_lines(file); }
    static void write_program(const fs::path& file, const std::string& text) {
        std::ofstream(file) << text;
        fs::permissions(file, fs::perms::owner_all);
    }
    static bool wait_for(const fs::path& file) { return qira::testsupport::wait_for_file(file); }

    // Must stay declared before dir_, which is initialised from it.
    qira::testsupport::TempFolder folder_{"qira-process"};
    const fs::path dir_ = folder_.path();
};

// Texts that a shell would split, quote, expand or run.
const std::vector<std::string> tricky = {
    "NOME CON SPAZI.PDF", "\"virgolette\"", "'apici'", "a;touch PRESO", "$(id)", "*", "", "-x",
};

}  // namespace

// The fixture calls hand_over in a child, because a successful call made here would replace the
// test program itself.
TEST_F(ProcessTest, HandOverKeepsPidAndArgumentsWithoutShell) {
    const fs::path pid_file = dir_ / "a.pid";
    const fs::path out = dir_ / "b.out";
    std::vector<std::string> args = {"hand-over", pid_file.string(), "record", out.string()};
    args.insert(args.end(), tricky.begin(), tricky.end());

    const fs::path before = fs::current_path();
    // A shell would run the "a;touch PRESO" argument in the current folder, so the run takes place
    // in dir_, where the check for PRESO at the end looks.
    fs::current_path(dir_);
    const RunResult r = run_and_wait(fixture.string(), args);
    fs::current_path(before);

    // The process id survives the exec, so the status waited for is that of the second program.
    ASSERT_TRUE(r.ok()) << r.message;
    ASSERT_TRUE(fs::exists(out)) << "hand-over failed: " << (lines(dir_ / "a.pid.err").empty() ? "" : lines(dir_ / "a.pid.err")[0]);
    const std::vector<std::string> got = lines(out);
    // The record file holds two lines of process data, then one per argument: with the 8 tricky
    // texts, 10 lines. The empty argument must appear as an empty line of its own.
    ASSERT_EQ(got.size(), 2 + tricky.size());
    EXPECT_EQ(got[0], lines(pid_file).at(0)) << "the next program must replace this one";
    EXPECT_EQ(std::vector<std::string>(got.begin() + 2, got.end()), tricky);
    EXPECT_FALSE(fs::exists(dir_ / "PRESO"));
}

TEST_F(ProcessTest, HandOverFailureReturnsReasonAndRestoresTerminal) {
    std::vector<std::string> calls;
    const TerminalHooks hooks{[&] { calls.push_back("leave"); }, [&] { calls.push_back("restore"); }};

    // The lookup fails before the leave hook is reached, so neither hook may run.
    EXPECT_EQ(hand_over("qira-programma-assente", {}, hooks), "Programma non trovato: qira-programma-assente");
    EXPECT_TRUE(calls.empty()) << "nothing to leave the terminal for";

    // found, but not a program the system can run
    write_program(dir_ / "rotto", "\x7f" "ELF garbage");
    // This can be called in the test program itself, as the exec is bound to fail and hand_over
    // returns.
    const std::string reason = hand_over((dir_ / "rotto").string(), {"x"}, hooks);
    // rfind with position 0 tests for a prefix; the system's own error text after it is left
    // unchecked.
    EXPECT_EQ(reason.rfind("Impossibile avviare " + (dir_ / "rotto").string() + ": ", 0), 0u) << reason;
    EXPECT_EQ(calls, (std::vector<std::string>{"leave", "restore"}));
}

TEST_F(ProcessTest, RunAndWaitGivesExitStatus) {
    // 255 is the highest code that can be told apart, as only the low 8 bits of an exit code reach
    // the waiting program.
    for (int code : {0, 1, 7, 255}) {
        const RunResult r = run_and_wait(fixture.string(), {"exit", std::to_string(code)});
        EXPECT_TRUE(r.started);
        EXPECT_EQ(r.exit_status, code);
        EXPECT_EQ(r.ok(), code == 0);
        EXPECT_EQ(r.message.empty(), code == 0) << r.message;
    }
    const RunResult r = run_and_wait(fixture.string(), {"exit", "3"});
    EXPECT_EQ(r.message, "Il programma " + fixture.string() + " e' terminato con il codice 3");

    // A program ended by a signal still counts as started, but ok() is false and exit_status keeps
    // its initial -1.
    const RunResult killed = run_and_wait(fixture.string(), {"signal"});
    EXPECT_TRUE(killed.started);
    EXPECT_EQ(killed.signal, SIGTERM);
    EXPECT_FALSE(killed.ok());
    EXPECT_NE(killed.message.find("interrotto"), std::string::npos);
}

TEST_F(ProcessTest, RunAndWaitCannotStart) {
    const RunResult missing = run_and_wait("qira-programma-assente", {});
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.message, "Programma non trovato: qira-programma-assente");

    // The literal is split because E is a hex digit and would otherwise be read as part of the
    // \x7f escape. The file is made executable so that find_program accepts it and the failure
    // comes from the start itself.
    write_program(dir_ / "rotto", "\x7f" "ELF garbage");
    const RunResult broken = run_and_wait((dir_ / "rotto").string(), {});
    EXPECT_FALSE(broken.started);
    EXPECT_NE(broken.message.find("Impossibile avviare"), std::string::npos) << broken.message;
}

TEST_F(ProcessTest, RunAndWaitLeavesTerminalAroundTheProgram) {
    const fs::path out = dir_ / "out";
    std::vector<std::string> calls;
    RunOptions options;
    // The hooks record whether the program's output file exists yet. That proves the order without
    // timing: leave must run before the file appears, restore after it.
    options.hooks.leave = [&] { calls.push_back(fs::exists(out) ? "leave after" : "leave"); };
    options.hooks.restore = [&] { calls.push_back(fs::exists(out) ? "restore" : "restore before"); };
    const RunResult r = run_and_wait(fixture.string(), {"record", out.string(), "x"}, options);
    EXPECT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(calls, (std::vector<std::string>{"leave", "restore"}));
}

TEST_F(ProcessTest, QuietRunKeepsErrorOutput) {
    RunOptions options;
    options.quiet = true;
    const RunResult r = run_and_wait(fixture.string(), {"complain", "lp: stampante inesistente"}, options);
    EXPECT_EQ(r.exit_status, 1);
    // The text is compared without a line end, since read_back strips trailing newlines.
    EXPECT_EQ(r.error_output, "lp: stampante inesistente");
}

TEST_F(ProcessTest, StartBesideRunsDetachedAndLeavesNoChild) {
    const fs::path out = dir_ / "beside";
    const auto t0 = std::chrono::steady_clock::now();
    const Outcome o = start_beside(fixture.string(), {"record", out.string(), "NOME CON SPAZI;x"});
    ASSERT_TRUE(o.ok) << o.message;
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
    // start_beside returns without waiting for the program to end, so the file may not be there
    // yet.
    ASSERT_TRUE(wait_for(out));
    const std::vector<std::string> got = lines(out);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NE(got[1], std::to_string(getsid(0))) << "runs in a session of its own";
    EXPECT_EQ(got[2], "NOME CON SPAZI;x");
    // Cleared so that ECHILD can only come from the next call. With WNOHANG, waitpid would give 0
    // for a child still running and a process id for one left unreaped; only -1 with ECHILD means
    // there is none.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD) << "no child of ours is left to reap";

    EXPECT_EQ(start_beside("qira-programma-assente", {}).message, "Programma non trovato: qira-programma-assente");
    write_program(dir_ / "rotto", "\x7f" "ELF garbage");
    EXPECT_FALSE(start_beside((dir_ / "rotto").string(), {}).ok);
}

TEST_F(ProcessTest, FindProgramOrder) {
    // The link names the test executable, so its parent is the folder find_program searches first.
    const fs::path own_folder = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path bin = dir_ / "bin";
    const fs::path path = dir_ / "path";
    fs::create_directories(bin);
    fs::create_directories(path);
    for (const fs::path& folder : {bin, path}) {
        write_program(folder / "qira-prova", "#!/bin/sh\n");
        write_program(folder / "qira-prova2", "#!/bin/sh\n");
    }
    // Written without execute permission, so it is found along PATH but must not count as a
    // program.
    std::ofstream(path / "qira-non-eseguibile") << "x";
    EnvVar b("QIRA_BIN_DIR", bin.c_str());
    EnvVar p("PATH", path.c_str());

    EXPECT_EQ(find_program("qira-prova"), bin / "qira-prova");
    // With the copy in bin gone, the same name must now fall through to PATH.
    fs::remove(bin / "qira-prova2");
    EXPECT_EQ(find_program("qira-prova2"), path / "qira-prova2");
    EXPECT_EQ(find_program("qira-non-eseguibile"), std::nullopt);
    EXPECT_EQ(find_program("qira-assente"), std::nullopt);
    EXPECT_EQ(find_program((path / "qira-prova").string()), path / "qira-prova");
    EXPECT_EQ(find_program((path / "qira-assente").string()), std::nullopt);

    // beside the running executable comes first
    const fs::path beside = own_folder / "qira-prova";
    write_program(beside, "#!/bin/sh\n");
    const auto found = find_program("qira-prova");
    // The file stands in the real folder of the test executable, so it is removed before the
    // result is checked.
    fs::remove(beside);
    EXPECT_EQ(found, beside);
}

// A name taken from data starts only one of the suite's own programs.
TEST_F(ProcessTest, SuiteProgramNeverFromPathOrAFolder) {
    const fs::path bin = dir_ / "bin";
    const fs::path path = dir_ / "path";
    fs::create_directories(bin);
    fs::create_directories(path);
    write_program(bin / "qira-suite", "#!/bin/sh\n");
    write_program(path / "qira-fuori", "#!/bin/sh\n");
    EnvVar b("QIRA_BIN_DIR", bin.c_str());
    EnvVar p("PATH", path.c_str());

    EXPECT_EQ(find_suite_program("qira-suite"), bin / "qira-suite");
    // Shows that the program can be found along PATH, so its refusal below comes from the stricter
    // lookup and not from a missing file.
    EXPECT_EQ(find_program("qira-fuori"), path / "qira-fuori");
    // The full path names an existing executable and is still refused, because it holds a folder.
    const std::vector<std::string> refused = {"qira-fuori", (bin / "qira-suite").string(), "../bin/qira-suite",
                                              "bin/qira-suite", "..", ""};
    for (const std::string& name : refused)
        EXPECT_EQ(find_suite_program(name), std::nullopt) << name;
}
