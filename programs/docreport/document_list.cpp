/*
 * Builds the comma-separated list by walking the document numbers in order and turning each one
 * that qualifies into one line. build_document_list filters on type and date before it calls
 * r37000, then hands the same DocumentRead to document_list_line, which takes the lines, totals
 * and party from it. That object is reused from one document to the next, so a line must be built
 * before the next read.
 */
#include "programs/docreport/document_list.h"

#include <cstdio>

#include "archives/record.h"
#include "documents/searches.h"
#include "framework/numbers.h"

namespace qira::docreport {

using archives::trim;

// These 23 names stand in the order in which document_list_line appends its values; a column added
// or moved here must change there too.
const char* const kDocumentListHeader =
    "Tipo Documento,Numero Doc,Data Doc,Codice Cliente,Ragione Sociale,Indirizzo,Cap,Comune,Partita IVA,"
    "Codice Fiscale,Esente,Cod Ese,Imponibile 4%,IVA 4%,Imponibile 10%,IVA 10%,Imponibile 22%,IVA 22%,"
    "Pagamento,Data Pag,Totale Doc,Imponibile altre aliquote,IVA altre aliquote";

namespace {

std::string text(std::string_view field) { return documents::list_text(field, true); }

// Two decimals, as many integer digits as the amount has.
std::string amount(double value) {
    char out[64];
    std::snprintf(out, sizeof out, "%.2f", value);
    // A credit note turns an amount of 0 into minus zero, which printf writes as "-0.00"; the sign
    // is dropped here.
    return std::string(out) == "-0.00" ? "0.00" : out;
}

// The exemption code of the lines: the last line at rate 0 with a code.
std::string exemption_code(const DocumentRead& doc) {
    std::string code;
    for (int k = 0; k < doc.lines.last; ++k) {
        const std::string vat = trim(doc.lines.slots[static_cast<size_t>(k)].fattur.line_vat_code);
        // A later match replaces an earlier one, and a blank code is not taken for rate 0.
        if (!vat.empty() && num(vat) == 0) code = vat;
    }
    return code;
}

}  // namespace

std::string document_list_line(const DocumentRead& doc) {
    // Applied through `money` to each amount: a taxable of 100 on a credit note comes out as
    // "-100.00".
    const double sign = doc.type() == "NC" ? -1 : 1;
    const auto& p = *doc.party;
    const auto& t = doc.totals;
    const auto money = [&](double v) { return amount(sign * v); };
    const documents::VatBucket r4 = class_of(t, 4), r10 = class_of(t, 10), r22 = class_of(t, 22);
    // Takes the rates without columns of their own, for example 21.
    const documents::VatBucket others = other_rates(t, {4, 10, 22});
    std::string line = text(doc.tipfat.doc_type) + "," + text(doc.number_text) + "," + text(doc.intfat.doc_date) + "," +
                       framework::format_mask("####", static_cast<int>(doc.party_code)) + ",";
    line += text(p.party_name) + "," + text(p.party_address) + "," + text(p.party_cap) + "," + text(p.party_town) +
            "," + text(p.party_vat_no) + "," + text(p.party_tax_code) + ",";
    line += money(exempt_total(t)) + "," + text(exemption_code(doc)) + ",";
    line += money(r4.taxable) + "," + money(r4.vat) + "," + money(r10.taxable) + "," + money(r10.vat) + "," +
            money(r22.taxable) + "," + money(r22.vat) + ",";
    line += text(doc.tipfat.paid_status) + "," + text(doc.intfat.paid_note) + "," + money(document_total(t)) + ",";
    line += money(others.taxable) + "," + money(others.vat);
    return line;
}

DocumentList build_document_list(archives::Archive& archive, PartyFiles& parties, long count, const DateRange& range) {
    DocumentList list;
    DocumentRead doc;
    for (long n = 1; n <= count; ++n) {
        if (!r36000(archive, parties, n, doc)) continue;
        const std::string type = trim(doc.type());
        if (type != "FT" && type != "CA" && type != "NC" && type != "FD" && type != "AU") continue;
        if (!range.holds(doc.date_number)) continue;
        r37000(archive, doc);
        // The header goes in with the first document that qualifies, which keeps the text empty
        // when there is none.
        if (list.documents == 0) list.text += std::string(kDocumentListHeader) + "\r\n";
        list.text += document_list_line(doc) + "\r\n";
        ++list.documents;
    }
    return list;
}

}  // namespace qira::docreport
