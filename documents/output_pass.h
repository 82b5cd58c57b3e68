// One output pass of a stored document: what the print dialog hands to a
// page layout and to the e-invoice writer for one answer, and the names of
// the pass's work files. The work files carry the terminal's suffix, so
// that terminals sharing a working folder never print, mail or attach one
// another's pages.
#pragma once

#include <string>
#include <string_view>

#include "archives/layouts.h"

namespace qira::documents {

// The sender and addressee texts printed on the pages and in the mail.
// For an invoice received ("FR") the party is the sender and the company
// the addressee.
struct PartyBlocks {
    std::string sender_name, sender_name2, sender_address, sender_postal_line, sender_vat_number, sender_phone,
        sender_fiscal_code;
    std::string addressee_name, addressee_line2, addressee_address, addressee_postal_line,
        addressee_postal_line_whole_town, addressee_vat_number, addressee_fiscal_code;
};

PartyBlocks party_blocks(std::string_view doc_type, const archives::Dikta& company, const archives::Party& party);

// The work files of a pass in the working folder, by the terminal's suffix
// (empty on a folder with one terminal).
struct PassFiles {
    std::string suffix;
    std::string print_file() const { return "LASER" + suffix; }
    std::string laser_pdf() const { return "LASER" + suffix + ".PDF"; }
    // The pages of the print answer repeated for the number of copies.
    std::string copies_pdf() const { return "COPIE" + suffix + ".PDF"; }
    // The last e-invoice written, the one F9 of the dialog shows.
    std::string last_einvoice() const { return "ULTIMO" + suffix + ".XML"; }
};

// The PDF copy of a document: the party's alternative code, "_", the
// printed number's value and ".PDF". A character other than a letter, a
// digit, "_" or "-" becomes "_", so that no party's code can lead outside
// the working folder.
std::string pdf_copy_name(std::string_view alternative_code, std::string_view printed_number);

// What the transport questions before the print answered (packages,
// pallets, and for a delivery note whether prices are printed).
struct TransportAnswers {
    std::string packages;  // up to 6 digits
    std::string pallets;   // up to 4 digits
    bool prices = false;
    bool carrier_lines = true;  // false: carrier 0, no carrier lines on this print
};

// The answer letters of the dialog that make the layout's pages:
//   S the pages shown, P the PDF copy made and shown, E and M the copy
//   mailed (A after a preview), X, V and F the pages made and not shown.
struct OutputPass {
    char answer = 'S';
    std::string doc_type;
    std::string title;
    PartyBlocks blocks;
    int layout_model = 1;         // 1 the full layout, 2 and 3 the accompanying form
    std::string document_model;   // the settings' model, "1" for a credit note above 2
    std::string background;       // background PDF of the pages
    std::string receipt_kind;     // RI: "1" fiscal receipt, "2" invoice and receipt
    bool sender_heading = true;   // PX: the sender heading printed
    bool voucher_copy = false;    // the delivery voucher's copy
    int copies = 1;
    TransportAnswers transport;
    archives::Parfatac transport_data;  // the transport texts of this print
    PassFiles files;
};

}  // namespace qira::documents
