#include "citrus/delivery_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <numeric>
#include <unordered_map>
#include <string_view>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "citrus/list_numbers.h"
#include "citrus/valuation.h"

namespace qira::citrus {

namespace {

constexpr char bar = '\xB3';

std::string first(std::string_view text, size_t n) { return archives::fit(archives::nul_to_blank(text), n); }

long code_of(std::string_view text) { return archives::whole(text); }

std::string date_text(std::string_view ddmmyy) {
    const std::string date = archives::trim(archives::nul_to_blank(ddmmyy));
    return date.empty() ? std::string(8, ' ') : framework::DATBAR(date);
}

// DATBAR of the date as stored: six digits need no trimming and show unless
// they are all zeros.
void put_date(ListLine& out, std::string_view ddmmyy) {
    if (ddmmyy.size() == 6 && std::all_of(ddmmyy.begin(), ddmmyy.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        if (ddmmyy == "000000") {
            out.put_blanks(8);
        } else {
            out.put(ddmmyy.substr(0, 2));
            out.put('/');
            out.put(ddmmyy.substr(2, 2));
            out.put('/');
            out.put(ddmmyy.substr(4, 2));
        }
        return;
    }
    out.put(date_text(ddmmyy));
}

// What a line shows of one delivery: its texts as stored, NUL read as blank
// and cut to their widths (type 1, receipt and DDT numbers 5, dates as
// stored), its codes, the valuation inputs, and the grower's name (40) and
// alternative code (10) and the product's description (55), blank for a
// code of 0.
struct LineFields {
    long number = 0;
    std::string_view type, receipt_number, receipt_date, ddt_number, ddt_date;
    long grower = 0, product = 0;
    DeliveryInputs in;
    Valuation v;  // CALCOLO of `in`
    std::string_view grower_name, grower_alt_code, product_description;
};

const std::string blank_name(40, ' '), blank_description(55, ' ');

std::string_view shown_name(const LineFields& f) {
    return f.in.type == 0 ? std::string_view(blank_name) : f.grower_name;  // cancelled: no name
}

// The lead of the line for search key 6 to 9 (9 for any other key): the
// part in front of its first column bar.
void put_lead(ListLine& out, int key, const LineFields& f) {
    if (key == 7) {
        out.put(f.grower_alt_code);
        out.put(' ');
        out.put(shown_name(f).substr(0, 11));
    } else if (key == 8) {
        out.put(shown_name(f).substr(0, 22));
    } else {
        out.put_code(f.number, 5);
        return;
    }
    out.put(' ');
    out.put_code(f.grower, 4);
}

// The line for search key 6 to 9 (9 for any other key); the length of its
// lead.
size_t put_row(ListLine& out, int key, const LineFields& f) {
    const size_t start = out.text().size();
    put_lead(out, key, f);
    const size_t lead_length = out.text().size() - start;
    out.put(bar);
    const Valuation& v = f.v;
    const std::string_view description = f.in.type == 0 ? std::string_view(blank_description) : f.product_description;
    const auto kg = [&](float value) { out.put_masked(kg_mask, value); };
    const auto amount = [&](float value) { out.put_masked(amount_mask, value); };

    if (key == 6) {
        out.put(f.type);
        out.put(bar);
        out.put_code(f.product, 4);
        out.put(' ');
        out.put(description.substr(0, 5));
        out.put(bar);
        kg(v.gross);
        out.put(bar);
        kg(v.tare);
        out.put(bar);
        kg(static_cast<float>(v.crate_kg));
        out.put(bar);
        out.put_masked(percent_mask, f.in.waste_percent);
        out.put(' ');
        kg(static_cast<float>(v.waste_kg));
        out.put(bar);
        out.put_masked(percent_mask, f.in.allowance_percent);
        out.put(' ');
        kg(static_cast<float>(v.allowance_kg));
        out.put(bar);
        kg(v.net);
        out.put(bar);
        amount(v.taxable);
        out.put(bar);
        amount(v.vat);
        out.put(bar);
        amount(v.total);
        out.put(bar);
        out.put_code(f.grower, 4);
        return lead_length;
    }
    // The rest is the same for keys 7 to 9 up to the total; its first 8
    // bytes are those of rest_head.
    out.put(f.type);
    out.put(bar);
    out.put(f.receipt_number);
    out.put(' ');
    put_date(out, f.receipt_date);
    out.put(bar);
    out.put(f.ddt_number);
    out.put(' ');
    put_date(out, f.ddt_date);
    out.put(bar);
    out.put_code(f.product, 4);
    out.put(' ');
    out.put(description.substr(0, 25));
    out.put(bar);
    kg(v.net);
    out.put(' ');
    out.put(bar);
    out.put_masked(value_mask, v.total);
    out.put(bar);
    if (key == 7 || key == 8) {
        out.put_code(f.number, 5);
    } else {
        out.put_code(f.grower, 4);
        out.put(' ');
        out.put(shown_name(f).substr(0, 22));
    }
    return lead_length;
}

// The first 8 bytes after the lead's bar of a line of key 7 or 8, in byte
// order: the type (1 byte), a bar, the receipt number (5) and a blank.
std::uint64_t rest_head(std::string_view type, std::string_view receipt_number) {
    const char bytes[8] = {type[0],           bar, receipt_number[0], receipt_number[1], receipt_number[2],
                           receipt_number[3], receipt_number[4], ' '};
    std::uint64_t head = 0;
    for (char c : bytes) head = head << 8 | static_cast<unsigned char>(c);
    return head;
}

// Whether every column of the line has its usual width: codes within their
// places, numbers within their masks (none shown with "%"), dates of six
// digits or blank. Such a line is as long as any other of its key.
bool usual_widths(int key, const LineFields& f) {
    const auto fits = [](float value, float below) { return value > -below && value < below; };
    // Within 4 places: -999 to 9999; within 5: -9999 to 99999.
    const auto code_fits = [](long code, long below) { return code > -below / 10 && code < below; };
    const Valuation& v = f.v;
    if (!code_fits(f.number, 100000) || !code_fits(f.product, 10000) || !code_fits(f.grower, 10000)) return false;
    if (!fits(v.net, 999999)) return false;
    if (key == 6)
        return fits(v.gross, 999999) && fits(v.tare, 999999) && fits(static_cast<float>(v.crate_kg), 999999) &&
               fits(static_cast<float>(v.waste_kg), 999999) && fits(static_cast<float>(v.allowance_kg), 999999) &&
               fits(f.in.waste_percent, 9) && fits(f.in.allowance_percent, 9) && fits(v.taxable, 9999) &&
               fits(v.vat, 9999) && fits(v.total, 9999);
    const auto usual_date = [](std::string_view d) {
        return d.size() == 6 && (std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
                                 d.find_first_not_of(' ') == std::string_view::npos);
    };
    return fits(v.total, 99999) && usual_date(f.receipt_date) && usual_date(f.ddt_date);
}

// The length of a line of the key whose columns all have their usual width.
size_t written_usual_length(int key) {
    const std::string blanks(55, ' ');
    LineFields f;
    f.number = 1;
    f.type = std::string_view(blanks).substr(0, 1);
    f.receipt_number = f.ddt_number = std::string_view(blanks).substr(0, 5);
    f.receipt_date = f.ddt_date = std::string_view(blanks).substr(0, 6);
    f.grower_name = std::string_view(blanks).substr(0, 40);
    f.grower_alt_code = std::string_view(blanks).substr(0, 10);
    f.product_description = blanks;
    ListLine line;
    put_row(line, key, f);
    return line.text().size();
}

size_t usual_length(int key) {
    static const size_t lengths[] = {written_usual_length(6), written_usual_length(7), written_usual_length(8),
                                     written_usual_length(9)};
    return lengths[key >= 6 && key <= 8 ? key - 6 : 3];
}

}  // namespace

// The grower, product and crate type records the deliveries name, each read
// once per list; codes are record numbers, so most fit a table.
class DeliveryTable::Names {
public:
    explicit Names(archives::Archive& archive) : archive_(archive) {}

