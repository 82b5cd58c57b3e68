/*
 * Takes each order through the same steps: skip it if its mark is set, build its document lines in
 * memory, lock the mark, look at it again, then write. load_orders opens the files and drives the
 * loop, prepare only reads and gathers, and write_order does the writing. They all work through
 * the archive's buffer for a slot, so what a get leaves there must be unpacked before the slot is
 * used again.
 */
#include "programs/relaydesk/order_loading.h"

#include "archives/counters.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_numbering.h"

namespace qira::relaydesk {

namespace {

using archives::trim;

// load_orders opens this list and Closer closes it; a file newly used by the functions below must
// be added here.
constexpr int kSlots[] = {archives::PartyCounters_slot, archives::Indart_slot, archives::Party_slot,
                          archives::Artico_slot,        archives::Indfat_slot, archives::Tipfat_slot,
                          archives::Intfat_slot,        archives::Datfat_slot, archives::Fattur_slot,
                          archives::Fatdor_slot,        archives::Indocli_slot};

// The fields packed into a record of blanks and written as record k.
template <typename Fields>
void put_new(archives::Archive& archive, int slot, long k, const Fields& fields,
             void (*writer)(const Fields&, archives::Record&)) {
    archives::Record& buffer = archive.buffer(slot);
    // Same length as before, all blanks: without this, bytes the writer does not set would carry
    // over from the record last handled through this slot.
    buffer = archives::Record(std::string(buffer.size(), ' '));
    writer(fields, buffer);
    archive.put(slot, k);
}

long customer_count(archives::Archive& archive) {
    archive.get(archives::PartyCounters_slot, 1);
    archives::PartyCounters c;
    archives::L_1(archive.buffer(archives::PartyCounters_slot), c);
    return archives::whole(c.party_count.value);
}

long article_count(archives::Archive& archive) {
    archive.get(archives::Indart_slot, 1);
    archives::Indart c;
    archives::L_5(archive.buffer(archives::Indart_slot), c);
    return archives::whole(c.article_count.value);
}

// Gets the record at each call, so the second call in load_orders, made under the lock, can see a
// mark set since the first.
bool marked(archives::Archive& archive, long number) {
    archive.get(archives::Indocli_slot, number);
    archives::Indocli mark;
    archives::L_66(archive.buffer(archives::Indocli_slot), mark);
    return mark.order_mark == "X";
}

struct Prepared {
    std::string agent;
    std::vector<archives::Fattur> lines;
};

// Everything that can refuse the order, checked before a number is taken.
std::string prepare(archives::Archive& archive, const Order& order, long customers, long articles, Prepared& out) {
    if (!order.problem.empty()) return order.problem;
    // Only the upper bound needs testing: for a customer of 0 or less the reader has already set
    // `problem`, and no OrderLine carries an article below 1.
    if (order.customer > customers) return "cliente " + std::to_string(order.customer) + " non in archivio";
    archive.get(archives::Party_slot, order.customer);
    archives::Party party;
    archives::L_2(archive.buffer(archives::Party_slot), party);
    out.agent = trim(archives::nul_to_blank(party.party_agent.text));
    if (out.agent.size() > archives::field_layout(archives::Tipfat_slot, "agent1_code").width)
        return "agente " + out.agent + " del cliente oltre tre cifre";
    for (const OrderLine& l : order.lines) {
        if (l.article > articles) return "riga " + std::to_string(l.line) + ": articolo " +
                                         std::to_string(l.article) + " non in archivio";
        archive.get(archives::Artico_slot, l.article);
        archives::Artico article;
        archives::L_6(archive.buffer(archives::Artico_slot), article);
        archives::Fattur f;
        // Quantity, price and discount come from the order file, already fitted to their fields by
        // the reader; description, unit and VAT come from the article's record.
        f.line_qty.text = l.quantity;
        f.line_article = std::to_string(l.article);
        f.line_description = archives::nul_to_blank(article.art_description);
        f.line_price.text = l.price;
        f.line_unit = archives::nul_to_blank(article.art_unit);
        f.line_vat_code = trim(archives::nul_to_blank(article.art_vat_rate.text));
        f.line_discount1.text = l.discount;
        // The rate's hundredths go with it, or a 10.5 % article would be
        // charged 10 %.
        f.line_vat_decimals.text = trim(archives::nul_to_blank(article.art_vat_decimals.text));
        out.lines.push_back(f);
    }
    return {};
}

void write_order(archives::Archive& archive, const Order& order, const Prepared& prepared) {
    documents::NumberRequest request;
    request.new_document = true;
    const documents::NumberGrant grant = documents::reserve_numbers(archive, request);
    const long d = grant.record;
    // Every line slot of the document, the unused ones blank: a record area
    // used before shows no lines of another document.
    const archives::Fattur no_line;
    const archives::Fatdor no_details;
    for (int k = 1; k <= archives::lines_per_document; ++k) {
        const long r = archives::document_line_record(d, k);
        // Line slots count from 1, the vector from 0: with two order lines, k = 1 and 2 take
        // entries 0 and 1, and the later slots are written blank.
        const size_t i = static_cast<size_t>(k - 1);
        put_new(archive, archives::Fattur_slot, r, i < prepared.lines.size() ? prepared.lines[i] : no_line,
                archives::W_18);
        put_new(archive, archives::Fatdor_slot, r, no_details, archives::W_19);
    }
    put_new(archive, archives::Datfat_slot, d, archives::Datfat{}, archives::W_14);
    archives::Intfat header;
    header.doc_party = std::to_string(order.customer);
    // The partner's own number becomes the document number, not one from `grant`; the reader holds
    // it to the seven digits of this field.
    header.doc_number = std::to_string(order.number);
    header.doc_date = order.date;
    header.doc_linked_number = archives::number_field(static_cast<float>(grant.linked));
    put_new(archive, archives::Intfat_slot, d, header, archives::W_12);
    // The type record last: until it is written the record is no document.
    archives::Tipfat type;
    type.doc_type = "OC";
    type.agent1_code.text = prepared.agent;
    put_new(archive, archives::Tipfat_slot, d, type, archives::W_9);
    // The mark goes last of all: if an earlier write throws, this line is not reached and the
    // order is not marked as loaded.
    archives::Indocli mark;
    mark.order_mark = "X";
    put_new(archive, archives::Indocli_slot, order.number, mark, archives::W_66);
}

}  // namespace

LoadReport load_orders(archives::Archive& archive, const OrderFile& file,
                       const std::function<void(long, long)>& progress,
                       const std::function<void(const std::function<void()>&)>& whole) {
    LoadReport report;
    archive.set_party_type(1);
    // Declared before the files are opened, so the destructor also runs when an opening, a read or
    // a write throws.
    struct Closer {
        archives::Archive& a;
        ~Closer() {
            for (int slot : kSlots) a.close(slot);
        }
    } closer{archive};
    for (int slot : kSlots) archive.O(slot);
    const long customers = customer_count(archive);
    const long articles = article_count(archive);
    for (const Order& order : file.orders) {
        // An order whose lines all lack an article has no OrderLine, so its first line is reported
        // instead.
        const long last_line = order.lines.empty() ? order.first_line : order.lines.back().line;
        if (progress) progress(last_line, file.line_count);
        if (marked(archive, order.number)) {
            ++report.already_loaded;
            continue;
        }
        Prepared prepared;
        // Done before the lock is taken, so that the mark is held only for the second look and the
        // writing.
        const std::string problem = prepare(archive, order, customers, articles, prepared);
        if (!problem.empty()) {
            report.refused.push_back("Ordine " + std::to_string(order.number) + ": " + problem);
            continue;
        }
        // Held to the end of this pass of the loop, past the write below, and released also if
        // that write throws.
        const archives::DataFile::RecordLock lock = archive.file(archives::Indocli_slot).hold_lock(order.number);
        if (marked(archive, order.number)) {  // another terminal loaded it meanwhile
            ++report.already_loaded;
            continue;
        }
        const auto write = [&] { write_order(archive, order, prepared); };
        if (whole) whole(write);
        else write();
        // Counted only once the write has returned; an exception leaves the function without a
        // report.
        ++report.inserted;
    }
    // Brings the count to the end even when the last lines of the file belong to no order.
    if (progress) progress(file.line_count, file.line_count);
    return report;
}

}  // namespace qira::relaydesk
