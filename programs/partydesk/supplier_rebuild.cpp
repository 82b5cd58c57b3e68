/*
 * Checks for, copies, empties and refills the supplier files, and overwrites suppliers from a
 * column list. The four public functions do not call one another: rebuild_suppliers truncates
 * without looking, so its caller must first have run suppliers_in_use and back_up_suppliers. They
 * share the Archive passed in, whose slot buffers they overwrite; those that work on the supplier
 * files also leave its party type at 2. A record is read into its slot's buffer, unpacked by an L_
 * function, packed again by a W_ function and put back, so a buffer is good only until the next
 * get on that slot.
 */
#include "programs/partydesk/supplier_rebuild.h"

#include <stdexcept>

#include "archives/counters.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_types.h"
#include "tools/field_stream.h"

namespace qira::partydesk {

namespace {

using archives::trim;
constexpr int kCounters = archives::PartyCounters_slot, kParty = archives::Party_slot,
              kExtra = archives::PartyAdditional_slot, kNotes = archives::PartyNote_slot,
              kAdvances = archives::PartyAdvance_slot;
constexpr long kSuppliers = 2;  // INDCLI record of the suppliers
// Supplier n owns note records (n - 1) * 20 + 1 to n * 20, so supplier 2 has 21 to 40. Changing
// this number would attach the stored notes to other parties.
constexpr long kNotesPerParty = 20;
constexpr size_t kListFields = 44;

// Reads record k into the slot's buffer, replacing what it held, and cuts the named field out by
// its layout; NULs become blanks before the trim, so padding of either kind is dropped.
long counter(archives::Archive& archive, int slot, long k, std::string_view name) {
    archive.get(slot, k);
    const archives::FieldLayout& f = archives::field_layout(slot, name);
    return archives::whole(trim(archives::nul_to_blank(archive.buffer(slot).text(f.offset, f.width))));
}

// Fills the slot's buffer with blanks, at its own size, before the writer packs the fields: bytes
// that the writer leaves alone are then blank and not leftovers of the record handled before.
template <typename Fields>
void put_blank(archives::Archive& archive, int slot, long k, const Fields& fields,
               void (*writer)(const Fields&, archives::Record&)) {
    archives::Record& b = archive.buffer(slot);
    b = archives::Record(std::string(b.size(), ' '));
    writer(fields, b);
    archive.put(slot, k);
}

// Keeps the slots open for one scope, so that an early return or an exception after construction
// closes them too. It refers to the archive without owning it, and the archive must outlive it.
struct Opened {
    archives::Archive& a;
    std::vector<int> slots;
    Opened(archives::Archive& archive, std::vector<int> s) : a(archive), slots(std::move(s)) {
        for (int slot : slots) a.O(slot);
    }
    ~Opened() {
        for (int slot : slots) a.close(slot);
    }
};

}  // namespace

std::string suppliers_in_use(archives::Archive& archive) {
    {
        Opened files(archive, {archives::Indart_slot, archives::Artico_slot});
        const long articles = counter(archive, archives::Indart_slot, 1, "article_count");
        for (long k = 1; k <= articles; ++k) {
            archive.get(archives::Artico_slot, k);
            archives::Artico a;
            archives::L_6(archive.buffer(archives::Artico_slot), a);
            // An article has its first supplier field apart from the array of the others; a number
            // above zero in either is enough to stop the search.
            bool named = a.art_supplier1.value > 0;
            for (const archives::Num& s : a.art_supplier2_5) named = named || s.value > 0;
            if (named) return "articolo " + std::to_string(k);
        }
    }
    // The article files were closed by the block above. Document d is record d in each of the
    // three document files, so the three reads must use the same number.
    Opened files(archive, {archives::Indfat_slot, archives::Tipfat_slot, archives::Intfat_slot, archives::Datfat_slot});
    const long documents = counter(archive, archives::Indfat_slot, 1, "doc_count");
    for (long d = 1; d <= documents; ++d) {
        archive.get(archives::Tipfat_slot, d);
        archives::Tipfat t;
        archives::L_9(archive.buffer(archives::Tipfat_slot), t);
        archive.get(archives::Intfat_slot, d);
        archives::Intfat h;
        archives::L_12(archive.buffer(archives::Intfat_slot), h);
        archive.get(archives::Datfat_slot, d);
        archives::Datfat x;
        archives::L_14(archive.buffer(archives::Datfat_slot), x);
        // doc_party holds a supplier's number only when the document type belongs to the supplier
        // archive; for other types it is ignored. doc_supplier counts whatever the type.
        const bool supplier_document = documents::party_archive_of(t.doc_type) == documents::PartyArchive::suppliers &&
                                       archives::read_number(h.doc_party) > 0;
        if (supplier_document || x.doc_supplier.value > 0)
            return "documento " + trim(t.doc_type) + " " + trim(h.doc_number) + " (n. " + std::to_string(d) + ")";
    }
    return {};
}

std::vector<std::filesystem::path> back_up_suppliers(archives::Archive& archive, std::string_view stamp) {
    // The party type decides which party's files the slots stand for, so it is set before they are
    // opened.
    archive.set_party_type(2);
    std::vector<std::filesystem::path> copies;
    Opened files(archive, {kParty, kExtra, kNotes, kAdvances});
    for (int slot : files.slots) {
        const std::filesystem::path from = archive.file(slot).path();
        const std::filesystem::path to = from.string() + "." + std::string(stamp) + ".BAK";
        std::error_code failed;
        // With copy_options::none an existing target is an error: a second run with the same stamp
        // throws and does not overwrite the first copy. Copies made before a failure stay on disk.
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, failed);
        if (failed) throw std::runtime_error("Copia di " + from.filename().string() + " non riuscita: " +
                                             failed.message());
        copies.push_back(to);
    }
    return copies;
}

