/*
 * Turns the raw bytes of the citrus records into field structures and back. A fields_ function
 * hands each field, with its place in the record, to a visitor: the L_ functions pass a Reader,
 * the W_ functions a Writer. Before writing, prepare settles the buffer's length and old content;
 * for some slots finish then sets the line end. No state is kept between calls, so what a write
 * leaves outside the fields depends only on the buffer it is given.
 */
#include "programs/partydesk/shared/citrus_layouts.h"

#include "archives/numtext.h"

namespace qira::partydesk {

namespace {

// Each slot names its fields once, with offset and width, in a function
// that both the reader and the writer walk. A repeated field lies in
// consecutive slices of its width.

class Reader {
public:
    explicit Reader(const Record& buffer) : buffer_(buffer) {}
    void operator()(std::string& field, size_t offset, size_t width) const {
        field = std::string(buffer_.text(offset, width));
    }
    // The text is kept beside the value, so a record read and written back unchanged gets its
    // numbers in their stored form.
    void operator()(Num& field, size_t offset, size_t width) const {
        field.text = std::string(buffer_.text(offset, width));
        field.value = archives::read_single(field.text);
    }
    void operator()(NumD& field, size_t offset, size_t width) const {
        field.text = std::string(buffer_.text(offset, width));
        field.value = archives::read_number(field.text);
    }
    template <typename T, size_t N>
    void operator()(std::array<T, N>& fields, size_t offset, size_t width) const {
        // `width` is that of one element: with offset 188 and width 5, element 0 lies at 188 and
        // element 1 at 193. The call goes back to the overload for the element's type.
        for (size_t i = 0; i < N; ++i) (*this)(fields[i], offset + i * width, width);
    }

private:
    const Record& buffer_;
};

class Writer {
public:
    explicit Writer(Record& buffer) : buffer_(buffer) {}
    void operator()(const std::string& field, size_t offset, size_t width) const {
        buffer_.set_text(offset, width, field);
    }
    // Only the text goes to the record. Code that changes a number must set `text`; a change to
    // `value` alone is lost here.
    void operator()(const Num& field, size_t offset, size_t width) const {
        buffer_.set_text(offset, width, field.text);
    }
    void operator()(const NumD& field, size_t offset, size_t width) const {
        buffer_.set_text(offset, width, field.text);
    }
    template <typename T, size_t N>
    void operator()(const std::array<T, N>& fields, size_t offset, size_t width) const {
        for (size_t i = 0; i < N; ++i) (*this)(fields[i], offset + i * width, width);
    }

private:
    Record& buffer_;
};

// What W_n does with the bytes no field covers, and with the last two.
enum class Rest { carried, blanked };
enum class Tail { none, crlf };

// With Rest::carried the buffer's old bytes remain wherever no field is written, so it should
// already hold the record being changed. Rest::blanked wipes it first, so nothing of another
// record left in a reused buffer gets through.
Record& prepare(Record& buffer, size_t length, Rest rest) {
    // Bytes added to a buffer that is too short are zeros, not blanks; under Rest::carried they
    // stay so unless a field covers them.
    if (buffer.size() != length) buffer.bytes().resize(length, '\0');
    if (rest == Rest::blanked) buffer.bytes().assign(length, ' ');
    return buffer;
}

// Runs after the fields are written, so the line end has the last word on the record's final two
// bytes.
void finish(Record& buffer, Tail tail) {
    if (tail == Tail::crlf) buffer.set_crlf_tail();
}

// F becomes a const structure when called from W_301 and a plain one from L_301, which lets one
// list serve both; V&& accepts the temporary Reader or Writer.
template <typename F, typename V>
void fields_301(F& f, V&& v) {
    v(f.deliveries, 0, 5);
    v(f.crate_types, 5, 5);
    v(f.collection_centres, 10, 5);
    v(f.crops_per_grower, 15, 5);
    v(f.yield_1, 20, 5);
    v(f.yield_2, 25, 5);
    v(f.crops, 30, 5);
}

// The fields follow each other without gaps: each offset is the previous offset plus its width, as
// in 6 + 5 = 11 for `receipt_date`. Widening one moves all that follow, and records already on
// disk would be misread.
template <typename F, typename V>
void fields_302(F& f, V&& v) {
    v(f.grower, 0, 5);
    // A single character, and the one compact_deliveries goes by: blank or 0 means the delivery is
    // dropped.
    v(f.delivery_type, 5, 1);
    v(f.receipt_number, 6, 5);
    v(f.receipt_date, 11, 6);
    v(f.ddt_number, 17, 5);
    v(f.ddt_date, 22, 6);
    v(f.crate_type, 28, 5);
    v(f.transport, 33, 1);
    v(f.carrier, 34, 5);
    v(f.product, 39, 5);
    v(f.quality, 44, 5);
    v(f.crates_delivered, 49, 5);
    v(f.crates_returned, 54, 5);
    v(f.gross_kg, 59, 10);
    v(f.tare_kg, 69, 10);
    v(f.waste_percent, 79, 10);
    v(f.allowance_percent, 89, 10);
    v(f.price_per_kg, 99, 10);
    v(f.vat_rate, 109, 3);
}

template <typename F, typename V>
void fields_303(F& f, V&& v) {
    v(f.line, 0, 76);
}

template <typename F, typename V>
void fields_310(F& f, V&& v) {
    v(f.description, 0, 30);
    v(f.value, 30, 10);
    v(f.crate_kg, 40, 6);
}

template <typename F, typename V>
void fields_311(F& f, V&& v) {
    v(f.name, 0, 40);
    v(f.address, 40, 40);
    v(f.town, 80, 40);
    v(f.postal_code, 120, 5);
    v(f.province, 125, 2);
    v(f.vat_number, 127, 11);
    v(f.tax_code, 138, 16);
}

template <typename F, typename V>
void fields_312(F& f, V&& v) {
    v(f.grower, 0, 4);
    v(f.land_town, 4, 30);
    v(f.register_page, 34, 6);
    v(f.register_sheet, 40, 6);
    v(f.province, 46, 2);
    v(f.istat_code, 48, 6);
    v(f.locality, 54, 30);
    v(f.planting_year, 84, 4);
    v(f.area, 88, 8);
    v(f.plants, 96, 6);
    v(f.tenure, 102, 3);
    v(f.row_distance, 105, 5);
    v(f.plant_distance, 110, 5);
    v(f.census_section, 115, 1);
    v(f.cultivation, 116, 2);
    v(f.rootstock, 118, 2);
    v(f.production_start, 120, 6);
    v(f.production_end, 126, 6);
    v(f.planting_kind, 132, 2);
    v(f.crop_kind, 134, 2);
    v(f.production_state, 136, 2);
    v(f.irrigation, 138, 2);
    v(f.land_lie, 140, 2);
    v(f.tenure_2, 142, 2);
    v(f.area_ground_water, 144, 8);
    v(f.area_rivers, 152, 8);
    v(f.area_springs, 160, 8);
    v(f.area_reservoirs, 168, 8);
    v(f.water_regime, 176, 2);
    v(f.equipment, 178, 2);
    v(f.partial_reason, 180, 2);
    v(f.plants_not_producing, 182, 5);
    v(f.area_mark, 187, 1);
    // Six lists fill the rest of the record, each with room for 20 elements before the next
    // begins: 100 bytes at width 5 for the parcels, 80 at width 4 for the articles, 160 at width 8
    // for their areas. A longer array would run into its neighbour.
    v(f.parcels, 188, 5);
    v(f.subparcels, 288, 5);
    v(f.articles, 388, 4);
    v(f.article_areas, 468, 8);
    v(f.article_plants, 628, 6);
    v(f.article_years, 748, 4);
}

template <typename F, typename V>
void fields_313(F& f, V&& v) {
    v(f.quantities, 0, 8);
}

template <typename F, typename V>
void fields_314(F& f, V&& v) {
    // Holds a crop's record number; first_free_crop_slot takes 0 as a free slot.
    v(f.crop_record, 0, 7);
}

}  // namespace

void L_301(const Record& buffer, Indagr& fields) {
    fields_301(fields, Reader(buffer));
    // The default goes into the value only. The text stays as stored, so a read followed by W_301
    // does not write the default into the file.
    if (fields.crops_per_grower.value == 0) fields.crops_per_grower.value = default_crops_per_grower;
}
void W_301(const Indagr& fields, Record& buffer) {
    // Carried, so that a read, change and write of the counters, as in compact_deliveries, keeps
    // whatever the record holds beyond byte 35, where the fields end.
    fields_301(fields, Writer(prepare(buffer, Indagr_length, Rest::carried)));
}

void L_302(const Record& buffer, Movagr& fields) { fields_302(fields, Reader(buffer)); }
void W_302(const Movagr& fields, Record& buffer) {
    // Blanked: a delivery written from its fields keeps nothing else of the buffer.
    // compact_deliveries copies whole records instead and does not pass through here.
    fields_302(fields, Writer(prepare(buffer, Movagr_length, Rest::blanked)));
}

void L_303(const Record& buffer, Desline& fields) { fields_303(fields, Reader(buffer)); }
void W_303(const Desline& fields, Record& buffer) {
    // Carried, yet the final two bytes are still set anew by the line end that follows.
    fields_303(fields, Writer(prepare(buffer, Desline_length, Rest::carried)));
    finish(buffer, Tail::crlf);
}

void L_310(const Record& buffer, Cestel& fields) { fields_310(fields, Reader(buffer)); }
void W_310(const Cestel& fields, Record& buffer) {
    fields_310(fields, Writer(prepare(buffer, Cestel_length, Rest::blanked)));
    finish(buffer, Tail::crlf);
}

void L_311(const Record& buffer, Ceracc& fields) { fields_311(fields, Reader(buffer)); }
void W_311(const Ceracc& fields, Record& buffer) {
    fields_311(fields, Writer(prepare(buffer, Ceracc_length, Rest::blanked)));
    finish(buffer, Tail::crlf);
}

void L_312(const Record& buffer, Coltur& fields) {
    fields_312(fields, Reader(buffer));
    // Copies for reading only: fields_312 does not list them, so W_312 ignores them and a change
    // must be made in `parcels[0]` and `subparcels[0]`.
    fields.first_parcel = fields.parcels[0];
    fields.first_subparcel = fields.subparcels[0];
}
void W_312(const Coltur& fields, Record& buffer) {
    // The blanking also covers list elements whose text is shorter than their width, so no old
    // characters remain from the buffer's previous crop.
    fields_312(fields, Writer(prepare(buffer, Coltur_length, Rest::blanked)));
    finish(buffer, Tail::crlf);
}

void L_313(const Record& buffer, Impegn& fields) { fields_313(fields, Reader(buffer)); }
void W_313(const Impegn& fields, Record& buffer) {
    fields_313(fields, Writer(prepare(buffer, Impegn_length, Rest::carried)));
}

void L_314(const Record& buffer, Kcolt& fields) { fields_314(fields, Reader(buffer)); }
void W_314(const Kcolt& fields, Record& buffer) {
    // Carried, so the key's record should be read into the buffer first, as first_free_crop_slot
    // does for the slot it returns.
    fields_314(fields, Writer(prepare(buffer, Kcolt_length, Rest::carried)));
}

}  // namespace qira::partydesk