    struct Named {
        std::string name, alt_code;  // fitted to the lines' widths
        float kg = 0;
    };

    const Named& get(int slot, long code) {
        const int t = slot == archives::Party_slot ? 0 : slot == archives::Artico_slot ? 1 : 2;
        if (code <= 0) return none_[t];
        std::vector<const Named*>& index = index_[t];
        if (code < kTable) {
            if (static_cast<size_t>(code) >= index.size()) index.resize(static_cast<size_t>(code) + 1, nullptr);
            const Named*& at = index[static_cast<size_t>(code)];
            if (!at) at = &load(slot, code);
            return *at;
        }
        const auto found = far_.find({slot, code});
        return found != far_.end() ? *found->second : *(far_[{slot, code}] = &load(slot, code));
    }

private:
    static constexpr long kTable = 1 << 17;

    // Read once, kept in place for the list's life.
    const Named& load(int slot, long code) {
        Named& n = store_.emplace_back();
        archive_.get(slot, code);
        const archives::Record& buffer = archive_.buffer(slot);
        if (slot == archives::Party_slot) {
            archives::Party grower;
            archives::L_2(buffer, grower);
            n.name = first(grower.party_name, 40);
            n.alt_code = first(grower.party_alt_code, 10);
        } else if (slot == archives::Artico_slot) {
            archives::Artico product;
            archives::L_6(buffer, product);
            n.name = first(product.art_description, 55);
        } else {
            archives::Cestel crate;
            archives::L_310(buffer, crate);
            n.kg = crate.crate_kg.value;
        }
        return n;
    }

