// The four update packages, the records through which the launcher and the
// updater talk (VERICO.DAT: the request; ULTOL.DAT: each package's dates),
// and the date rules both read them by.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "archives/datafile.h"

namespace qira::updater {

struct Package {
    int number;                    // 1 to 4, its flag's place
    std::string_view caption;      // in the updates dialog
    std::string_view shown_name;   // the file name the dialog shows
    std::string_view server_name;  // the file on the update site
    // Programs come from the build on this system: such a package is never
    // unpacked here.
    bool installable;
};

const std::array<Package, 4>& packages();

// Whether a member name is one this package may hold: a plain name (no
// folder) of a file it delivers, compared without regard to case. The
// print utility delivers the print forms (PDF) and the news; the towns
// package the towns table.
bool member_allowed(const Package& package, std::string_view name);

inline constexpr size_t kRequestLength = 76;  // VERICO.DAT
inline constexpr size_t kDatesLength = 20;    // ULTOL.DAT
inline constexpr size_t kFlagsOffset = 47;
inline constexpr size_t kFlagsWidth = 20;
inline constexpr size_t kLastRunOffset = 70;

// Record 1 of VERICO.DAT's flags field, and a write of it alone.
std::string read_flags(const archives::DataFile& request);
void write_flags(archives::DataFile& request, std::string_view flags);

struct PackageDates {
    std::string site;      // DD.MM.YYYY of the last change on the site
    std::string unpacked;  // DD.MM.YYYY of the last unpack here
};
PackageDates read_dates(const archives::DataFile& dates, int package);
void write_site_date(archives::DataFile& dates, int package, std::string_view date);
void write_unpack_date(archives::DataFile& dates, int package, std::string_view date);

// ULTPAC.DAT, record n: the signed date (YYYYMMDD) of package n as last
// installed in the working folder; a package older than it is refused.
inline constexpr size_t kInstalledLength = 8;
std::string read_installed_date(const archives::DataFile& installed, int package);
void write_installed_date(archives::DataFile& installed, int package, std::string_view date);
// Why a package of this signed date may not be installed over the one
// installed; empty when it may.
std::string older_than_installed(const archives::DataFile& installed, int package, std::string_view date);

// DD.MM.YYYY as the number YYYYMMDD; blanks and other characters count as 0.
long date_number(std::string_view date);
// Whether the dialog ticks the package: unpacked before the site's change.
bool newer_on_site(const PackageDates& dates);

// The site date of a Last-Modified value ("Tue, 05 Mar 2024 10:00:00 GMT"):
// "05.03.2024"; empty when the value is not such a date.
std::string site_date(std::string_view last_modified);
// A check that failed leaves its date as the site gives none.
inline constexpr std::string_view kNoSiteDate = "..";

}  // namespace qira::updater
