/*
 * Holds the package table and the rules for reading and writing the small fixed-width records
 * about it. A package's number ties everything together: it is the record number in both date
 * files and, less one, the place of its flag. Writers change one field under the record's lock and
 * leave the others, so the two programs can each keep their own part. Dates are compared in
 * year-month-day order, whichever form they are stored in.
 */
#include "launcher/updater/packages.h"

#include <cctype>

#include "archives/record.h"

namespace qira::updater {

namespace {

// The length is tested first, since the subtraction would wrap round for a text shorter than the
// ending.
bool ends_with(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Another character counts as 0 but keeps its place: " 5" gives 5, while "2x" gives 20.
long digits(std::string_view text) {
    long n = 0;
    for (const char c : text) n = n * 10 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : 0);
    return n;
}

}  // namespace

// Entries stand in number order. The table lives as long as the program, so callers may keep
// pointers to its entries.
const std::array<Package, 4>& packages() {
    static const std::array<Package, 4> table{{
        {1, "Programma Olvenio", "QIRA.ZIP", "QIRA.ZIP", false},
        {2, "Utility per la Stampa", "STAMPA.ZIP", "Stampa.zip", true},
        {3, "Comuni", "COMUNI.ZIP", "COMUNI.ZIP", true},
        {4, "PrimaNota", "PRIMA.ZIP", "PRIMA.ZIP", false},
    }};
    return table;
}

bool member_allowed(const Package& package, std::string_view name) {
    // Refuses separators, drive colons and the dot names before the list is consulted, so an
    // accepted name cannot lead out of the target folder.
    if (name.empty() || name.find_first_of("/\\:") != std::string_view::npos || name == "." || name == "..")
        return false;
    const std::string n = archives::upper_case(name);
    switch (package.number) {
        // The length test refuses a bare ".PDF", which has an ending but no name.
        case 2: return n == "NEWS" || (ends_with(n, ".PDF") && n.size() > 4);
        case 3: return n == "COM_INPS.TXT";
        default: return false;
    }
}

std::string read_flags(const archives::DataFile& request) {
    const archives::Record r = request.get(1);
    return archives::nul_to_blank(r.text(kFlagsOffset, kFlagsWidth));
}

void write_flags(archives::DataFile& request, std::string_view flags) {
    // Blanks replace NULs in the whole record, then the flags field alone is set; an empty text
    // clears it.
    request.locked_update(1, [&](archives::Record& r) {
        r.nul_to_blank(0, kRequestLength);
        r.set_text(kFlagsOffset, kFlagsWidth, flags);
    });
}

PackageDates read_dates(const archives::DataFile& dates, int package) {
    const archives::Record r = dates.get(package);
    return {archives::trim(archives::nul_to_blank(r.text(0, 10))), archives::trim(archives::nul_to_blank(r.text(10, 10)))};
}

void write_site_date(archives::DataFile& dates, int package, std::string_view date) {
    // Sets the first ten characters and keeps the unpack date in the next ten. For package 3 that
    // is bytes 40 to 49 of the file, with 50 to 59 untouched.
    dates.locked_update(package, [&](archives::Record& r) {
        r.nul_to_blank(0, kDatesLength);
        r.set_text(0, 10, date);
    });
}

void write_unpack_date(archives::DataFile& dates, int package, std::string_view date) {
    dates.locked_update(package, [&](archives::Record& r) {
        r.nul_to_blank(0, kDatesLength);
        r.set_text(10, 10, date);
    });
}

std::string read_installed_date(const archives::DataFile& installed, int package) {
    return archives::trim(archives::nul_to_blank(installed.get(package).text(0, kInstalledLength)));
}

void write_installed_date(archives::DataFile& installed, int package, std::string_view date) {
    installed.locked_update(package, [&](archives::Record& r) { r.set_text(0, kInstalledLength, date); });
}

std::string older_than_installed(const archives::DataFile& installed, int package, std::string_view date) {
    const std::string now = read_installed_date(installed, package);
    // Text order equals date order for eight digits written year first. A stored value of another
    // length means no usable record, and the package is let through. The given date must itself
    // have eight characters, as the message cuts it up: 20231120 is shown as 20.11.2023.
    if (now.size() != kInstalledLength || std::string_view(now) <= date) return "";
    const auto shown = [](std::string_view d) {
        return std::string(d.substr(6, 2)) + "." + std::string(d.substr(4, 2)) + "." + std::string(d.substr(0, 4));
    };
    return "pacchetto del " + shown(date) + " piu' vecchio di quello installato (" + shown(now) + ")";
}

long date_number(std::string_view date) {
    std::string d(date);
    // Padding to ten keeps the cuts below within the text, even for an empty date. "05.03.2024"
    // gives 20240000 + 300 + 5 = 20240305.
    d.resize(10, ' ');
    return digits(d.substr(6, 4)) * 10000 + digits(d.substr(3, 2)) * 100 + digits(d.substr(0, 2));
}

// A package not yet unpacked counts as 0 and so is older than any real site date; equal dates do
// not count as newer.
bool newer_on_site(const PackageDates& dates) { return date_number(dates.unpacked) < date_number(dates.site); }

std::string site_date(std::string_view value) {
    static constexpr std::string_view months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // "Day, DD Mon YYYY HH:MM:SS GMT"
    const size_t comma = value.find(", ");
    // Makes sure that eleven characters follow the comma and blank, as in "05 Mar 2024". The
    // weekday before and the time after are not examined.
    if (comma == std::string_view::npos || value.size() < comma + 2 + 11) return "";
    const std::string_view d = value.substr(comma + 2, 11);
    if (!std::isdigit(static_cast<unsigned char>(d[0])) || !std::isdigit(static_cast<unsigned char>(d[1])) ||
        d[2] != ' ' || d[6] != ' ')
        return "";
    for (size_t i = 7; i < 11; ++i)
        if (!std::isdigit(static_cast<unsigned char>(d[i]))) return "";
    for (size_t m = 0; m < 12; ++m)
        if (d.substr(3, 3) == months[m]) {
            // The index starts at 0: Mar is 2 and gives "03", Oct is 9 and gives "10" without the
            // added zero.
            const std::string mm = (m < 9 ? "0" : "") + std::to_string(m + 1);
            return std::string(d.substr(0, 2)) + "." + mm + "." + std::string(d.substr(7, 4));
        }
    return "";
}

}  // namespace qira::updater