    archives::Archive& archive_;
    std::deque<Named> store_;  // growing keeps the records handed out in place
    std::vector<const Named*> index_[3];  // growers, products, crate types by code
    std::map<std::pair<int, long>, const Named*> far_;
    const Named none_[3] = {{blank_name, std::string(10, ' '), 0}, {blank_description, {}, 0}, {}};
};

namespace {

using Names = DeliveryTable::Names;

// The first bytes of a delivery record, all that a line shows (the fields
// of L_302 up to the VAT rate), with NUL read as blank as L_302 reads them.
class DeliveryHead {
public:
    static constexpr size_t size = 112;
    static_assert(size % 8 == 0);
    explicit DeliveryHead(std::string_view record) {
        // Eight bytes at a time: the high bit of each NUL byte found (and no
        // other), made a blank.
        constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
        for (size_t i = 0; i < size; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, record.data() + i, 8);
            const std::uint64_t nul = ~(((w & low7) + low7) | w | low7);
            w |= (nul >> 7) * 0x20;
            std::memcpy(bytes_ + i, &w, 8);
        }
    }
    std::string_view at(size_t offset, size_t width) const { return std::string_view(bytes_ + offset, width); }
    float number(size_t offset, size_t width) const { return archives::read_single(at(offset, width)); }

private:
    char bytes_[size];
};

// The number fields of the deliveries read one after another: a field that
// holds the text it held in the delivery before has the value it had (a
// season's deliveries mostly repeat their tare, percentages, price, VAT
// rate, crate type and product).
class FieldReader {
public:
    template <size_t width>
    float number(const DeliveryHead& r, size_t offset) {
        Last<float>& last = numbers_[offset % std::size(numbers_)];
        if (!seen<width>(last, r, offset)) last.value = read_number<width>(r.at(offset, width));
        return last.value;
    }
    template <size_t width>
    long code(const DeliveryHead& r, size_t offset) {
        Last<long>& last = codes_[offset % std::size(codes_)];
        if (!seen<width>(last, r, offset)) last.value = code_of(r.at(offset, width));
        return last.value;
    }

private:
    // read_single of the field: whole kilograms, types and codes are mostly
    // digits between blanks, whose value is their own (read_single's too,
    // as it reads them without a fraction or an exponent).
    template <size_t width>
    static float read_number(std::string_view text) {
        size_t i = 0;
        while (i < width && text[i] == ' ') ++i;
        std::uint32_t whole = 0;
        size_t digits = 0;
        for (; i < width && text[i] >= '0' && text[i] <= '9' && digits < 9; ++i, ++digits)
            whole = whole * 10 + static_cast<std::uint32_t>(text[i] - '0');
        while (i < width && text[i] == ' ') ++i;
        if (digits > 0 && i == width) return static_cast<float>(whole);
        return archives::read_single(text);
    }

