/*
 * Finds the files of a company's year by their names and backs them up, restores them or copies
 * them under other names. Names are compared in upper case, but the spelling found on disk is what
 * gets passed on, since the file system may tell cases apart. The listing for the backup and the
 * filter for the restore draw on the same two sources, the year-name pattern and the fixed list,
 * and must go on agreeing. New content is first written under a work name, and a run of several
 * copies stops at the first failure with the earlier ones left in place.
 */
#include "programs/textdeck/year_archives.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

#include "archives/catalogue.h"
#include "archives/record.h"
#include "platform/paths/work_file.h"

namespace qira::textdeck {

namespace fs = std::filesystem;

namespace {

// Digits and the underscore pass too, which lets MOVS2425.007 match with the stem MOVS24. An empty
// stem would also pass, so callers check the length first.
bool all_letters(std::string_view stem) {
    for (const char c : stem)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// A name of a 5- or 6-character stem, the year and "." code.
bool year_name(const std::string& name, const std::string& year, const std::string& code) {
    const std::string tail = archives::upper_case(year + "." + code);
    const std::string n = archives::upper_case(name);
    // For year 25 and code 007 the tail "25.007" has 6 characters, so only names of 11 or 12 fit:
    // LOTTI25.007 or ARTICO25.007. Checking this first also keeps the subtraction below from going
    // under zero.
    if (n.size() != 5 + tail.size() && n.size() != 6 + tail.size()) return false;
    return n.ends_with(tail) && all_letters(n.substr(0, n.size() - tail.size()));
}

std::vector<std::string> fixed_names(const YearNames& y) {
    const std::string& co = y.company;
    std::vector<std::string> names = {"PARAM." + co, "PUBBLI." + co, "DIKTA." + co, "PARFATAC." + co,
                                      "LASTDATE." + co};
    // With season 2425 this gives names such as INMS2425.007, which the year pattern matches as
    // well when the season ends in the year. The list still finds them when it does not.
    for (const char* stem : {"INMS", "MOVS", "PARS", "LAVS", "MFOA", "MFOS", "MVEA"})
        names.push_back(stem + y.season + "." + co);
    // Names without a company code are common to the whole folder, so restoring one company's
    // backup replaces them for the others too.
    names.insert(names.end(), {"MOVSANXX", "PAGAME.DAT", "CATEG.DAT", "TABIVA.DAT", "LOTTI" + y.year + "." + co,
                               "INDLK.DAT", "INCISTX." + co, "CISTXX." + co, "MOVCIST." + co});
    return names;
}

// The file of the folder with this name in any case.
std::optional<std::string> present(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    // The exact spelling wins. Only without it is the folder searched, and of several names
    // differing in case the first one met is taken, in no fixed order.
    if (fs::is_regular_file(folder / name, ec)) return name;
    const std::string wanted = archives::upper_case(name);
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (archives::upper_case(entry.path().filename().string()) == wanted && entry.is_regular_file(ec))
            return entry.path().filename().string();
    return std::nullopt;
}

bool copy_through_work_name(const fs::path& from, const fs::path& to, std::string& error) {
    // The work file lies beside its target, in the same folder, so the final rename never crosses
    // file systems.
    return paths::copy_file(from, to, to.string() + ".copia", error);
}

}  // namespace

std::vector<std::string> year_files(const fs::path& folder, const std::string& year, const std::string& code) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list, not an error.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && year_name(name, year, code)) names.push_back(name);
    }
    // Directory order is not defined; sorting gives the backup and the copies a repeatable order.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> backup_members(const fs::path& folder, const YearNames& y) {
    std::vector<std::string> names = year_files(folder, y.year, y.company);
    if (archives::upper_case(y.archive) != archives::upper_case(y.company))
        for (const std::string& shared : year_files(folder, y.year, y.archive)) names.push_back(shared);
    // Some fixed names, such as LOTTI25.007, also fit the year pattern and are already listed.
    // Skipping them keeps a file from being stored twice.
    for (const std::string& fixed : fixed_names(y))
        if (const auto name = present(folder, fixed); name && !year_name(*name, y.year, y.company))
            names.push_back(*name);
    return names;
}

// Judges the name alone, without looking in the folder, so a file that has since been deleted can
// still be restored. A name accepted by backup_members must be accepted here, or the restore would
// pass over it. A folder part in front of a year name fails, as '/' and '.' are not allowed in a
// stem.
bool backup_member(const std::string& name, const YearNames& y) {
    if (year_name(name, y.year, y.company) || year_name(name, y.year, y.archive)) return true;
    for (const std::string& fixed : fixed_names(y))
        if (archives::upper_case(fixed) == archives::upper_case(name)) return true;
    return false;
}

