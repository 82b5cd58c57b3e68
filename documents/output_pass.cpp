/*
 * Turns the company and party records into the sender and addressee texts of a document, and
 * builds the file name of its PDF copy. The document type decides which record fills which side,
 * and the texts are cut to the widths the pages expect.
 */
#include "documents/output_pass.h"

#include "archives/numtext.h"
#include "archives/record.h"

namespace qira::documents {

namespace {

using archives::fit;
using archives::trim;

// For example "70100", "BARI" and "BA" give "70100 BARI (BA)". The town goes in as passed, so the
// caller decides whether it is trimmed or keeps its padding.
std::string postal_line(const std::string& cap, const std::string& town, const std::string& province) {
    return fit(cap, 5) + " " + town + " (" + fit(province, 2) + ")";
}

// Plain ASCII ranges do not depend on the locale, and each byte of an accented UTF-8 letter falls
// outside them.
bool file_name_character(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
}

}  // namespace

PartyBlocks party_blocks(std::string_view doc_type, const archives::Dikta& c, const archives::Party& p) {
    PartyBlocks b;
    // The padding is kept, so in the addressee's postal line the province bracket follows 5 + 1 +
    // 27 + 1 = 34 characters whatever the town's length.
    const std::string party_town_27 = fit(p.party_town, 40).substr(0, 27);
    const std::string party_whole_town = postal_line(p.party_cap, trim(p.party_town), p.party_province);
    b.sender_fiscal_code = fit(c.company_fiscal_code, 16);
    b.addressee_postal_line_whole_town = party_whole_town;
    if (doc_type == "FR") {  // an invoice received: the party sent it to us
        b.sender_name = fit(p.party_name, 40);
        b.sender_address = fit(p.party_address, 40);
        b.sender_postal_line = fit(p.party_cap, 5) + " " + party_town_27;
        b.sender_vat_number = fit(p.party_tax_code, 16);
        b.addressee_name = fit(c.company_name, 40);
        b.addressee_address = fit(c.company_address, 30);
        b.addressee_postal_line = fit(c.company_city, 30);
        b.addressee_vat_number = fit(c.company_vat_number, 11);
        // The second name lines, the sender's phone and the addressee's fiscal code stay empty for
        // this type.
        return b;
    }
    b.sender_name = fit(c.company_name, 40);
    b.sender_name2 = fit(c.company_name2, 40);
    b.sender_address = fit(c.company_address, 30);
    b.sender_postal_line = postal_line(c.company_post_code, trim(c.company_city), c.company_province);
    b.sender_vat_number = fit(c.company_vat_number, 11);
    b.sender_phone = fit(c.company_phone, 30);
    b.addressee_name = fit(p.party_name, 40);
    b.addressee_line2 = fit(p.party_name2, 40);
    b.addressee_address = fit(p.party_address, 40);
    b.addressee_postal_line = postal_line(p.party_cap, party_town_27, p.party_province);
    // The second part follows the 11 characters directly, without a separator.
    b.addressee_vat_number = fit(p.party_vat_no, 11) + trim(p.party_vat_second);
    b.addressee_fiscal_code = fit(p.party_tax_code, 16);
    return b;
}

std::string pdf_copy_name(std::string_view alternative_code, std::string_view printed_number) {
    std::string name;
    // Code "A/12" with number "45" gives "A_12_45.PDF"; an empty code still gives a usable name,
    // "_45.PDF".
    for (char c : trim(alternative_code)) name += file_name_character(c) ? c : '_';
    return name + "_" + std::to_string(archives::whole(printed_number)) + ".PDF";
}

}  // namespace qira::documents
