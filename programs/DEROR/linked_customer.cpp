/*
 * Finds the customer record that names the given supplier as its default supplier, then totals
 * what that customer was sold. LEGGICLI scans the customers and, once it has a match, runs
 * add_year for the previous and the current year on the same result. add_year filters the document
 * headers by party, type and date, then adds up the matching lines, with line_amount giving their
 * discounted price. The customer number must be set before add_year runs, as the headers are
 * compared with it.
 */
#include "programs/DEROR/linked_customer.h"

#include <filesystem>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "programs/DEROR/year_documents.h"
#include "stock/counters.h"

namespace qira::deror {

using namespace archives;

namespace {

constexpr long lines_per_document = 100;

// LEGGI and 37000 over one year's documents.
void add_year(const Codes& program, std::string_view year, const LinkedSearch& s, LinkedCustomer& out) {
    const auto opened =
        open_year_documents(program, year, {Indfat_slot, Tipfat_slot, Intfat_slot, Fattur_slot, Fatdor_slot});
    if (!opened) return;
    Archive& docs = *opened;
    const long count = year_document_count(docs);
    Tipfat type;
    Intfat header;
    Fattur line;
    Fatdor more;
    const FieldLayout& party_field = field_layout(Intfat_slot, "doc_party");
    for (long n = 1; n <= count; ++n) {
        docs.get(Intfat_slot, n);
        // Only the party is read out of every header; the linked customer's
        // are unpacked whole.
        if (stock::whole(nul_to_blank(docs.buffer(Intfat_slot).text(party_field.offset, party_field.width))) !=
            out.customer)
            continue;
        L_12(docs.buffer(Intfat_slot), header);
        docs.get(Tipfat_slot, n);
        L_9(docs.buffer(Tipfat_slot), type);
        const bool invoice = type.doc_type == "FT";
        const bool open_note = type.doc_type == "DD" && trim(type.invoiced_mark) != "X";
        if (!invoice && !open_note) continue;
        if (!s.season.contains(header.doc_date) || read_number(header.doc_date) <= 0) continue;
        float net = 0, vat = 0;
        // Lines sit in fixed blocks of 100 records per document: document 3 owns records 201 to
        // 300.
        for (long k = (n - 1) * lines_per_document + 1; k <= n * lines_per_document; ++k) {
            docs.get(Fattur_slot, k);
            L_18(docs.buffer(Fattur_slot), line);
            // Without the test on 0, an article left unset would match the lines whose article
            // reads as 0.
            if (s.spent_pomace_article <= 0 || stock::whole(line.line_article) != s.spent_pomace_article) continue;
            docs.get(Fatdor_slot, k);
            L_19(docs.buffer(Fatdor_slot), more);
            const float amount = line_amount(line, more);
            out.kilograms += line.line_qty.value;
            // The rate is split over two fields, whole part and hundredths: 5 and 50 make 5.5 per
            // cent.
            const float rate = static_cast<float>(read_number(line.line_vat_code)) + line.line_vat_decimals.value / 100.0f;
            net += amount;
            // VAT is rounded line by line, so the total can differ by cents from VAT taken on the
            // document's net sum.
            if (rate != 0) vat += framework::ROUND(rate * amount / 100.0f, 2);
        }
        out.amount += net + vat;
    }
}

}  // namespace

std::string previous_year_code(std::string_view year) {
    const long y = stock::whole(year);
    const long previous = y <= 0 ? 99 : y - 1;
    // Built digit by digit to keep the leading zero: "05" gives "04". The year must have no more
    // than two digits.
    return std::string(1, static_cast<char>('0' + previous / 10)) + static_cast<char>('0' + previous % 10);
}

float line_amount(const Fattur& line, const Fatdor& more) {
    float amount = framework::ROUND(line.line_price.value * line.line_qty.value, 2);
    // Discounts compound and are not summed: 100.00 less 10 and 5 per cent goes to 90.00 and then
    // 85.50, not 85.00. Zero or negative percentages are passed over.
    for (float percent : {line.line_discount1.value, line.line_discount2.value, more.line_discount3.value})
        if (percent > 0) amount = framework::ROUND(amount - amount * percent / 100.0f, 2);
    return amount;
}

LinkedCustomer LEGGICLI(const Codes& codes, const LinkedSearch& s) {
    LinkedCustomer out;
    out.current_year = codes.year;
    out.previous_year = previous_year_code(codes.year);
    Archive customers(codes);
    customers.set_party_type(1);
    // With no customers' file the result still carries both year codes, with customer and totals
    // at 0.
    if (!std::filesystem::exists(file_name(Party_slot, codes, party_stems(1).party))) return out;
    customers.O(Party_slot);
    const FieldLayout& linked_field = field_layout(Party_slot, "party_default_supplier");
    for (long k = 1; k <= s.customer_count; ++k) {
        customers.get(Party_slot, k);
        const std::string linked(customers.buffer(Party_slot).text(linked_field.offset, linked_field.width));
        // The first match ends the scan, so the lowest record number wins if several customers
        // name this supplier.
        if (stock::whole(nul_to_blank(linked)) == s.supplier) {
            out.customer = k;
            break;
        }
    }
    if (out.customer == 0) return out;
    add_year(codes, out.previous_year, s, out);
    add_year(codes, out.current_year, s, out);
    return out;
}

}  // namespace qira::deror