updater::Unpacked restore_backup(const fs::path& zip, const fs::path& folder, const YearNames& y,
                                 const updater::Switching& switching) {
    std::string bytes;
    if (!updater::read_whole(zip, bytes)) {
        updater::Unpacked u;
        u.reason = "archivio non leggibile: " + zip.string();
        return u;
    }
    // The record length of a file is looked up from its name together with these codes.
    archives::Codes codes;
    codes.year = y.year;
    codes.company = y.company;
    codes.archive = y.archive;
    codes.season = y.season;
    // Both functions hold references to `y` and `codes`, so the rule must not be kept beyond this
    // call.
    updater::UnpackRule rule{[&](std::string_view name) { return backup_member(std::string(name), y); }, false};
    rule.record_length = [&](std::string_view name) { return archives::record_length_of(name, codes); };
    rule.keep_modes = true;
    return updater::unpack_archive(bytes, folder, rule, switching);
}

bool write_backup(const fs::path& folder, const std::vector<std::string>& members, std::string& error) {
    const fs::path zip = folder / "DAT.ZIP";
    const fs::path work = folder / "DAT.ZIP.tmp";
    std::error_code ec;
    // The work file gets its narrow mode at creation, so the content is at no time readable by
    // other users, and it sits in the same folder so that the rename can replace DAT.ZIP in one
    // step.
    const int fd = paths::create_work_file(work, 0600);
    if (fd < 0) {
        error = "Impossibile creare " + work.string() + ": " + std::strerror(errno);
        return false;
    }
    std::unique_ptr<struct archive, int (*)(struct archive*)> out(archive_write_new(), archive_write_free);
    archive_write_set_format_zip(out.get());
    // libarchive does not close a descriptor it was handed, so each way out from here has to close
    // `fd` itself.
    if (archive_write_open_fd(out.get(), fd) != ARCHIVE_OK) {
        ::close(fd);
        fs::remove(work, ec);
        error = "Impossibile creare " + work.string();
        return false;
    }
    bool ok = true;
    for (const std::string& name : members) {
        std::ifstream in(folder / name, std::ios::binary);
        // The whole member is held in memory. An empty file is valid and is stored with size 0.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        struct stat st {};
        if ((!in.good() && !in.eof()) || ::stat((folder / name).c_str(), &st) != 0) {
            error = "Lettura non riuscita: " + name;
            ok = false;
            break;
        }
        std::unique_ptr<struct archive_entry, void (*)(struct archive_entry*)> e(archive_entry_new(),
                                                                                 archive_entry_free);
        archive_entry_set_pathname(e.get(), name.c_str());
        archive_entry_set_filetype(e.get(), AE_IFREG);
        // Kept as they are, so that a restore gives each file back as it was.
        archive_entry_set_perm(e.get(), st.st_mode & 0777);
        archive_entry_set_mtime(e.get(), st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
        // The size comes from the bytes read and not from stat, so header and data agree even if
        // the file changed in between.
        archive_entry_set_size(e.get(), static_cast<la_int64_t>(bytes.size()));
        // Anything but ARCHIVE_OK, a warning included, ends the backup, and so does a short write.
        if (archive_write_header(out.get(), e.get()) != ARCHIVE_OK ||
            archive_write_data(out.get(), bytes.data(), bytes.size()) != static_cast<la_ssize_t>(bytes.size())) {
            const char* why = archive_error_string(out.get());
            error = "Scrittura di DAT.ZIP non riuscita: " + std::string(why ? why : name.c_str());
            ok = false;
            break;
        }
    }
    // Closing writes the zip's central directory, so it can fail by itself and has to come before
    // the fsync. It is called after an earlier error too, but then the first message is kept.
    if (archive_write_close(out.get()) != ARCHIVE_OK && ok) {
        error = "Scrittura di DAT.ZIP non riuscita";
        ok = false;
    }
    if (ok && ::fsync(fd) != 0) {
        error = "Scrittura di DAT.ZIP non riuscita: " + std::string(std::strerror(errno));
        ok = false;
    }
    // The close stands before the test of `ok` so that the descriptor is released in either case.
    if (::close(fd) != 0 && ok) {
        error = "Scrittura di DAT.ZIP non riuscita: " + std::string(std::strerror(errno));
        ok = false;
    }
    // Reached with success only after the data is synced and closed; until this rename the
    // previous DAT.ZIP is untouched.
    if (ok) fs::rename(work, zip, ec);
    if (ok && ec) {
        error = "Impossibile sostituire DAT.ZIP: " + ec.message();
        ok = false;
    }
    if (!ok) fs::remove(work, ec);
    return ok;
}

bool copy_into(const fs::path& file, const fs::path& folder, std::string& error) {
    std::error_code ec;
    // The target folder is not created when missing; the caller gets the message instead.
    if (!fs::is_directory(folder, ec)) {
        error = "Cartella non trovata: " + folder.string();
        return false;
    }
    return copy_through_work_name(file, folder / file.filename(), error);
}

fs::path desktop_folder() {
    // A variable that is set but empty counts as not set.
    if (const char* set = std::getenv("XDG_DESKTOP_DIR"); set && *set) return set;
    const char* home_env = std::getenv("HOME");
    const fs::path home = home_env ? home_env : "";
    const char* config_env = std::getenv("XDG_CONFIG_HOME");
    const fs::path config = config_env && *config_env ? fs::path(config_env) : home / ".config";
    std::ifstream dirs(config / "user-dirs.dirs");
    for (std::string line; std::getline(dirs, line);) {
        if (!line.starts_with("XDG_DESKTOP_DIR=")) continue;
        // The prefix has 16 characters. With HOME as /home/u, the line
        // XDG_DESKTOP_DIR="$HOME/Scrivania" loses its quotes and becomes /home/u/Scrivania. The
        // first such line decides, and whether the folder exists is left for copy_into to check.
        std::string value = line.substr(16);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.starts_with("$HOME")) value = home.string() + value.substr(5);
        return value;
    }
    return home / "Desktop";
}

