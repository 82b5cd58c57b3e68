// The settings of the installation that do not belong in the working folder
// or in the code, secrets among them: lines "name=value" in
// $QIRA_ROOT/installation.conf, a file only its owner may read or write.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qira::paths {

std::filesystem::path installation_file();

struct InstallationSetting {
    std::optional<std::string> value;  // none when the file or the name is missing, or the file is refused
    std::string problem;               // why a file that exists was refused, in Italian
};

// The value of `name` as written after the "=" (a CR before the line end
// dropped). A file that group or others may read or write, or that another
// user owns, is refused: its secrets may already be known.
InstallationSetting installation_setting(std::string_view name);

// That the installation's file is refused and its settings are not used, in
// Italian, short enough for a notice; empty when it is sound or missing.
// Programs say it once at their start, as otherwise each setting would be
// lost without a word.
std::string installation_problem();

}  // namespace qira::paths
