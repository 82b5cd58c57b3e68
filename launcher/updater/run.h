// One run of `updater`, as the launcher asks for it in VERICO.DAT: the check
// of the packages' dates on the site ("X" flags) or the download of the
// chosen ones ("S"), each verified, then unpacked when the automatic-unpack
// flag is on, with the unpack date stamped only for a package downloaded,
// verified and fully unpacked. Each package's outcome has a line of its own.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "launcher/updater/site.h"
#include "launcher/updater/unpack.h"

namespace qira::updater {

enum class Mode { check, download };

struct RunSetup {
    std::filesystem::path work_folder;      // VERICO.DAT, ULTOL.DAT, DATA.DAT, the unpacked files
    std::filesystem::path download_folder;  // C:\1OLV
    std::filesystem::path public_key;
    std::optional<Site> site;  // none: `site_error` says why
    std::string site_error;
    std::string today;  // DDMMYY
    // The journal and work names of the unpack; a switch it left cut short is
    // settled before the run.
    Switching switching{"AGGIORN.JNL", "updater", {}};
    // Shows a line of text at a screen row (from 1), and the console's title.
    std::function<void(int row, const std::string& text)> line;
    std::function<void(const std::string& title)> title = [](const std::string&) {};
};

struct RunResult {
    Mode mode = Mode::download;
    bool restart = false;    // start the launcher again
    bool all_ok = true;      // no package failed
    std::vector<std::string> failures;  // "<caption>: <why>", one a failed package
};

RunResult run(const RunSetup& setup);

// The row of package i's outcome line.
constexpr int outcome_row(int package) { return 6 + package; }

}  // namespace qira::updater