    template <typename T>
    struct Last {
        size_t offset = static_cast<size_t>(-1);  // none yet
        char text[10] = {};
        T value{};
    };
    // Whether the field holds the text it held last; if not, it is noted
    // for the value to be read.
    template <size_t width, typename T>
    [[gnu::always_inline]] static bool seen(Last<T>& last, const DeliveryHead& r, size_t offset) {
        static_assert(width <= sizeof last.text);
        const char* text = r.at(offset, width).data();
        if (last.offset == offset && std::memcmp(last.text, text, width) == 0) return true;
        last.offset = offset;
        std::memcpy(last.text, text, width);
        return false;
    }
    Last<float> numbers_[19];  // by offset: the fields' offsets differ modulo 19
    Last<long> codes_[19];
};

// Every delivery from 1 to `count` in order, looked at in place: `add`
// sees its number and its record. Should MOVAGR be cut short meanwhile, a
// run starts over from the rows it had before it.
template <typename Rows, typename Add>
void scan_deliveries(archives::Archive& archive, long count, Rows& rows, Add add) {
    constexpr long run = 1024, ahead = 16;
    constexpr size_t length = archives::Movagr_length;
    static_assert(DeliveryHead::size <= length);
    const archives::DataFile& file = archive.file(archives::Movagr_slot);
    std::string spare;
    for (long from = 1; from <= count; from += run) {
        const long n = std::min(run, count - from + 1);
        const size_t before = rows.size();
        file.scan_run(
            from, n, spare,
            [&](std::string_view records) {
                for (long i = 0; i < n; ++i) {
                    // The records lie 1000 bytes apart: the fields of one a
                    // few records ahead are asked for while this one is built.
                    if (i + ahead < n) {
                        const char* next = records.data() + static_cast<size_t>(i + ahead) * length;
                        __builtin_prefetch(next);
                        __builtin_prefetch(next + 64);
                        __builtin_prefetch(next + DeliveryHead::size - 1);
                    }
                    add(from + i, records.substr(static_cast<size_t>(i) * length, length));
                }
            },
            [&] { rows.resize(before); });
    }
}

}  // namespace

// A delivery as its lines show it: the stored texts they show (record bytes
// 0 to 27, NUL read as blank), its codes, the valuation's inputs and the
// names.
struct DeliveryTable::Entry {
    long number = 0;
    long grower = 0, product = 0;
    DeliveryInputs in;
    const Names::Named* grower_named = nullptr;
    const Names::Named* product_named = nullptr;
    char texts[28];
    // Whether every column has its usual width in the line of key 6, and in
    // those of keys 7 to 9.
    bool usual_by_value = false, usual_by_text = false;