std::string next_year_code(const std::string& year) {
    // The remainder takes "99" to "00", and the padding keeps two digits, as in "08" to "09".
    const int next = (std::atoi(year.c_str()) + 1) % 100;
    return (next < 10 ? "0" : "") + std::to_string(next);
}

// Only looks and changes nothing, so the user can still be asked about `holding` before the copy.
NextYear next_year_plan(const fs::path& folder, const YearNames& y) {
    NextYear plan;
    const std::string next = next_year_code(y.year);
    const auto add = [&](const std::string& from, const std::string& to) {
        // Source and target are stored one after the other, so the list must keep an even length;
        // copy_to_next_year walks it in steps of two.
        plan.copies.push_back(from);
        plan.copies.push_back(to);
        std::error_code ec;
        const auto there = present(folder, to);
        if (there && fs::file_size(folder / *there, ec) > 0 && !ec) plan.holding.push_back(*there);
    };
    std::vector<std::string> sources = year_files(folder, y.year, y.company);
    if (archives::upper_case(y.archive) != archives::upper_case(y.company))
        for (const std::string& shared : year_files(folder, y.year, y.archive)) sources.push_back(shared);
    for (const std::string& from : sources) {
        const size_t dot = from.rfind('.');
        // Replaces the two digits before the dot: in ARTICO25.001 the dot is at 8, so "ARTICO" +
        // "26" + ".001". The pattern match guarantees that the year stands there.
        add(from, from.substr(0, dot - 2) + next + from.substr(dot));
    }
    if (y.year == "12") {
        // Added after the year files, so if an INCIST12 or CISTER12 file exists as well, the copy
        // from the older name is made last and stays.
        if (const auto tanks = present(folder, "INCISTX." + y.company)) add(*tanks, "INCIST" + next + "." + y.company);
        if (const auto tanks = present(folder, "CISTXX." + y.company)) add(*tanks, "CISTER" + next + "." + y.company);
    }
    return plan;
}

bool copy_to_next_year(const fs::path& folder, const YearNames& y, const NextYear& plan, std::string& error) {
    // Does not consult `holding`: files already in the next year are replaced, so the question to
    // the user must come before this call.
    for (size_t i = 0; i + 1 < plan.copies.size(); i += 2)
        if (!copy_through_work_name(folder / plan.copies[i], folder / plan.copies[i + 1], error)) return false;
    std::error_code ec;
    const std::string moves = "MOREGO" + next_year_code(y.year) + "." + y.company;
    // Has to follow the copies, because the plan carries the MOREGO file over like any other year
    // file. A file that is not there is no error.
    if (const auto there = present(folder, moves)) fs::remove(folder / *there, ec);
    if (ec) {
        error = "Impossibile cancellare " + moves + ": " + ec.message();
        return false;
    }
    return true;
}

bool copy_dat_company(const fs::path& folder, const std::string& year, const std::string& company,
                      std::string& error) {
    const std::string tail = archives::upper_case(year + ".DAT");
    // The names are gathered before the first copy, since copying adds files to the very folder
    // being scanned.
    std::vector<std::pair<std::string, std::string>> copies;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const std::string n = archives::upper_case(name);
        // The stem may have any length but must not be empty: a file called just 25.DAT is passed
        // over.
        if (!entry.is_regular_file(ec) || n.size() <= tail.size() || !n.ends_with(tail)) continue;
        if (!all_letters(n.substr(0, n.size() - tail.size()))) continue;
        // Drops the four characters of ".DAT" and keeps the year: ARTICO25.DAT becomes
        // ARTICO25.001 for company 001.
        copies.emplace_back(name, name.substr(0, name.size() - 4) + "." + company);
    }
    for (const char* fixed : {"DIKTA", "PARAM"})
        if (const auto there = present(folder, std::string(fixed) + ".DAT"))
            copies.emplace_back(*there, std::string(fixed) + "." + company);
    std::sort(copies.begin(), copies.end());
    for (const auto& [from, to] : copies)
        if (!copy_through_work_name(folder / from, folder / to, error)) return false;
    return true;
}

}  // namespace qira::textdeck
