// The files the suite is delivered with (print forms, the soft font, the
// town tables): they live in the suite's data folder beside its programs,
// share/qira next to the bin/ folder of the running program, so that any
// working folder, one made by hand or restored from a backup included,
// finds them with no copy step. A firm's own copy of such a file in the
// working folder comes first and is never overwritten.
#pragma once

#include <filesystem>
#include <string_view>

namespace qira::paths {

// The folder of the running executable (empty when it cannot be told): the
// suite's programs are built and installed side by side.
std::filesystem::path own_folder();

// The suite's data folder: $QIRA_DATA_DIR when set, else share/qira beside
// the running program's folder (build/bin -> build/share/qira). Empty when
// the program's folder cannot be told.
std::filesystem::path suite_data_folder();

// Whether `path` lies in the suite's data folder.
bool in_suite_data_folder(const std::filesystem::path& path);

// A delivered file named by the suite (a bare name such as "FATTURA.PDF",
// "CODFILE"), as resolve() maps it in the working folder (or in `folder`
// when one is given): that copy when it
// exists and is not empty (an empty one is what an older version left by
// opening a missing table, never a firm's own copy); otherwise the suite's
// copy when there is one; otherwise the working folder's name, so that a
// message names where the file was looked for. A name with a folder in it is
// only resolved.
std::filesystem::path delivered_file(std::string_view name, const std::filesystem::path& folder = {});

}  // namespace qira::paths