    LineFields fields() const { return fields(CALCOLO(in)); }
    LineFields fields(const Valuation& v) const {
        const std::string_view t(texts, sizeof texts);
        LineFields f;
        f.number = number;
        f.type = t.substr(5, 1);
        f.receipt_number = t.substr(6, 5);
        f.receipt_date = t.substr(11, 6);
        f.ddt_number = t.substr(17, 5);
        f.ddt_date = t.substr(22, 6);
        f.grower = grower;
        f.product = product;
        f.in = in;
        f.v = v;
        f.grower_name = grower_named->name;
        f.grower_alt_code = grower_named->alt_code;
        f.product_description = product_named->name;
        return f;
    }
};

namespace {

// Delivery `number` read from the head of its record; `named(slot, code)`
// gives the record a code names.
template <typename Named>
void read_entry(DeliveryTable::Entry& e, long number, const DeliveryHead& r, long grower_code, FieldReader& fields,
                Named named) {
    e.number = number;
    std::memcpy(e.texts, r.at(0, sizeof e.texts).data(), sizeof e.texts);
    e.grower = grower_code;
    e.product = fields.code<5>(r, 39);
    e.grower_named = &named(archives::Party_slot, e.grower);
    e.product_named = &named(archives::Artico_slot, e.product);
    // As delivery_inputs takes them from the unpacked record.
    DeliveryInputs& in = e.in;
    in.type = static_cast<int>(fields.number<1>(r, 5));
    in.gross = fields.number<10>(r, 59);
    in.tare = fields.number<10>(r, 69);
    in.crates = fields.number<5>(r, 49);
    in.crate_unit_kg = fields.number<5>(r, 28) > 0 ? named(archives::Cestel_slot, fields.code<5>(r, 28)).kg : 0;
    in.waste_percent = fields.number<10>(r, 79);
    in.allowance_percent = fields.number<10>(r, 89);
    in.price = fields.number<10>(r, 99);
    in.vat_rate = fields.number<3>(r, 109);
}

// The entry valued (CALCOLO's refusal is thrown here, before anything is
// shown), and whether its lines' columns have their usual widths.
void value_entry(DeliveryTable::Entry& e) {
    const LineFields f = e.fields(CALCOLO(e.in));
    e.usual_by_value = usual_widths(6, f);
    e.usual_by_text = usual_widths(9, f);
}

}  // namespace

DeliveryTable::DeliveryTable(archives::Archive& archive, long count, std::optional<long> grower)
    : names_(std::make_unique<Names>(archive)) {
    if (!grower) entries_.reserve(static_cast<size_t>(std::max(count, 0L)));
    Names& names = *names_;
    FieldReader fields;
    scan_deliveries(archive, count, entries_, [&](long number, std::string_view record) {
        const DeliveryHead r(record);
        const long grower_code = fields.code<5>(r, 0);
        if (grower && grower_code != *grower) return;
        read_entry(entries_.emplace_back(), number, r, grower_code, fields,
                   [&](int slot, long code) -> const Names::Named& { return names.get(slot, code); });
    });
    // Valued apart from the reading, in a loop of its own: the valuations
    // of one delivery after another do not wait on each other.
    for (Entry& e : entries_) value_entry(e);
}

std::string stored_delivery_row(int key, long number, std::string_view record, const ListedDelivery& named) {
    std::string head(record.substr(0, DeliveryHead::size));
    head.resize(DeliveryHead::size, '\0');
    const DeliveryHead r(head);
    const Names::Named grower{first(named.grower_name, 40), first(named.grower_alt_code, 10), 0},
        product{first(named.product_description, 55), {}, 0}, crate{{}, {}, named.crate_kg};
    const Names::Named none_grower{blank_name, std::string(10, ' '), 0}, none_product{blank_description, {}, 0},
        none_crate{};
    FieldReader fields;
    DeliveryTable::Entry e;
    read_entry(e, number, r, fields.code<5>(r, 0), fields, [&](int slot, long code) -> const Names::Named& {
        if (slot == archives::Party_slot) return code > 0 ? grower : none_grower;
        if (slot == archives::Artico_slot) return code > 0 ? product : none_product;
        return code > 0 ? crate : none_crate;
    });
    value_entry(e);
    ListLine line;
    put_row(line, key, e.fields());
    return std::string(line.text());
}

DeliveryTable::~DeliveryTable() = default;

size_t DeliveryTable::size() const { return entries_.size(); }

long DeliveryTable::number(size_t i) const { return entries_[i].number; }

size_t DeliveryTable::put_row(ListLine& out, int key, size_t i) const {
    return citrus::put_row(out, key, entries_[i].fields());
}

std::string DeliveryTable::row(int key, size_t i) const {
    ListLine line;
    put_row(line, key, i);
    return std::string(line.text());
}

void DeliveryTable::put_lead(ListLine& out, int key, size_t i) const {
    citrus::put_lead(out, key, entries_[i].fields());
}

long DeliveryTable::grower(size_t i) const { return entries_[i].grower; }

bool DeliveryTable::cancelled(size_t i) const { return entries_[i].in.type == 0; }

std::uint64_t DeliveryTable::rest_head(size_t i) const {
    const char* t = entries_[i].texts;
    return citrus::rest_head(std::string_view(t + 5, 1), std::string_view(t + 6, 5));
}

size_t DeliveryTable::row_length(int key, size_t i) const {
    const Entry& e = entries_[i];
    if (key == 6 ? e.usual_by_value : e.usual_by_text) return usual_length(key);
    ListLine line;
    citrus::put_row(line, key, e.fields());
    return line.text().size();
}

DeliveryList::DeliveryList(const DeliveryTable& table, int key) : table_(table), key_(key) {
    const size_t n = table.size();
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), 0u);
    leads_.reserve(n);
    // Keys 6 and 9 lead with the delivery number in five places: the table's
    // order is the lines' order, and only the lines' lengths are needed.
    bool numbered = key != 7 && key != 8;
    for (size_t i = 0; numbered && i < n; ++i)
        numbered = table.number(i) >= 1 && table.number(i) <= 99999 &&
                   (i == 0 || table.number(i) > table.number(i - 1));
    if (numbered) {
        ListLine lead;
        for (size_t i = 0; i < n; ++i) {
            lead.clear();
            lead.put_code(table.number(i), 5);
            leads_.emplace_back(lead.text());
            longest_ = std::max(longest_, table.row_length(key, i));
        }
        return;
    }
    if (key != 7 && key != 8) {
        sort_whole_lines();
        return;
    }
    // Keys 7 and 8 lead with the grower: most lines share their lead with
    // many others. The few leads are put in order once, and then each line
    // goes by its lead's place and the rest of it, written only for lines
    // whose lead and first 8 bytes after it are those of another. A line is
    // its lead, a bar and the rest, so this is the lines' order as long as
    // no lead with its bar begins another lead, that is as long as no lead
    // holds a bar of its own; otherwise the whole lines are sorted.
    // The lead of each grower, cancelled or not: by code where codes are
    // record numbers, else looked up.
    std::vector<int> lead_by_code;
    std::unordered_map<long long, unsigned> lead_of;
    std::vector<std::string> leads;
    std::vector<unsigned> lead_index(n);
    std::vector<std::uint64_t> heads(n);
    size_t longest = 0;
    ListLine line;
    bool bar_inside = false;
    for (size_t i = 0; i < n; ++i) {
        const long code = table.grower(i);
        const size_t slot = static_cast<size_t>(code) * 2 + (table.cancelled(i) ? 1 : 0);
        int* by_code = nullptr;
        if (code >= 0 && code < (1 << 17)) {
            if (slot >= lead_by_code.size()) lead_by_code.resize(slot + 2, -1);
            by_code = &lead_by_code[slot];
        }
        unsigned& found = by_code ? reinterpret_cast<unsigned&>(*by_code)
                                  : lead_of.try_emplace(static_cast<long long>(code) * 2 + (table.cancelled(i) ? 1 : 0),
                                                        static_cast<unsigned>(-1))
                                        .first->second;
        if (found == static_cast<unsigned>(-1)) {
            found = static_cast<unsigned>(leads.size());
            line.clear();
            table.put_lead(line, key, i);
            leads.emplace_back(line.text());
            bar_inside = bar_inside || line.text().find(bar) != std::string_view::npos;
        }
        lead_index[i] = found;
        heads[i] = table.rest_head(i);
        longest = std::max(longest, table.row_length(key, i));
    }
    if (bar_inside) {
        sort_whole_lines();
        return;
    }
    // Each lead with its bar after it.
    const auto before = [&](unsigned x, unsigned y) {
        const std::string_view a = leads[x], b = leads[y];
        const size_t common = std::min(a.size(), b.size());
        if (const int c = a.substr(0, common).compare(b.substr(0, common)); c != 0 || a.size() == b.size())
            return c < 0;
        constexpr auto bar_code = static_cast<unsigned char>(bar);
        return a.size() < b.size() ? bar_code < static_cast<unsigned char>(b[common])
                                   : static_cast<unsigned char>(a[common]) < bar_code;
    };
    std::vector<unsigned> by_lead(leads.size()), place(leads.size());
    std::iota(by_lead.begin(), by_lead.end(), 0u);
    std::sort(by_lead.begin(), by_lead.end(), before);
    // Equal leads (a cancelled delivery's and a grower's without a name) share
    // their place.
    for (unsigned k = 0, at = 0; k < by_lead.size(); ++k) {
        if (k > 0 && leads[by_lead[k]] != leads[by_lead[k - 1]]) ++at;
        place[by_lead[k]] = at;
    }
    longest_ = longest;
    std::unordered_map<unsigned, std::string> rests;  // written when a tie asks for them
    const auto rest = [&](unsigned i) -> std::string_view {
        const auto [at, added] = rests.try_emplace(i);
        if (added) {
            line.clear();
            const size_t lead_length = table.put_row(line, key, i);
            at->second = line.text().substr(lead_length + 1);
        }
        return at->second;
    };
    // Each line's lead place and the 8 bytes after its bar in one number,
    // with the bar and the blank among them (the same in every line) left
    // out: the place (16 bits), the type and the receipt number. Put in
    // order by its bytes, the lowest first, keeping the table's order among
    // equal ones; lines whose numbers are equal go by the rest of the line,
    // then by their place in the table.
    if (leads.size() <= 0xFFFF) {
        struct Item {
            std::uint64_t key;
            unsigned entry;
        };
        std::vector<Item> items(n), spare(n);
        for (unsigned i = 0; i < n; ++i)
            items[i] = {std::uint64_t{place[lead_index[i]]} << 48 | (heads[i] >> 56) << 40 |
                            (heads[i] >> 8 & 0xFFFFFFFFFFULL),
                        i};
        for (unsigned shift = 0; shift < 64; shift += 8) {
            size_t start[257] = {};
            for (const Item& item : items) ++start[(item.key >> shift & 0xFF) + 1];
            if (std::find(std::begin(start), std::end(start), n) != std::end(start)) continue;  // all alike
            for (size_t d = 1; d < 257; ++d) start[d] += start[d - 1];
            for (const Item& item : items) spare[start[item.key >> shift & 0xFF]++] = item;
            items.swap(spare);
        }
        for (size_t from = 0; from < n;) {
            size_t to = from + 1;
            while (to < n && items[to].key == items[from].key) ++to;
            const auto begin = items.begin();
            if (to - from > 1)
                std::sort(begin + static_cast<std::ptrdiff_t>(from), begin + static_cast<std::ptrdiff_t>(to),
                          [&](const Item& a, const Item& b) {
                              if (const int c = rest(a.entry).compare(rest(b.entry)); c != 0) return c < 0;
                              return a.entry < b.entry;
                          });
            from = to;
        }
        for (size_t p = 0; p < n; ++p) order_[p] = items[p].entry;
    } else {
        std::sort(order_.begin(), order_.end(), [&](unsigned a, unsigned b) {
            if (place[lead_index[a]] != place[lead_index[b]]) return place[lead_index[a]] < place[lead_index[b]];
            if (heads[a] != heads[b]) return heads[a] < heads[b];
            if (const int c = rest(a).compare(rest(b)); c != 0) return c < 0;
            return a < b;
        });
    }
    for (unsigned i : order_) leads_.push_back(leads[lead_index[i]]);
}