long rebuild_suppliers(archives::Archive& archive, const SubjectFile& file) {
    archive.set_party_type(2);
    Opened files(archive, {kCounters, kParty, kExtra, kNotes, kAdvances});
    long n = 0;
    // The supplier counter's lock is held for the whole pass: a new
    // supplier's number, taken under it elsewhere, waits for the new archive.
    const archives::DataFile::RecordLock lock = archive.file(kCounters).hold_lock(kSuppliers);
    for (int slot : {kParty, kExtra, kNotes, kAdvances}) archive.file(slot).truncate();
    for (const Subject& s : file.subjects) {
        // A skipped subject uses up no number, so suppliers are numbered from 1 without gaps: if
        // the second of four subjects is unusable, the third becomes supplier 2.
        if (!usable(s)) continue;
        ++n;
        archives::Party p;
        const std::string_view id = s.fields[1];
        // An identifier that reads as a number is a VAT number, such as 01234567890; one with
        // letters, such as RSSMRA80A01H501U, is a tax code. Only one of the two fields is filled.
        if (archives::read_number(id) > 0) p.party_vat_no = id; else p.party_tax_code = id;
        p.party_name = s.fields[3];
        p.party_address = s.fields[4];
        p.party_town = s.fields[9].empty() ? std::string(s.fields[7])
                                           : std::string(s.fields[7]) + " " + std::string(s.fields[9]);
        put_blank(archive, kParty, n, p, archives::W_2);
        archives::PartyAdditional x;
        x.registry_code.text = s.code;
        put_blank(archive, kExtra, n, x, archives::W_22);
        for (long k = 1; k <= kNotesPerParty; ++k)
            put_blank(archive, kNotes, (n - 1) * kNotesPerParty + k, archives::PartyNote{}, archives::W_33);
    }
    // Only the two counts change: the record is read and unpacked first so that its other fields
    // are packed back as they were.
    archive.get(kCounters, kSuppliers);
    archives::PartyCounters c;
    archives::L_1(archive.buffer(kCounters), c);
    c.party_count = archives::number_field(static_cast<float>(n));
    c.party_count2 = archives::number_field(0);
    archives::W_1(c, archive.buffer(kCounters));
    archive.put(kCounters, kSuppliers);
    return n;
}

long update_suppliers(archives::Archive& archive, std::string_view text) {
    archive.set_party_type(2);
    Opened files(archive, {kCounters, kParty, kExtra});
    tools::FieldStream in(text);
    long r = 0;
    while (!in.at_end()) {
        std::vector<std::string> f = in.next_line();
        // A short line is padded with empty fields, so that the indexes up to 17 used below exist;
        // columns past the 44th are dropped.
        f.resize(kListFields);
        for (std::string& field : f) field = trim(field);
        ++r;
        archive.locked_update(kParty, r, [&](archives::Record& record) {
            archives::Party p;
            // The stored record is unpacked first, so that fields the list does not carry are
            // written back with their own values.
            archives::L_2(record, p);
            p.party_tax_code = f[1];
            p.party_vat_no = f[2];
            p.party_name = f[3];
            p.party_alt_code = f[3];
            p.party_address = f[4];
            p.party_cap = f[5];
            p.party_town = f[6];
            p.party_province = f[7];
            // The blank goes in only between two numbers: "0931 111" and "333 222" give "0931 111
            // 333 222", while one alone is stored as it is.
            p.party_phone = f[13].empty() || f[14].empty() ? f[13] + f[14] : f[13] + " " + f[14];
            p.party_fax = f[15];
            p.party_email = f[16];
            p.party_email2 = f[17];
            archives::W_2(p, record);
        });
    }
    // The count never goes down: 2 held and 3 lines give 3, but 5 held and 3 lines leave 5.
    archives::change_field(archive, kCounters, kSuppliers, "party_count", [&](std::string_view stored) {
        const long held = archives::whole(trim(stored));
        return std::to_string(std::max(held, r));
    });
    return r;
}

}  // namespace qira::partydesk
