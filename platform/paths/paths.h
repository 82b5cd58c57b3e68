// Where the suite's files live on Linux. Windows folders map under one root:
// C:\QIRA\PDF is $QIRA_ROOT/C/QIRA/PDF ($QIRA_ROOT defaults to ~/qira);
// other drive letters likewise. Every fixed folder and every folder read
// from a setting goes through map_windows_path.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qira::paths {

// $QIRA_ROOT, or ~/qira.
std::filesystem::path root();

// "C:\QIRA\PDF" -> root/C/QIRA/PDF; "A:FILE" -> root/A/FILE; a relative
// name ("XML\ULTIMO.XML") stays relative to the working folder with its
// backslashes turned into slashes; an absolute Linux path stays as it is.
std::filesystem::path map_windows_path(std::string_view name);

// A data or hand-over file name as the suite writes it (upper case, maybe
// with a Windows folder in front), resolved for opening: mapped as above;
// when that exact name does not exist but one differing only in case does
// in the same folder, that one is returned (for names a program writes in
// two cases). Never creates anything.
std::filesystem::path resolve(std::string_view name);

// Creates a folder and the parents it lacks. Returns false when the folder
// cannot be had (no permission, a file in its place); `message`, when
// given, then says why in Italian.
bool make_folders(const std::filesystem::path& folder, std::string* message = nullptr);

}  // namespace qira::paths