// Every line written, one after another, and sorted by its whole text.
void DeliveryList::sort_whole_lines() {
    const size_t n = table_.size();
    std::vector<size_t> lead_length(n);
    at_.resize(n + 1);
    written_.reserve(n * (usual_length(key_) + 1));
    ListLine line;
    for (size_t i = 0; i < n; ++i) {
        line.clear();
        lead_length[i] = table_.put_row(line, key_, i);
        at_[i] = written_.size();
        written_ += line.text();
        longest_ = std::max(longest_, line.text().size());
    }
    at_[n] = written_.size();
    const auto text = [&](unsigned i) { return std::string_view(written_).substr(at_[i], at_[i + 1] - at_[i]); };
    std::stable_sort(order_.begin(), order_.end(), [&](unsigned a, unsigned b) { return text(a) < text(b); });
    leads_.clear();
    for (unsigned i : order_) leads_.emplace_back(text(i).substr(0, lead_length[i]));
}

std::string DeliveryList::row(size_t position) const {
    const unsigned i = order_[position];
    if (at_.empty()) return table_.row(key_, i);
    return std::string(std::string_view(written_).substr(at_[i], at_[i + 1] - at_[i]));
}

std::string code_text(long code, size_t width) {
    ListLine text;
    text.put_code(code, width);
    return std::string(text.text());
}

