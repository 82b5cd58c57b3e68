/*
 * Turns one production into records of five files, all placed by the record number reserved at the
 * start. The two line files give a document a run of 100 records, while the other three hold one
 * record each at that number. Filled lines are counted as they are written, and the count then
 * decides the causale, so the lines have to come before the DATFAT record.
 */
#include "programs/makedesk/production_document.h"

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_numbering.h"

namespace qira::makedesk {

using namespace archives;

namespace {

constexpr long kLinesPerDocument = 100;

// The record `k` of `slot` written from nothing but `fields`: every byte
// they do not cover is blank.
template <typename Fields, typename Writer>
void put_fresh(Archive& archive, int slot, long k, size_t length, const Fields& fields, Writer writer) {
    // The buffer is replaced, not just overlaid, because the writer may leave gaps between fields
    // where bytes of a previously read record would survive. The length has to be that of the
    // slot's record.
    archive.buffer(slot) = Record(std::string(length, ' '));
    writer(fields, archive.buffer(slot));
    archive.put(slot, k);
}

std::string plain(double value) { return number_text_double(value); }

std::string base_causale(const ProductionDocument& d) {
    // Trimming makes a causale of blanks count as empty, so it too falls back to "TL" or "L".
    const std::string c = trim(d.causale);
    if (!c.empty()) return c;
    return d.customer > 0 ? "TL" : "L";
}

}  // namespace

std::string document_causale(const ProductionDocument& document, int lines) {
    return lines == 1 ? "S7" : base_causale(document);
}

WrittenDocument WDOC(Archive& archive, const ProductionDocument& d) {
    // The files are opened before the numbers are reserved, so an exception while opening one uses
    // up no number.
    for (int slot : {Intfat_slot, Tipfat_slot, Datfat_slot, Fattur_slot, Fatdor_slot, Artico_slot, Indfat_slot})
        if (!archive.is_open(slot)) archive.O(slot);
    documents::NumberRequest request;
    request.new_document = true;
    const documents::NumberGrant grant = documents::reserve_numbers(archive, request);
    WrittenDocument written;
    written.record = grant.record;
    written.progressive = grant.linked;
    const long n = grant.record;

    // WD1: the 100 line records, every one written (what they held goes).
    for (long i = 1; i <= kLinesPerDocument; ++i) {
        Fattur line;
        Fatdor extra;
        // Only the first two records can have a line; for the other 98 the pointer is null and
        // default fields are written.
        const DocumentLine* l = i <= 2 ? &d.lines[static_cast<size_t>(i - 1)] : nullptr;
        if (l && l->article >= 1) {
            archive.get(Artico_slot, l->article);
            Artico a;
            L_6(archive.buffer(Artico_slot), a);
            line.line_qty.text = plain(l->quantity);
            line.line_article = std::to_string(l->article);
            line.line_description = a.art_description;
            line.line_unit = a.art_unit;
            extra.line_oil_kind = fit(a.art_register_code, 3);
            if (i == 2) extra.line_lot = d.lot;
            if (i == 1) extra.line_tank = d.tank;
            ++written.lines;
        }
        // Document 3 owns records 201 to 300: (3 - 1) * 100 + 1 up to (3 - 1) * 100 + 100.
        const long k = (n - 1) * kLinesPerDocument + i;
        put_fresh(archive, Fattur_slot, k, Fattur_length, line, W_18);
        put_fresh(archive, Fatdor_slot, k, Fatdor_length, extra, W_19);
    }

    Datfat data;
    data.doc_reason = fit(document_causale(d, written.lines), 8);
    // Keeps the causale that "S7" may hide in the field above: a one-line document with causale
    // "TL1" stores "S7" there and "TL1" here.
    data.doc_reason2 = base_causale(d);
    if (d.principal > 0) data.doc_principal.text = std::to_string(d.principal);
    data.doc_third_party = d.customer > 0 ? "X" : "";
    data.doc_spare_number.text = std::to_string(d.first_production);  // the first production of the document
    data.doc_vintage = d.vintage;
    const std::string c = trim(d.causale);
    data.doc_label_flag = c == "TL1" || c == "L1" ? "X" : "";  // packaging without labelling
    put_fresh(archive, Datfat_slot, n, Datfat_length, data, W_14);

    Intfat header;
    // No customer: no party (customer 1 would be booked a production it never asked for).
    header.doc_party = d.customer > 0 ? " " + std::to_string(d.customer) : "";
    header.doc_date = d.date;
    header.doc_linked_number.text = std::to_string(grant.linked);
    put_fresh(archive, Intfat_slot, n, Intfat_length, header, W_12);

    Tipfat type;
    type.doc_type = "PR";
    type.doc_payment_code = std::string(1, d.oil_kind);  // a PR document's oil-kind letter
    put_fresh(archive, Tipfat_slot, n, Tipfat_length, type, W_9);
    return written;
}

}  // namespace qira::makedesk
