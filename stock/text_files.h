// The plain text files of the module (tank lists, quantity files): written
// whole, read line by line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qira::stock {

// Writes `content` as the whole file, through a work copy renamed into
// place so that a failed write leaves the old file. On failure returns
// false with the reason in Italian.
bool write_text_file(const std::filesystem::path& name, std::string_view content, std::string& error);

// The file's lines without their CR LF or LF; nothing when it cannot be read.
std::optional<std::vector<std::string>> read_lines(const std::filesystem::path& name);

// The oil-mill program's tank quantities CISTQ in its folder (the settings'
// register folder, a Windows name or a Linux path): the folder, its
// separator where it ends without one, "CISTQ"; resolved for opening.
std::filesystem::path oil_mill_tank_file(std::string folder);

// The comma-separated values of a line (no quoting: the suite's writers
// keep commas out of their values).
std::vector<std::string> split_values(std::string_view line);

}  // namespace qira::stock
