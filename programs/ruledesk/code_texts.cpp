/*
 * Turns a code record into two texts: a row for choosing it from a list, and a longer explanation
 * for the text editor. Both walk the record's two entry lists; the row cuts entries to fixed
 * columns, while the explanation looks up a line for each entry number. No state is kept and
 * nothing is written to disk here. The row and title contain a code page 437 byte, so they are not
 * UTF-8.
 */
#include "programs/ruledesk/code_texts.h"

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "oilregister/operation_codes.h"
#include "oilregister/upload_fields.h"

namespace qira::ruledesk {

namespace {

constexpr char kBar = static_cast<char>(179);

template <size_t N>
std::string first_entries(const std::array<archives::Num, N>& entries, size_t count) {
    // Each entry takes three columns, so 15 entries fill the 45 that code_list_title reserves for
    // OBBLIGATORI; the two must change together.
    std::string out;
    for (size_t i = 0; i < count; ++i) out += archives::fit(entries[i].text, 2) + " ";
    return out;
}

template <size_t N>
void entry_lines(std::string& out, const std::array<archives::Num, N>& entries) {
    for (const archives::Num& e : entries) {
        const long n = oilregister::field_entry_number(e.text);
        if (n > 0) out += oilregister::field_explanation_line(n) + "\r\n";
    }
}

}  // namespace

std::string code_list_row(const archives::Codope& code, long k) {
    return archives::fit(code.operation_code, 5) + kBar + first_entries(code.mandatory_fields, 15) + kBar +
           first_entries(code.optional_fields, 19) + kBar + framework::format_mask("####", static_cast<int>(k)) +
           "  ";
}

std::string code_list_title() {
    return std::string("CODOP") + kBar + archives::fit(" OBBLIGATORI", 45) + kBar + "FACOLTATIVI";
}

std::string explanation_text(const archives::Codope& code) {
    const std::string dashes(100, '-');
    std::string out = "Codice Operazione: " + code.operation_code + "\r\n";
    out += dashes + "OBBLIGATORI\r\n";
    entry_lines(out, code.mandatory_fields);
    out += "\r\n";
    out += dashes + "FACOLTATIVI\r\n";
    entry_lines(out, code.optional_fields);
    return out;
}

}  // namespace qira::ruledesk
