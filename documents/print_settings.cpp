/*
 * Interprets the stored print settings and checks typed bank data. The readers trim a field and
 * fall back to a default when its content is not an accepted one, so they also work on a record
 * that normalise has not been through. The IBAN check works on the string that BankBlock joins
 * from its fields.
 */
#include "documents/print_settings.h"

#include <cctype>

#include "archives/record.h"

namespace qira::documents {

namespace {

// Exactly one character is required, so "12" is refused even though it occurs in the allowed text.
bool one_of(const std::string& field, std::string_view allowed) {
    return field.size() == 1 && allowed.find(field[0]) != std::string_view::npos;
}

// An accepted value keeps its surrounding blanks, which is why the readers below trim again.
void default_to_1(std::string& field, std::string_view allowed) {
    if (!one_of(archives::trim(field), allowed)) field = "1";
}

}  // namespace

std::string BankBlock::iban() const {
    // Only the outer blanks go; one left between two parts stays and makes iban_acceptable fail.
    return archives::trim(country + check + cin + abi + cab + account);
}

void normalise(archives::Parfat& settings) {
    default_to_1(settings.bank_choice, "12");
    default_to_1(settings.print_ddt_model, "123");
    default_to_1(settings.print_other_model, "123");
}

BankBlock chosen_bank(const archives::Parfat& s) {
    if (archives::trim(s.bank_choice) == "2")
        return {s.bank2_name, s.bank2_account, s.bank2_abi, s.bank2_cab, s.bank2_cin, s.bank2_country, s.bank2_check};
    return {s.bank1_name, s.bank1_account, s.bank1_abi, s.bank1_cab, s.bank1_cin, s.bank1_country, s.bank1_check};
}

std::string background_pdf(const archives::Parfat& settings, std::string_view company_background) {
    if (archives::trim(settings.print_paper) == "P") return archives::trim(company_background) + ".PDF";
    return "FATTURA.PDF";
}

int layout_model(const archives::Parfat& settings, std::string_view doc_type) {
    const std::string model = archives::trim(doc_type == "DD" ? settings.print_ddt_model : settings.print_other_model);
    return one_of(model, "123") ? model[0] - '0' : 1;
}

int copies(const archives::Parfat& settings) {
    const std::string n = archives::trim(settings.print_copies);
    // Only a single digit from 1 to 9 counts: blank, "0" and "12" all give 1.
    return n.size() == 1 && n[0] >= '1' && n[0] <= '9' ? n[0] - '0' : 1;
}

bool bank_code(std::string_view typed, std::size_t width, std::string& code) {
    const std::string digits = archives::trim(typed);
    if (digits.empty()) {
        code.clear();
        return true;
    }
    if (digits.size() > width) return false;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    // With width 5, "1234" becomes "01234". On a false return, code keeps its earlier value.
    code = std::string(width - digits.size(), '0') + digits;
    return true;
}

bool iban_acceptable(const BankBlock& bank) {
    const std::string iban = bank.iban();
    if (iban.empty()) return true;
    if (iban.size() < 5 || iban.size() > 34) return false;
    // The check runs over the text with its first four characters moved to the end.
    const std::string moved = iban.substr(4) + iban.substr(0, 4);
    int remainder = 0;
    for (char c : moved) {
        const unsigned char u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
        if (std::isdigit(u)) {
            remainder = (remainder * 10 + (u - '0')) % 97;
        } else if (u >= 'A' && u <= 'Z') {
            // A letter stands for two digits, A = 10 to Z = 35, hence the factor 100: remainder 5
            // followed by B gives 511 % 97 = 26. Reducing at each step keeps the number small.
            remainder = (remainder * 100 + (u - 'A' + 10)) % 97;
        } else {
            return false;  // a blank or a sign inside the IBAN
        }
    }
    return remainder == 1;
}

}  // namespace qira::documents
