/*
 * Makes one transport document (DDT) out of a customer's pallet lists. Collecting reads the lists
 * that fit the selection and merges their rows into document lines, and a refusal text tells why
 * the result cannot become a document. Writing repeats that check, marks the lists as delivered,
 * reserves the numbers and only then puts the document's records. The mark on each list's header
 * is the state shared with other terminals: it is set before anything is written and taken off
 * again if the writing fails.
 */
#include "programs/ZEZIRERA/delivery_note.h"

#include <algorithm>

#include "archives/counters.h"
#include "archives/document_lines.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_numbering.h"
#include "framework/dates.h"
#include "programs/ZEZIRERA/pallet_store.h"

namespace qira::zezirera {

using archives::trim;

namespace {

// One leading blank and three digits: 999 becomes " 999" and fits, 1000 would take five
// characters.
constexpr size_t kPackagesWidth = 4;

std::string list_names(const std::vector<long>& lists) {
    std::string text;
    for (long n : lists) text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
}

template <typename Fields>
void put_blanked(archives::Archive& archive, int slot, long k, size_t length, const Fields& fields,
                 void (*writer)(const Fields&, archives::Record&)) {
    // The buffer is filled with blanks to the record's full length first, so bytes the writer
    // leaves alone are stored as blanks, not as NULs or remains of an earlier record.
    archive.buffer(slot) = archives::Record(std::string(length, ' '));
    writer(fields, archive.buffer(slot));
    archive.put(slot, k);
}

// "X" marks a list as delivered, a blank frees it.
void set_mark(archives::Archive& archive, long n, std::string_view mark) {
    archives::change_field(archive, archives::Intdis_slot, n, "pallet_delivery_note_made",
                           [&](std::string_view) { return std::string(mark); });
}

// The lists are claimed one by one under their header's lock; a list
// another terminal delivered meanwhile gives the claims back.
void claim(archives::Archive& archive, const std::vector<long>& lists) {
    std::vector<long> claimed;
    for (long n : lists) {
        bool taken = false;
        archives::change_field(archive, archives::Intdis_slot, n, "pallet_delivery_note_made",
                               [&](std::string_view stored) {
                                   // The old mark is looked at in the same locked change that
                                   // writes the new one, so two terminals cannot both find a list
                                   // free. Writing X over an X changes nothing.
                                   taken = trim(archives::nul_to_blank(stored)) == "X";
                                   return std::string("X");
                               });
        if (taken) {
            // Only the lists in `claimed` are freed. The mark on list n belongs to the other
            // terminal and must stay.
            for (long c : claimed) set_mark(archive, c, " ");
            throw ListTaken("La distinta " + std::to_string(n) +
                            " e' stata consegnata da un altro terminale: DDT non generato");
        }
        claimed.push_back(n);
    }
}

std::string with_blank(float value) { return archives::number_text_blank(value); }

}  // namespace

// A consignee of 0 accepts any destination and an empty `chosen` accepts every list; customer and
// date must match in all cases. Dates are compared by their DATNUM values, not as text.
bool takes_part(long n, const archives::Intdis& header, const NoteSelection& selection) {
    if (trim(header.pallet_delivery_note_made) == "X") return false;
    if (archives::whole(trim(header.pallet_customer.text)) != selection.customer) return false;
    if (selection.consignee > 0 && archives::whole(trim(header.pallet_destination.text)) != selection.consignee)
        return false;
    if (framework::DATNUM(header.pallet_date) != framework::DATNUM(selection.date)) return false;
    return selection.chosen.empty() ||
           std::find(selection.chosen.begin(), selection.chosen.end(), n) != selection.chosen.end();
}

CollectedNote collect(archives::Archive& archive, long count, const NoteSelection& selection) {
    CollectedNote note;
    for (long n = 1; n <= count; ++n) {
        const PalletList list = read_list(archive, n);
        if (!takes_part(n, list.header, selection)) continue;
        // The list is noted before its rows are looked at, so one without a usable row is claimed
        // along with the others.
        note.lists.push_back(n);
        for (const archives::Distin& row : list.rows) {
            const long article = row_article(row);
            if (article <= 0) continue;
            const float price = row.row_price.value;
            const std::string lot = trim(row.row_lot), calibre = trim(row.row_calibre);
            // Rows merge only when article, price, lot and calibre all agree: 10 and 5 packages of
            // the same four make one line of 15, while another lot starts a line of its own. Lines
            // keep the order in which they were first met.
            auto same = [&](const NoteLine& l) {
                return l.article == article && l.price == price && l.lot == lot && l.calibre == calibre;
            };
            auto line = std::find_if(note.lines.begin(), note.lines.end(), same);
            if (line == note.lines.end()) {
                NoteLine fresh;
                fresh.article = article;
                fresh.price = price;
                fresh.lot = lot;
                fresh.calibre = calibre;
                note.lines.push_back(fresh);
                // push_back may move the vector's storage, so the iterator is taken afresh.
                line = note.lines.end() - 1;
            }
            line->packages += row.row_packages.value;
            line->net += row_net(row);
            // Lists are read in rising order, so looking at the last number is enough to avoid
            // naming a list twice.
            if (line->lists.empty() || line->lists.back() != n) line->lists.push_back(n);
        }
    }
    return note;
}

// An empty text means the note can be written; otherwise the first obstacle found is returned,
// with the lists to correct.
std::string refusal(const CollectedNote& note) {
    if (note.lines.empty()) return "Nessuna riga nelle distinte scelte: DDT non generato";
    if (note.lines.size() > static_cast<size_t>(archives::lines_per_document))
        return "Le distinte " + list_names(note.lists) + " danno " + std::to_string(note.lines.size()) +
               " righe: un DDT ne contiene al massimo " + std::to_string(archives::lines_per_document);
    for (const NoteLine& line : note.lines) {
        if (line.net <= 0)
            return "Peso netto " + archives::number_text(line.net) + " dell'articolo " + std::to_string(line.article) +
                   " (distinte " + list_names(line.lists) + "): correggere le distinte";
        if (with_blank(line.packages).size() > kPackagesWidth)
            return "Colli " + archives::number_text(line.packages) + " dell'articolo " + std::to_string(line.article) +
                   " (distinte " + list_names(line.lists) + "): il DDT ne porta al massimo 999 per riga";
    }
    return {};
}

WrittenNote write_note(archives::Archive& archive, const CollectedNote& note, const NoteSelection& selection,
                       const std::string& work_date, const NoteTransport& transport) {
    // Checked before the claim, so a refused note leaves no list marked.
    if (const std::string why = refusal(note); !why.empty()) throw std::invalid_argument(why);
    // The claim stays outside the try: it frees its own marks when it fails, and the catch below
    // would also wipe the mark of the terminal that took the list.
    claim(archive, note.lists);

    WrittenNote written;
    archives::Indfat counters;
    try {
        archive.get(archives::Indfat_slot, 1);
        archives::L_11(archive.buffer(archives::Indfat_slot), counters);
        documents::NumberRequest request;
        request.new_document = true;
        // One past the stored count and, below, one past the last DDT number are only proposals.
        // The record and number used are those of the grant.
        request.record = archives::whole(trim(counters.doc_count)) + 1;
        request.series = documents::NumberSeries::ddt;
        request.number = request.proposed = archives::whole(trim(counters.last_ddt_no)) + 1;
        const documents::NumberGrant grant = documents::reserve_numbers(archive, request);
        written.record = grant.record;
        written.number = grant.number;
        // Read again after the reservation, so the suffix stored with the document comes from the
        // counters as they then stand.
        archive.get(archives::Indfat_slot, 1);
        archives::L_11(archive.buffer(archives::Indfat_slot), counters);

        const long d = written.record;
        // Every line the document can hold is written, not just those in use: with 3 lines the
        // records from the fourth on are put blank, so nothing stored there before can show up in
        // this document.
        for (int k = 1; k <= archives::lines_per_document; ++k) {
            const long r = archives::document_line_record(d, k);
            archives::Fattur fattur;
            archives::Fatdor fatdor;
            if (k <= static_cast<int>(note.lines.size())) {
                const NoteLine& line = note.lines[static_cast<size_t>(k - 1)];
                archive.get(archives::Artico_slot, line.article);
                archives::Artico article;
                archives::L_6(archive.buffer(archives::Artico_slot), article);
                // Number fields carry both the text to be stored and its value.
                fattur.line_qty = {with_blank(line.net), line.net};
                fattur.line_article = with_blank(static_cast<float>(line.article));
                fattur.line_description = archives::nul_to_blank(article.art_description);
                fattur.line_price = {with_blank(line.price), line.price};
                fattur.line_unit = archives::nul_to_blank(article.art_unit);
                fattur.line_vat_code = trim(archives::nul_to_blank(article.art_vat_rate.text));
                fattur.line_vat_decimals = article.art_vat_decimals;
                fatdor.line_lot = line.lot;
                fatdor.line_packages = with_blank(line.packages);
            }
            put_blanked(archive, archives::Fattur_slot, r, archives::Fattur_length, fattur, archives::W_18);
            put_blanked(archive, archives::Fatdor_slot, r, archives::Fatdor_length, fatdor, archives::W_19);
        }
        archives::Datfat datfat;
        datfat.doc_consignee = {std::to_string(selection.consignee), static_cast<float>(selection.consignee)};
        put_blanked(archive, archives::Datfat_slot, d, archives::Datfat_length, datfat, archives::W_14);
        archives::Intfat intfat;
        intfat.doc_party = std::to_string(selection.customer);
        intfat.doc_number = std::to_string(written.number);
        // The document bears the work date; the selection's date only serves to find the lists.
        intfat.doc_date = work_date;
        intfat.doc_linked_number = archives::number_field(static_cast<float>(grant.linked));
        put_blanked(archive, archives::Intfat_slot, d, archives::Intfat_length, intfat, archives::W_12);
        // The type record last: until it is written the record is no document.
        archives::Tipfat tipfat;
        tipfat.doc_type = "DD";
        tipfat.number_suffix = counters.ddt_suffix;
        put_blanked(archive, archives::Tipfat_slot, d, archives::Tipfat_length, tipfat, archives::W_9);
    } catch (...) {
        // All lists were claimed by this point, so all are freed and can go on another note; the
        // error then goes on to the caller. Only the marks are undone here.
        for (long n : note.lists) set_mark(archive, n, " ");
        throw;
    }

    // The transport data where the document program prints them from.
    const std::pair<const char*, std::string> fields[] = {
        {"transport_by", transport.transport_by},
        {"goods_appearance", transport.goods_appearance},
        {"transport_reason", transport.transport_reason},
        {"carrier_line1", transport.carrier > 0 ? transport.carrier_record.party_name : std::string()},
        {"carrier_line2", transport.carrier > 0 ? transport.carrier_record.party_address : std::string()},
        {"carrier_line3", transport.carrier > 0 ? transport.carrier_record.party_town : std::string()},
    };
    // Record 1 is shared by all notes and each overwrites it. This comes after the try because the
    // document now exists: a failure here must not free its lists.
    for (const auto& field : fields)
        archives::change_field(archive, archives::Parfatac_slot, 1, field.first,
                               [&](std::string_view) { return archives::nul_to_blank(field.second); });
    archive.close(archives::Parfatac_slot);
    return written;
}

}  // namespace qira::zezirera
