// kitdemo: the smallest program on the console program skeleton, for trying
// the kit by hand and as the pattern of a new program. It shows a notice,
// reads a note and writes it into KITDEMO.TXT.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "framework/program.h"

namespace qira::kitdemo {

class KitDemo : public framework::ConsoleProgram {
public:
    KitDemo(console::Console& console, std::vector<std::string> args);

protected:
    bool traps_errors() const override { return true; }
    int run_step(int step) override;
};

// The folder the demo works in, made and entered: `folder` when given, else
// a new one under the temporary folder, so that the files every program
// opens at start never land in the folder it was started from. Throws
// std::filesystem::filesystem_error when it cannot be made or entered.
std::filesystem::path enter_scratch_folder(const std::string& folder);

}  // namespace qira::kitdemo
