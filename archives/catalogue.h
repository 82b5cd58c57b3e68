// The catalogue of the numbered data files: for every slot its stem, record
// length and the codes its name carries, and the rule that builds the name.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace qira::archives {

// What stands in front of the stem.
enum class Prefix { none, folder, register_folder };
// What follows the stem before the ".": the year code or the season code
// (the "." comes with it).
enum class Period { none, year, season };
// The code at the end of the name.
enum class Code { none, company, archive, register_company };
// Bytes no field covers: carried through from the record last read, or
// written as blanks by the slot's W_n.
enum class Filler { carried, blanked };

struct CatalogueEntry {
    int slot;
    // Empty for the slots whose stem the program sets (2, 22, 33, 34, 38,
    // and 303, the citrus declaration, whose stem ends in "." as "DESATN.").
    std::string_view stem;
    // The stem used while the year code is below 13 (it takes no year code).
    std::string_view older_stem;
    size_t length;
    Prefix prefix;
    Period period;
    Code code;
    bool crlf_tail;  // W_n writes CR LF into the last two bytes
    Filler filler;
    bool clears_arrays;  // O_n empties the arrays its L_n fills
};

// Every slot, in slot order.
std::span<const CatalogueEntry> catalogue();
// Throws std::out_of_range for a number that is not in the catalogue.
const CatalogueEntry& catalogue_entry(int slot);

// The run-time values a name is built from.
struct Codes {
    std::string year;              // last two characters of the work date
    std::string company;           // "DAT", "DIS" or three digits
    std::string archive;           // the company code, or "DAT" in single-archive mode
    std::string folder_prefix;     // from TTY.DAT, may be empty
    std::string season;            // four digits, the pomace files only
    std::string register_folder;   // slot 160 only
    std::string register_company;  // slot 160 only
};

// The company code from TTY.DAT records 10-12 joined (or handed over by a
// menu): "DAT", "DIS" or a code of digits whose value is not 0 stands;
// anything else (empty, NULs, blanks, letters, zero) names the common "DAT".
// The one rule of every program that takes a company code.
std::string company_code_from(std::string_view text);
// The folder prefix from TTY.DAT records 15-34 joined, NULs and blanks removed.
std::string folder_prefix_from(std::string_view text);
// The archive code: "DAT" when the settings' single-archive switch is "S".
std::string archive_code(std::string_view company, std::string_view single_archive_flag);

// The stems of slots 2, 22, 33 and 34 for a party type (1 customers,
// 2 suppliers, 3 agents); throws std::out_of_range for another type.
struct PartyStems {
    std::string_view party, additional, notes, advances;
};
const PartyStems& party_stems(int party_type);

// The pomace movements' work name while they are compacted (slot 71).
inline constexpr std::string_view pomace_work_name = "MOVSANXX";
// The citrus deliveries' work name while they are compacted (slot 302).
inline constexpr std::string_view citrus_work_name = "MOVAGRXXX";

// The name of slot n as the suite writes it: prefix, stem (the override
// where one is given, the older stem below year 13), year or season code,
// "." and the company or archive code. No case change, no separator added.
// Throws std::logic_error when the slot's stem must be set and is not.
std::string file_name(int slot, const Codes& codes, std::string_view stem_override = {});

// The record length of the data file of this name (in any case) under these
// codes; 0 when the name is none of the catalogue's.
size_t record_length_of(std::string_view name, const Codes& codes);

// Whether the file of this name holds passwords or PINs (the mail and FTP
// settings, the program passwords, the company record, the parties'
// additional records): such a file is created, copied and restored readable
// by its owner only.
bool holds_secrets(std::string_view file_name);

}  // namespace qira::archives
