// The sender and addressee texts of an output pass, which the layouts print
// and the mail signs with.
#include "archives/record.h"
#include "programs/docdesk/print_dialog.h"

namespace qira::documents {

namespace {

using archives::fit;
using archives::trim;

// The town goes in exactly as passed, so the caller decides on trimming and length; "20100",
// "Milano" and "MI" give "20100 Milano (MI)".
std::string postal_line(const std::string& cap, const std::string& town, const std::string& province) {
    return fit(cap, 5) + " " + town + " (" + fit(province, 2) + ")";
}

}  // namespace

// Fills both blocks from the company and party records, with the document type deciding which of
// the two is the sender.
void party_blocks(std::string_view doc_type, const archives::Dikta& c, const archives::Party& p,
                  output::SenderBlock& sender, output::AddresseeBlock& addressee) {
    // Both blocks are cleared first because the FR branch leaves name2, phone, line2 and the
    // addressee's tax_code unset, and a reused block would otherwise keep the previous document's
    // values.
    sender = {};
    addressee = {};
    // At most 27 characters of the town reach the postal lines built from this; a town of 30 loses
    // its last three there, while postal_whole_town keeps them.
    const std::string party_town_27 = fit(p.party_town, 40).substr(0, 27);
    sender.tax_code = fit(c.company_fiscal_code, 16);
    addressee.postal_whole_town = postal_line(p.party_cap, trim(p.party_town), p.party_province);
    if (doc_type == "FR") {  // an invoice received: the party sent it to us
        sender.name = fit(p.party_name, 40);
        sender.address = fit(p.party_address, 40);
        sender.postal = fit(p.party_cap, 5) + " " + party_town_27;
        sender.vat_number = fit(p.party_tax_code, 16);
        addressee.name = fit(c.company_name, 40);
        addressee.address = fit(c.company_address, 30);
        addressee.postal = fit(c.company_city, 30);
        addressee.vat_number = fit(c.company_vat_number, 11);
        return;
    }
    sender.name = fit(c.company_name, 40);
    sender.name2 = fit(c.company_name2, 40);
    sender.address = fit(c.company_address, 30);
    sender.postal = postal_line(c.company_post_code, trim(c.company_city), c.company_province);
    sender.vat_number = fit(c.company_vat_number, 11);
    sender.phone = fit(c.company_phone, 30);
    addressee.name = fit(p.party_name, 40);
    addressee.line2 = fit(p.party_name2, 40);
    addressee.address = fit(p.party_address, 40);
    addressee.postal = postal_line(p.party_cap, party_town_27, p.party_province);
    // The second part is appended after the 11-character field, and adds nothing when it trims to
    // empty.
    addressee.vat_number = fit(p.party_vat_no, 11) + trim(p.party_vat_second);
    addressee.tax_code = fit(p.party_tax_code, 16);
}

}  // namespace qira::documents
