// The print settings of document output (PARFAT record 1) as the print
// dialog, the page layouts and the e-invoice writer use them: the record put
// in order after reading, the bank printed on the documents, the background
// PDF, the layout model, and the rules the options walk checks its answers
// by (bank codes as zero-padded digits, the IBAN's check digits).
#pragma once

#include <string>
#include <string_view>

#include "archives/layouts.h"

namespace qira::documents {

// The bank printed on the documents: the seven fields of the chosen bank.
struct BankBlock {
    std::string name, account, abi, cab, cin, country, check;
    // The IBAN as the e-invoice writes it: country, check digits, CIN, ABI,
    // CAB and account number joined, then trimmed.
    std::string iban() const;
};

// The record as read, put in order: bank choice and both layout models of
// 0 or blank become "1".
void normalise(archives::Parfat& settings);

// Bank 1 for choice "1" (or anything but "2"), bank 2 for "2".
BankBlock chosen_bank(const archives::Parfat& settings);

// "<company background>.PDF" on personalised paper ("P"), else "FATTURA.PDF".
std::string background_pdf(const archives::Parfat& settings, std::string_view company_background);

// The layout model in use: the delivery-note model for "DD", the other
// model for every other type; 1 to 3, 1 when the field holds anything else.
int layout_model(const archives::Parfat& settings, std::string_view doc_type);

// The number of copies to print, at least 1.
int copies(const archives::Parfat& settings);

// An ABI or CAB as typed: blank stays blank, up to `width` digits are padded
// with leading zeros; false for anything else.
bool bank_code(std::string_view typed, std::size_t width, std::string& code);

// Whether the bank's IBAN is blank or passes the mod-97 check (ISO 13616).
bool iban_acceptable(const BankBlock& bank);

}  // namespace qira::documents
