// What every walk of a program on a real terminal stands on: the program
// as built beside the tests, started in a test's working folder with the
// install root that QIRA_ROOT names, and the stand-ins for the desktop's
// tools it calls.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/tmux.h"
#include "testsupport/work_folder.h"

namespace qira::testsupport {

// A fixture for the walks of one program: skipped where tmux is missing, a
// failure where the program has not been built.
class ProgramWalk : public ::testing::Test {
protected:
    explicit ProgramWalk(const std::string& name) : program_(std::filesystem::path(QIRA_BIN_DIR) / name) {}

    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        ASSERT_TRUE(std::filesystem::exists(program_))
            << "build the " << program_.filename().string() << " target first: " << program_;
    }

    const std::filesystem::path& program() const { return program_; }

    // Starts the program alone, `cols` by `rows`, in the working folder of
    // `folders` (anything with work() and root()); `options` go to
    // new-session after the folder's (-e NAME=value).
    template <typename Folders>
    bool start(const TmuxSession& session, const Folders& folders, int cols, int rows,
               const std::vector<std::string>& options = {}) const {
        return start_with(session, folders, cols, rows, {program_.string()}, options);
    }
    // The same with a command line of the test's own (env before the
    // program, arguments after it).
    template <typename Folders>
    bool start_with(const TmuxSession& session, const Folders& folders, int cols, int rows,
                    const std::vector<std::string>& command, const std::vector<std::string>& options = {}) const {
        std::vector<std::string> all{"-c", folders.work().string(), "-e", "QIRA_ROOT=" + folders.root().string()};
        all.insert(all.end(), options.begin(), options.end());
        return session.start(cols, rows, command, all);
    }

private:
    std::filesystem::path program_;
};

// The desktop's viewer stands in as a script, bin/xdg-open in the working
// folder `work`, that keeps each file it is shown in out/ beside it. Gives
// the PATH=... setting that finds it first: tmux's panes take PATH from the
// server, so env must set it for the program.
inline std::string viewer_keeping_pdfs(const std::filesystem::path& work) {
    std::filesystem::create_directories(work / "bin");
    std::filesystem::create_directories(work / "out");
    write_file(work / "bin" / "xdg-open", "#!/bin/sh\ncp \"$1\" '" + (work / "out").string() + "/'\n");
    std::filesystem::permissions(work / "bin" / "xdg-open", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    return "PATH=" + (work / "bin").string() + ":" + (path ? path : "/usr/bin:/bin");
}

}  // namespace qira::testsupport
