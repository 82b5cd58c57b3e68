// A stored document read into the Source the e-invoice is written from.
#include "archives/document_lines.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_headers.h"
#include "documents/document_types.h"
#include "documents/einvoice/einvoice.h"
#include "documents/picklists.h"

namespace qira::documents::einvoice {

// Gathers one stored document into the Source: headers, lines, totals, party, delivery place and
// payment term, beside the company, codes, bank and work date passed in. The record number is
// checked first, since the headers read next give the inputs of the totals and the numbers of the
// party, destination and term. A party, destination or term number below 1 leaves its part of the
// Source as it started, while a document record outside 1 to the archive's count throws.
Source read_source(archives::Archive& archive, long n, const archives::Dikta& company, const DialogCodes& codes,
                   const BankBlock& bank, std::string_view work_date) {
    using namespace archives;
    Source s;
    s.record = n;
    s.company = company;
    s.codes = codes;
    s.bank = bank;
    s.work_date = std::string(work_date);
    for (int slot : {Intfat_slot, Tipfat_slot, Datfat_slot, Fattur_slot, Fatdor_slot})
        if (!archive.is_open(slot)) archive.O(slot);
    if (n < 1 || n > archive.file(Intfat_slot).count())
        throw std::runtime_error("Documento " + std::to_string(n) + " inesistente");
    read_headers(archive, n, s.intfat, s.tipfat, s.datfat);
    // Lines count from 1 and the table from 0. One record number serves both line archives, so the
    // two halves of a slot belong to the same line.
    for (int k = 1; k <= lines_per_document; ++k) {
        LineSlot& slot = s.lines[static_cast<size_t>(k - 1)];
        const long record = document_line_record(n, k);
        archive.get(Fattur_slot, record);
        L_18(archive.buffer(Fattur_slot), slot.fattur);
        archive.get(Fatdor_slot, record);
        L_19(archive.buffer(Fatdor_slot), slot.fatdor);
    }
    const TotalsHeader header{s.tipfat.doc_type, s.intfat.doc_variant, s.intfat.withholding_rate.value,
                              s.intfat.withholding_base.value, s.datfat.doc_rounding.value};
    // The totals are computed on a copy, so that s.lines keeps the lines as read whatever is
    // written into the table passed.
    LineTable computed = s.lines;
    s.totals = compute_totals(header, computed, lines_per_document);

    const long party = whole(s.intfat.doc_party);
    archive.set_party_type(static_cast<int>(party_archive_of(s.tipfat.doc_type)));
    archive.O(Party_slot);
    archive.O(PartyAdditional_slot);
    if (party >= 1) {
        archive.get(Party_slot, party);
        L_2(archive.buffer(Party_slot), s.party);
        archive.get(PartyAdditional_slot, party);
        L_22(archive.buffer(PartyAdditional_slot), s.party_additional);
    }
    const long destination = archives::whole(s.tipfat.doc_destination.value);
    if (destination >= 1) {
        const long consignee = archives::whole(s.datfat.doc_consignee.value);
        archive.O(Kidest_slot);
        archive.O(Destin_slot);
        bool found = false;
        // A consignee above 0 owns the destination, otherwise the document's party does. When none
        // is found, s.destination stays unset.
        const Destin place = read_destination(archive, consignee > 0 ? consignee : party, destination, &found);
        if (found) s.destination = place;
    }
    const long term = whole(s.tipfat.doc_payment_code);
    if (term >= 1) {
        archive.O(Pagame_slot);
        // A term number past the archive's end is no error: the payment term just stays unset.
        if (term <= archive.file(Pagame_slot).count()) {
            archive.get(Pagame_slot, term);
            Pagame record;
            L_13(archive.buffer(Pagame_slot), record);
            s.payment_term = LESCA(record);
        }
    }
    return s;
}

}  // namespace qira::documents::einvoice
