/*
 * Turns the text of the subject file into a list of subjects and checks the codes and file
 * extensions that go with it. read_subjects cuts the text into lines and the lines into fields,
 * then has stored_code judge the first field. A line with a refused code stays in the list with an
 * empty code and is merely not counted as usable.
 */
#include "programs/partydesk/subject_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "archives/record.h"
#include "tools/csv_list.h"

namespace qira::partydesk {

// Label k belongs to fields[k], so the order here must follow the file's columns.
const std::array<std::string_view, kSubjectFields> kSubjectLabels = {
    " 1 Codice Soggetto       : ", " 2 Identificativo Fiscale: ", " 3 Stato validazione     : ",
    " 4 Denominazione         : ", " 5 Indirizzo             : ", " 6 Tipo Ditta            : ",
    " 7 Codice comune         : ", " 8 Descrizione comune    : ", " 9 Codice provincia      : ",
    "10 Provincia             : ", "11 Nazione               : "};

std::string stored_code(std::string_view field) {
    std::string_view code = archives::trim_view(field);
    // "IT0012" becomes "0012", its leading zeros kept, while "IT" alone leaves nothing. The length
    // and digit checks below see only what remains.
    if (!code.empty() && !std::isdigit(static_cast<unsigned char>(code.front())))
        code = code.size() > 2 ? code.substr(2) : std::string_view{};
    if (code.empty() || code.size() > 10) return {};
    bool above_zero = false;
    for (const char c : code) {
        if (c < '0' || c > '9') return {};
        above_zero = above_zero || c != '0';
    }
    return above_zero ? std::string(code) : std::string();
}

SubjectFile read_subjects(std::string_view text) {
    SubjectFile file;
    // At most one subject a line: room for them all at once.
    size_t lines = 1;
    for (const char* p = text.data(); (p = static_cast<const char*>(
                                           std::memchr(p, '\n', text.size() - static_cast<size_t>(p - text.data()))));
         ++p)
        ++lines;
    file.subjects.reserve(lines);
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (start < text.size()) {
        // One subject a line (CR LF, LF or CR): a short or blank line shifts
        // no later subject.
        const char* from = text.data() + start;
        const void* lf = std::memchr(from, '\n', text.size() - start);
        size_t end = lf ? static_cast<size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
        // The CR is sought only before the LF, so one from a later line cannot end this line.
        if (const void* cr = std::memchr(from, '\r', end - start))
            end = static_cast<size_t>(static_cast<const char*>(cr) - text.data());
        const std::string_view line = text.substr(start, end - start);
        // For "ab\r\n" `end` is 2 and the next line starts at 4; a lone CR or LF moves on by 1.
        // The bounds test comes first because `end` may be the last position or past it.
        start = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
        tools::split_fields(line, fields);
        Subject& s = file.subjects.emplace_back();  // filled in place
        bool empty = true;
        // Missing fields stay empty views, and fields beyond the eleventh are ignored.
        for (size_t k = 0; k < kSubjectFields && k < fields.size(); ++k) {
            s.fields[k] = archives::trim_view(fields[k]);
            empty = empty && s.fields[k].empty();
        }
        if (empty) {
            file.subjects.pop_back();
            continue;
        }
        s.code = stored_code(s.fields[0]);
        if (usable(s)) ++file.usable;
    }
    return file;
}

bool valid_extension(std::string_view extension) {
    if (extension.empty() || extension.size() > 3) return false;
    // The cast matters: isalnum is undefined for a negative char other than EOF.
    for (char c : extension)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace qira::partydesk
