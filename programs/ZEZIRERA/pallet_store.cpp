/*
 * Turns records into lists, calibres and packagings and back, always through the slot's one
 * buffer, whose content lasts only until the next get or write on that slot. A list is one header
 * record plus kRowsPerList consecutive row records starting at first_row_record(n). New entries
 * first obtain their number from the counter record, then are written under it. A list takes
 * several writes with nothing here to bind them, so the callers wrap saving, deleting and clearing
 * marks in save_whole.
 */
#include "programs/ZEZIRERA/pallet_store.h"

#include <algorithm>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"

namespace qira::zezirera {

using archives::trim;

namespace {

// A record read through its layout with NUL bytes (a record past the end of
// the file, or never written) taken as blanks.
template <typename Fields>
Fields read_blanked(archives::Archive& archive, int slot, long k,
                    void (*reader)(const archives::Record&, Fields&, const archives::LayoutContext&)) {
    archive.get(slot, k);
    // A reference, so the blanked bytes replace those in the buffer itself, and the reader below
    // never meets a NUL.
    archives::Record& r = archive.buffer(slot);
    r = archives::Record(archives::nul_to_blank(r.bytes()));
    Fields fields;
    reader(r, fields, {});
    return fields;
}

// The buffer is filled with blanks before the fields are set; otherwise bytes of the record read
// last could remain where the writer puts nothing.
template <typename Fields>
void write_blanked(archives::Archive& archive, int slot, long k, size_t length, const Fields& fields,
                   void (*writer)(const Fields&, archives::Record&)) {
    archive.buffer(slot) = archives::Record(std::string(length, ' '));
    writer(fields, archive.buffer(slot));
    archive.put(slot, k);
}

// Reads counter record 1 again on each call, so the value is the stored one. Any field name other
// than the first two gives the packaging count.
long stored_count(archives::Archive& archive, std::string_view field) {
    archive.get(archives::Indist_slot, 1);
    archives::Indist counts;
    archives::L_55(archive.buffer(archives::Indist_slot), counts);
    if (field == "pallet_list_count") return archives::whole(counts.pallet_list_count.text);
    if (field == "calibre_count") return archives::whole(counts.calibre_count.text);
    return archives::whole(counts.packaging_count.text);
}

// The record an entry is written to: an existing one as it is, a new one
// the next number under the lock.
long number_for(archives::Archive& archive, long n, bool is_new, std::string_view field) {
    if (!is_new) return n;
    return archives::take_next(archive, archives::Indist_slot, 1, field, n);
}

}  // namespace

Counts read_counts(archives::Archive& archive) {
    Counts c;
    c.lists = stored_count(archive, "pallet_list_count");
    c.calibres = stored_count(archive, "calibre_count");
    c.packagings = stored_count(archive, "packaging_count");
    return c;
}

// A number below 1 gives an empty list without touching the files. The rows follow one another:
// row k, from 0, is record first_row_record(n) + k.
PalletList read_list(archives::Archive& archive, long n) {
    PalletList list;
    if (n < 1) return list;
    list.header = read_blanked(archive, archives::Intdis_slot, n, archives::L_56);
    for (int k = 0; k < kRowsPerList; ++k)
        list.rows[static_cast<size_t>(k)] =
            read_blanked(archive, archives::Distin_slot, first_row_record(n) + k, archives::L_57);
    return list;
}

// The number is settled first, because header and rows are placed by it. For a new list it can
// differ from n, so the caller must go on with the number returned.
long save_list(archives::Archive& archive, const PalletList& list, long n, bool is_new) {
    const long number = number_for(archive, n, is_new, "pallet_list_count");
    write_blanked(archive, archives::Intdis_slot, number, archives::Intdis_length, list.header, archives::W_56);
    for (int k = 0; k < kRowsPerList; ++k)
        write_blanked(archive, archives::Distin_slot, first_row_record(number) + k, archives::Distin_length,
                      list.rows[static_cast<size_t>(k)], archives::W_57);
    return number;
}

// Writes an empty list over the old one as an existing entry: the counter is untouched and the
// number stays in place.
void delete_list(archives::Archive& archive, long n) {
    if (n < 1) return;
    save_list(archive, PalletList{}, n, false);
}

// Starts from the larger of the counter and the records in the file: with a count of 10 and 12
// records it begins at 12, so a list beyond a counter that is too low is still found. Wholly blank
// headers are passed over; 0 means none is in use.
long last_used_list(archives::Archive& archive, long count) {
    const long held = static_cast<long>(archive.file(archives::Intdis_slot).count());
    for (long n = std::max(count, held); n >= 1; --n) {
        archive.get(archives::Intdis_slot, n);
        if (!trim(archives::nul_to_blank(archive.buffer(archives::Intdis_slot).bytes())).empty()) return n;
    }
    return 0;
}

// Dates are compared as numbers through DATNUM, not as text. For each match change_field alters
// the mark alone, so the rest of the header is not rewritten from the copy read here.
int clear_marks(archives::Archive& archive, long count, long customer, std::string_view date) {
    const float wanted = framework::DATNUM(date);
    int cleared = 0;
    for (long n = 1; n <= count; ++n) {
        const archives::Intdis h = read_blanked(archive, archives::Intdis_slot, n, archives::L_56);
        if (archives::whole(trim(h.pallet_customer.text)) != customer || framework::DATNUM(h.pallet_date) != wanted ||
            h.pallet_delivery_note_made != "X")
            continue;
        archives::change_field(archive, archives::Intdis_slot, n, "pallet_delivery_note_made",
                               [](std::string_view) { return std::string(" "); });
        ++cleared;
    }
    return cleared;
}

// Calibre 1 is always stored without a name, whatever text is given; the other numbers keep
// theirs.
long save_calibre(archives::Archive& archive, long n, bool is_new, std::string_view text) {
    const long number = number_for(archive, n, is_new, "calibre_count");
    archives::Calib calibre;
    calibre.calibre_name = number == 1 ? std::string() : std::string(text);
    write_blanked(archive, archives::Calib_slot, number, archives::Calib_length, calibre, archives::W_58);
    return number;
}

long save_packaging(archives::Archive& archive, long n, bool is_new, const archives::Imbal& packaging) {
    const long number = number_for(archive, n, is_new, "packaging_count");
    write_blanked(archive, archives::Imbal_slot, number, archives::Imbal_length, packaging, archives::W_59);
    return number;
}

// As with lists, a number below 1 gives an empty entry without a read.
archives::Calib read_calibre(archives::Archive& archive, long n) {
    if (n < 1) return {};
    return read_blanked(archive, archives::Calib_slot, n, archives::L_58);
}

archives::Imbal read_packaging(archives::Archive& archive, long n) {
    if (n < 1) return {};
    return read_blanked(archive, archives::Imbal_slot, n, archives::L_59);
}

// Worked out from the row's stored fields at each call, so an edited row gives its new values at
// once. An article above 0 is what makes r400 check a row's weights.
float row_gross(const archives::Distin& row) { return archives::read_single(row.row_gross_kg); }
float row_tare(const archives::Distin& row) { return archives::read_single(row.row_tare_kg); }
long row_article(const archives::Distin& row) { return archives::whole(trim(row.row_variety)); }

}  // namespace qira::zezirera
