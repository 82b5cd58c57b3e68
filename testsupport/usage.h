// The answer every program started from a shell gives: "--help" prints its
// usage in Italian and exits 0, a wrong argument exits 2.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "testsupport/tmux.h"

namespace qira::testsupport {

// Runs `program` (a path) with --help and with `wrong` arguments.
inline void expect_usage_answers(const std::string& program, const std::vector<std::string>& wrong) {
    int status = -1;
    const std::string help = run_program({program, "--help"}, true, &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << program << " --help: " << status;
    EXPECT_EQ(help.rfind("Uso: ", 0), 0u) << program << ": " << help;
    std::vector<std::string> args{program};
    args.insert(args.end(), wrong.begin(), wrong.end());
    const std::string out = run_program(args, true, &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << program << " with a wrong argument: " << status;
    EXPECT_EQ(out, "") << program << ": the usage goes to the error output";
}

}  // namespace qira::testsupport