std::string delivery_row(int key, const ListedDelivery& d) {
    const archives::Movagr& m = d.fields;
    const std::string type = first(m.delivery_type.text, 1), receipt = first(m.receipt_number, 5),
                      ddt = first(m.ddt_number, 5), name = first(d.grower_name, 40),
                      alt_code = first(d.grower_alt_code, 10), description = first(d.product_description, 55);
    LineFields f;
    f.number = d.number;
    f.type = type;
    f.receipt_number = receipt;
    f.receipt_date = m.receipt_date;
    f.ddt_number = ddt;
    f.ddt_date = m.ddt_date;
    f.grower = code_of(m.grower.text);
    f.product = code_of(m.product.text);
    f.in = delivery_inputs(m, d.crate_kg);
    f.v = CALCOLO(f.in);
    f.grower_name = name;
    f.grower_alt_code = alt_code;
    f.product_description = description;
    ListLine row;
    put_row(row, key, f);
    return std::string(row.text());
}

std::vector<std::string> delivery_rows(archives::Archive& archive, int key, long count) {
    const DeliveryTable table(archive, count);
    std::vector<std::string> rows;
    rows.reserve(table.size());
    for (size_t i = 0; i < table.size(); ++i) rows.push_back(table.row(key, i));
    return rows;
}

std::vector<std::string> grower_delivery_rows(archives::Archive& archive, long grower, long count) {
    const DeliveryTable table(archive, count, grower);
    std::vector<std::string> rows;
    for (size_t i = 0; i < table.size(); ++i) rows.push_back(table.row(9, i));
    return rows;
}

std::string delivery_heading(int key) {
    if (key == 6)
        return "Cod  \xB3T\xB3Prodotto  \xB3LordoKg\xB3Tara Kg\xB3" "CesteKg\xB3%Calo Peso    Kg\xB3%Abbuono      Kg\xB3"
               "NettoKg\xB3Imponib \xB3IVA     \xB3Valore  \xB3" "Forn";
    const std::string rest =
        "T\xB3" "Entrata       \xB3" "DDT           \xB3Prodotto                      \xB3Netto Kg\xB3Valore Eur\xB3";
    if (key == 9) return "Cod  \xB3" + rest + "Fornitore                    ";
    return "Fornitore                  \xB3" + rest + "Codic";
}

}  // namespace qira::citrus
