#include "parties/taxcode.h"

#include <array>
#include <filesystem>
#include <optional>

#include "archives/counters.h"
#include "archives/delivered_tables.h"
#include "archives/layouts.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/windows.h"
#include "platform/paths/paths.h"
#include "parties/taxchecks.h"

namespace qira::partydesk {

namespace {

constexpr int code_file_slot = 50;
// The birth place is compared with the code file's town names over their width.
constexpr size_t town_name_width = 20;
// Records read from the start record of an initial before a town counts as
// missing: 1,499 compared, the 1,500th read ends the search.
constexpr long towns_compared = 1499;

constexpr std::string_view month_letters = "ABCDEHLMPRST";

bool is_vowel(char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U'; }

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Closes the code file on every way out of the run.
class CodeFileOpen {
public:
    explicit CodeFileOpen(archives::Archive& archive) : archive_(archive) { archive_.O(code_file_slot); }
    ~CodeFileOpen() { archive_.close(code_file_slot); }
    CodeFileOpen(const CodeFileOpen&) = delete;
    CodeFileOpen& operator=(const CodeFileOpen&) = delete;

private:
    archives::Archive& archive_;
};

void tell(TaxCodeScreen screen, std::string_view message) {
    screen.console.beep();
    screen.console.screen().write(25, 2, message, screen.error_colours);
    framework::wait_for_key(screen.console);
}

// The code file is sorted by name: an initial's towns start at the first
// record whose name begins with it, found in the file itself so that any
// edition of the file serves. Nothing when no town has that initial.
std::optional<long> start_record_of(archives::Archive& archive, char initial) {
    const char letter = upper(initial);
    const archives::DataFile& file = archive.file(code_file_slot);
    const long count = file.count();
    std::string run;
    file.get_run(1, count, run);
    const size_t name_offset = archives::field_layout(code_file_slot, "cod_town_name").offset;
    for (long k = 0; k < count; ++k)
        if (run[static_cast<size_t>(k) * archives::Codfile_length + name_offset] == letter) return k + 1;
    return std::nullopt;
}

// The cadastral code of the town, or nothing when it is not within reach of
// its initial's start record.
std::optional<std::string> cadastral_code(archives::Archive& archive, long start, std::string_view place) {
    const std::string wanted = archives::fit(place.substr(0, town_name_width), town_name_width);
    archives::Codfile town;
    for (long k = start; k < start + towns_compared; ++k) {
        archive.get(code_file_slot, k);
        archives::L_50(archive.buffer(code_file_slot), town);
        if (town.cod_town_name == wanted) return town.cod_cadastral_code;
    }
    return std::nullopt;
}

}  // namespace

NameParts r62600(std::string_view name_line) {
    NameParts parts;
    const std::string_view line = name_line.substr(0, std::min<size_t>(name_line.size(), 40));
    size_t i = line.find_first_not_of(' ');
    if (i == std::string_view::npos) return parts;
    for (; i < line.size(); ++i) {
        if (line[i] == ' ' && parts.surname.size() > 2) {
            ++i;  // the blank that ends the surname is dropped
            break;
        }
        parts.surname += line[i];
    }
    parts.first_name = std::string(line.substr(std::min(i, line.size()), 20));
    return parts;
}

std::string name_letters(std::string_view part, bool first_name) {
    std::string consonants, vowels;
    for (char c : part) {
        if (c < 'A' || c > 'Z') continue;
        (is_vowel(c) ? vowels : consonants) += c;
    }
    if (first_name && consonants.size() >= 4) return {consonants[0], consonants[2], consonants[3]};
    std::string letters = (consonants + vowels).substr(0, 3);
    letters.resize(3, 'X');
    return letters;
}

bool r61000(const TaxCodeInputs& in, const framework::ConstantTables& tables, archives::Archive& archive,
            TaxCodeScreen screen, std::string& tax_code) {
    const NameParts name = r62600(in.name_line);
    if (archives::trim(in.name_line).empty() || archives::trim(name.first_name).empty() ||
        archives::trim(in.sex).empty() || archives::trim(in.birth_date).empty() ||
        archives::trim(in.birth_place).empty())
        return false;
    if (framework::r21000(in.birth_date) != 0) return false;

    // The code file is delivered with the suite: opening it would create an
    // empty one in its place, after which every town would read as missing.
    const std::string code_file = archives::file_name(code_file_slot, archive.codes());
    if (!std::filesystem::exists(archives::delivered_table(code_file_slot, archive.codes()))) {
        tell(screen, "ARCHIVIO " + code_file + " NON TROVATO");
        return false;
    }
    CodeFileOpen open(archive);
    const std::optional<long> start = start_record_of(archive, in.birth_place[0]);
    if (!start) return false;
    const std::optional<std::string> town = cadastral_code(archive, *start, in.birth_place);
    if (!town) {
        tell(screen, "COMUNE NON PRESENTE");
        return false;
    }

    const std::string_view date = in.birth_date;
    const int month = (date[2] - '0') * 10 + (date[3] - '0');
    int day = (date[0] - '0') * 10 + (date[1] - '0');
    const char sex = archives::trim(in.sex)[0];
    if (sex == 'F' || sex == 'f') day += 40;

    std::string code = name_letters(name.surname, false) + name_letters(name.first_name, true);
    code += date.substr(4, 2);
    code += month_letters[static_cast<size_t>(month - 1)];
    code += framework::DUECIF(static_cast<std::uint8_t>(day));
    code += *town;
    const std::optional<char> check = tax_code_check_letter(code, tables);
    if (!check) return false;  // a cadastral code with other than capitals and digits
    screen.console.beep();
    tax_code = code + *check;
    return true;
}

}  // namespace qira::partydesk
