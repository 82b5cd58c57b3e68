// The files the bulk steps write for other programs and the user (the
// exchange files, MASTER.CSV, EXPORT, the test lists): written whole under
// a work name of the terminal's own and renamed over the file only when
// complete, so a reader never finds half a file.
#pragma once

#include <filesystem>
#include <string>

namespace qira::partydesk {

// Why `bytes` could not become the file `target`, in Italian; empty when it did.
std::string write_whole(const std::filesystem::path& target, const std::string& bytes, const std::string& suffix);

}  // namespace qira::partydesk
