/*
 * Builds the text of one PCL page from a delivery and the records around it. receipt_page first
 * has the amounts worked out by the valuation, then appends the set-up, the company, the supplier,
 * the receipt's data, the product line and the totals to one string. Each text is placed by
 * absolute row and column, but the font is printer state that stays in force until the next
 * change, so the order of the appends matters. The code-to-word functions return an empty text for
 * an unknown code, which leaves its place on the form blank.
 */
#include "programs/citrustools/receipt.h"

#include <initializer_list>

#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/print_text.h"
#include "citrus/valuation.h"

namespace qira::citrustools {

namespace {

constexpr char ESC = 27;

// Puts an ESC in front of each code, so {"E", "&l0E"} becomes two separate commands.
std::string escapes(std::initializer_list<const char*> codes) {
    std::string out;
    for (const char* code : codes) out += std::string(1, ESC) + code;
    return out;
}

// The product's code and the start of its description fill the 32 columns
// in front of "Kg": a code wider than its three places pushes the text
// right, and the text gives way.
constexpr size_t product_columns = 32;

}  // namespace

// The words are padded to twelve characters, the length of DESTINATARIO. The whole code must
// match, so a small letter or a trailing blank gives the empty text.
std::string transport_text(std::string_view code) {
    if (code == "P") return "MITTENTE    ";
    if (code == "C") return "DESTINATARIO";
    if (code == "T") return "VETTORE     ";
    return {};
}

std::string delivery_type_text(long type) {
    switch (type) {
        case 1: return "INDUSTRIA";
        case 2: return "COMMERCIO";
        case 3: return "ALTRO";
        default: return {};
    }
}

std::string receipt_page(const ReceiptSources& s) {
    using archives::trim;
    using framework::print_text;
    const archives::Movagr& d = s.delivery;
    const archives::Dikta& c = s.company;
    const citrus::DeliveryInputs in = citrus::delivery_inputs(d, s.crate_unit_kg);
    // The valuation runs before anything is appended, so when it throws no part of a page is
    // returned.
    const citrus::Valuation v = citrus::CALCOLO(in);
    // Type 0 marks a cancelled delivery: the supplier's first name line and the product
    // description are blanked, while the other data and the amounts are still printed.
    const bool cancelled = in.type == 0;
    const auto kg = [](float value) { return framework::whole_mask("########", value); };
    const auto euro = [](float value) { return framework::whole_mask("##,###.##", value); };

    // The reset "E" has to come before the page size, margins and spacing, since it returns those
    // to their defaults.
    std::string page = std::string(1, ESC) + "(612  X" +
                       escapes({"E", "&l26A", "&a0P", "&l0E", "&a0L", "&k12H", "&l8C", "*t300R", "&l0L"}) + "\r\n";
    page += escapes({"(s3T", "(s0S", "(s0P", "(s10H"}) + "\r\n";
    // Writes the font, the row, the column and then the text; only the text passes through
    // print_text. The font is not undone afterwards: the "(s4B" given with the grower's number
    // lasts until the "(s-7B" given with the name below it.
    const auto item = [&](int row, int column, std::string_view text, std::string_view font = {}) {
        page += std::string(font) + ESC + "&a " + std::to_string(row) + "R" + ESC + "&a" + std::to_string(column) +
                "C" + print_text(text) + "\r\n";
    };
    const auto font_line = [&](std::initializer_list<const char*> codes) { page += escapes(codes) + "\r\n"; };

    item(1, 1, c.company_name);
    item(2, 1, c.company_name2);
    item(3, 1, c.company_address);
    item(4, 1, c.company_post_code + " " + c.company_city + " (" + c.company_province + ")");
    item(5, 1, "Partita IVA: " + c.company_vat_number);
    item(6, 1, "Tel  : " + c.company_phone);
    item(7, 1, "Email: " + c.company_email);

    const archives::Party& p = s.supplier;
    item(1, 71, "(" + framework::whole_mask("####", d.grower.value) + ")", escapes({"(s4B"}));
    // A cancelled delivery still sends this item, with blanks as long as the name, because it also
    // carries the code that ends the heavy weight.
    item(2, 42, cancelled ? std::string(p.party_name.size(), ' ') : p.party_name, escapes({"(s-7B"}));
    item(3, 42, p.party_name2);
    item(4, 42, p.party_address);
    item(5, 42, p.party_cap + " " + p.party_town);
    item(9, 42, p.party_tax_code + "   -   " + p.party_vat_no);

    font_line({"(s4B", "(s3T", "(s0S", "(s0P", "(s8H"});
    item(12, 39, d.receipt_number);
    item(12, 44, framework::DATBAR(d.receipt_date));
    font_line({"(s-7B", "(s3T", "(s0S", "(s0P", "(s10H"});
    item(15, 49, d.ddt_number);
    item(15, 56, framework::DATBAR(d.ddt_date));
    item(15, 67, delivery_type_text(in.type), escapes({"(s4B"}));
    item(17, 42, transport_text(d.transport), escapes({"(s-7B"}));
    if (d.carrier.value > 0 && !trim(print_text(s.carrier_name)).empty()) item(18, 42, s.carrier_name);

    font_line({"(s3T", "(s0S", "(s0P", "(s15H"});
    const std::string description =
        cancelled ? std::string() : archives::fit(s.product_description, 55);
    // Three places, a blank and 28 characters make exactly 32; the cut below acts only when the
    // code is wider.
    std::string product = framework::whole_mask("###", d.product.value) + " " + description.substr(0, 28);
    if (product.size() > product_columns) product.resize(product_columns);
    item(24, 0, product);
    // The size test is needed for a cancelled delivery: substr(28) on its empty description would
    // throw.
    item(25, 0, "    " + (description.size() > 28 ? description.substr(28) : std::string()));
    item(24, 34, "Kg");
    item(24, 38, framework::whole_mask("####", in.crates));
    item(24, 43, kg(v.gross));
    // Vehicle tare and crates are printed as one figure. With 1000 gross and 80 here, the next
    // column shows 920; 46 of waste and allowance leave 874 net, and at 0.35 that is 305.90
    // taxable.
    item(24, 52, kg(v.tare + static_cast<float>(v.crate_kg)));
    item(24, 62, kg(v.gross - v.tare - static_cast<float>(v.crate_kg)));
    item(24, 71, kg(static_cast<float>(v.waste_kg + v.allowance_kg)));
    item(24, 81, kg(v.net));
    item(24, 91, framework::whole_mask("#.######", in.price));
    item(24, 101, euro(v.taxable));
    item(24, 112, archives::fit(d.vat_rate.text, 3));

    font_line({"(s3T", "(s0S", "(s0P", "(s8H"});
    item(49, 52, euro(v.taxable));
    item(51, 52, euro(v.vat));
    // Taxable plus VAT, such as 305.90 + 12.24 = 318.14, in the heavy weight that the line after
    // it ends.
    item(54, 52, euro(v.total), escapes({"(s4B"}));
    page += escapes({"(s-7B", "(s3T", "(s0S", "(s0P", "(s10H"}) + "\r\n";
    page += '\f';
    return page;
}

}  // namespace qira::citrustools
