// The send copies of the upload work files: their names and the copy into
// the send folder C:\TELE.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qira::oilregister {

// CUAA (trimmed) + "_20" + YYMMDD of the send date + "_" + the send number
// in five digits + "_" + kind ("OPERREGI" movements, "ANAGFCTO" subjects)
// + ".TXT".
std::string send_file_name(std::string_view cuaa, std::string_view send_ddmmyy, long number,
                           std::string_view kind);

// Empty when `name` may name a file of the send folder; otherwise why not,
// in Italian. Letters, digits, "_", "-" and "." only, not starting with ".":
// a typed name never reaches another folder.
std::string send_name_problem(std::string_view name);

// The send folder, C:\TELE under the root.
std::filesystem::path send_folder();

// Copies `work_file` into `folder` (made when missing) as `name`: first
// under a work name of this process, flushed, then linked to its name, so
// a file already there is never overwritten and a half-copied file never
// carries a send name. Empty on success; otherwise what failed, in Italian,
// and nothing is left under the send name.
std::string copy_to_send_folder(const std::filesystem::path& work_file, const std::filesystem::path& folder,
                                std::string_view name);

}  // namespace qira::oilregister
