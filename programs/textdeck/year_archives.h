// The files of a company's year as the year-end utilities see them: the
// backup DAT.ZIP and its restore, and the copy to the next year. Names are
// matched without regard to case, as on the system the files come from.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "launcher/updater/unpack.h"

namespace qira::textdeck {

struct YearNames {
    std::string year;     // two digits
    std::string company;  // three characters
    std::string archive;  // the company, or "DAT" in single-archive mode
    std::string season;   // four digits, the pomace files
};

// Files of `folder` named by a 5- or 6-character stem, the year and "." code.
std::vector<std::string> year_files(const std::filesystem::path& folder, const std::string& year,
                                    const std::string& code);

// What the backup holds, the files that exist, in the order added: the
// company's year files (and, in single-archive mode, the shared archive's),
// its settings files, its pomace season files, the shared tables.
std::vector<std::string> backup_members(const std::filesystem::path& folder, const YearNames& names);
// Whether a name is one the backup of this company and year writes.
bool backup_member(const std::string& name, const YearNames& names);

// The backup's files put back into the folder together (see unpack.h):
// only the names this company's backup writes, each data file a whole
// number of its records, with the modes and dates they had; other names are
// passed over and named.
updater::Unpacked restore_backup(const std::filesystem::path& zip, const std::filesystem::path& folder,
                                 const YearNames& names, const updater::Switching& switching);

// DAT.ZIP built as DAT.ZIP.tmp (mode 0600: it holds the company's secrets)
// and renamed only once whole. False with the reason in Italian.
bool write_backup(const std::filesystem::path& folder, const std::vector<std::string>& members,
                  std::string& error);
// A copy of a file (its mode and date kept) into another folder through a
// work name and a rename.
bool copy_into(const std::filesystem::path& file, const std::filesystem::path& folder, std::string& error);
// The user's desktop folder ($XDG_DESKTOP_DIR, the user-dirs file, ~/Desktop).
std::filesystem::path desktop_folder();

struct NextYear {
    std::vector<std::string> copies;    // "<from> <to>" pairs as names: from -> to
    std::vector<std::string> holding;   // next-year files that already hold records
};
// The copies the next year needs: every year file of the company (and of the
// shared archive in single-archive mode) to the next year's name; with year
// 12, the tank files of their older names; the next year's files that are
// not empty, so that the user is asked before they are replaced.
NextYear next_year_plan(const std::filesystem::path& folder, const YearNames& names);
std::string next_year_code(const std::string& year);
// Carries the plan out: each copy through a work name and a rename, then
// the next year's register movements removed. Stops at the first failure.
bool copy_to_next_year(const std::filesystem::path& folder, const YearNames& names, const NextYear& plan,
                       std::string& error);

// The DAT company's files of the year (any stem), DIKTA.DAT and PARAM.DAT
// copied over those of `company`, each through a work name. Stops at the
// first failure.
bool copy_dat_company(const std::filesystem::path& folder, const std::string& year, const std::string& company,
                      std::string& error);

}  // namespace qira::textdeck
