// The layouts' record reads over a program's archive, and the name of the
// PDF copy.
#include <cctype>

#include "archives/archive.h"
#include "archives/numtext.h"
#include "documents/output/layout.h"
#include "documents/picklists.h"

namespace qira::documents::output {

namespace {

// Record k of slot n, or false for a number outside the file.
bool read_record(archives::Archive& archive, int n, long k) {
    // The slot must be open before count() is asked, so the first read of a slot opens it and
    // later reads find it open.
    if (!archive.is_open(n)) archive.O(n);
    // Records run from 1 to count(). Code 0 or a number past the end reads nothing, and the
    // lambdas below then return their record as constructed, blank.
    if (k < 1 || k > archive.file(n).count()) return false;
    archive.get(n, k);
    return true;
}

}  // namespace

// The lambdas hold the archive by reference, so it must outlive the returned Lookups; party_type
// is copied.
Lookups archive_lookups(archives::Archive& archive, int party_type) {
    Lookups lookups;
    lookups.article = [&archive](long article) {
        archives::Artico record;
        if (read_record(archive, archives::Artico_slot, article))
            archives::L_6(archive.buffer(archives::Artico_slot), record);
        return record;
    };
    lookups.party = [&archive, party_type](long party) {
        archives::Party record;
        // This comes before read_record, whose plain O would open the slot without regard to the
        // party type.
        if (!archive.is_open(archives::Party_slot)) archive.set_party_type(party_type);
        if (read_record(archive, archives::Party_slot, party))
            archives::L_2(archive.buffer(archives::Party_slot), record);
        return record;
    };
    lookups.destination = [&archive](long owner, long slot, bool& found) {
        for (int n : {archives::Kidest_slot, archives::Destin_slot})
            if (!archive.is_open(n)) archive.O(n);
        return read_destination(archive, owner, slot, &found);
    };
    return lookups;
}

// For example, alternative code "C 12", type "FT", number "  123", flag "A", suffix "2" and date
// "150324" give "C_12_FT_123A-2_2024.PDF".
std::string copy_name(const archives::Party& party, const archives::Tipfat& tipfat, const archives::Intfat& intfat) {
    std::string number;
    for (char c : intfat.doc_number + tipfat.doc_type_flag)
        if (c != ' ' && c != '\0') number += c;
    const std::string suffix = archives::trim(tipfat.number_suffix);
    if (!suffix.empty()) number += "-" + suffix;
    const std::string& date = intfat.doc_date;
    const std::string year = date.size() >= 6 ? "_20" + date.substr(4, 2) : "";
    std::string name =
        archives::trim(party.party_alt_code) + "_" + archives::trim(tipfat.doc_type) + "_" + number + year;
    for (char& c : name) {
        // isalnum is undefined for negative values, which an accented letter in a signed char
        // would be. The extension is added after this loop, which would turn its dot into "_".
        const unsigned char b = static_cast<unsigned char>(c);
        if (!std::isalnum(b) && c != '_' && c != '-') c = '_';
    }
    return name + ".PDF";
}

}  // namespace qira::documents::output
