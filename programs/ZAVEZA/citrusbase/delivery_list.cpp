#include "programs/ZAVEZA/citrusbase/delivery_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <numeric>
#include <string_view>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "programs/ZAVEZA/citrusbase/list_numbers.h"
#include "programs/ZAVEZA/citrusbase/valuation.h"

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

// The line for search key 6 to 9 (9 for any other key); the length of its
// lead, the part in front of the first column bar.
size_t put_row(ListLine& out, int key, const LineFields& f) {
    const size_t start = out.text().size();
    const auto lead = [&] { return out.text().size() - start; };
    const Valuation& v = f.v;
    const bool cancelled = f.in.type == 0;
    const std::string_view name = cancelled ? std::string_view(blank_name) : f.grower_name;
    const std::string_view description = cancelled ? std::string_view(blank_description) : f.product_description;
    const auto kg = [&](float value) { out.put_masked(kg_mask, value); };
    const auto amount = [&](float value) { out.put_masked(amount_mask, value); };

    if (key == 6) {
        out.put_code(f.number, 5);
        const size_t lead_length = lead();
        out.put(bar);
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

    const auto middle = [&] {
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
    };
    if (key == 7 || key == 8) {
        if (key == 7) {
            out.put(f.grower_alt_code);
            out.put(' ');
            out.put(name.substr(0, 11));
        } else {
            out.put(name.substr(0, 22));
        }
        out.put(' ');
        out.put_code(f.grower, 4);
        const size_t lead_length = lead();
        out.put(bar);
        middle();
        out.put(bar);
        out.put_code(f.number, 5);
        return lead_length;
    }
    out.put_code(f.number, 5);
    const size_t lead_length = lead();
    out.put(bar);
    middle();
    out.put(bar);
    out.put_code(f.grower, 4);
    out.put(' ');
    out.put(name.substr(0, 22));
    return lead_length;
}

// Whether every column of the line has its usual width: codes within their
// places, numbers within their masks (none shown with "%"), dates of six
// digits or blank. Such a line is as long as any other of its key.
bool usual_widths(int key, const LineFields& f) {
    const auto fits = [](float value, float below) { return value > -below && value < below; };
    const auto code_fits = [](long code, long places) { return code > -(places == 4 ? 1000 : 10000) && code < (places == 4 ? 10000 : 100000); };
    const Valuation& v = f.v;
    if (!code_fits(f.number, 5) || !code_fits(f.product, 4) || !code_fits(f.grower, 4)) return false;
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

// Every delivery from 1 to `count` in order, looked at in place: `add`
// sees its number and its record. Should MOVAGR be cut short meanwhile, a
// run starts over from the rows it had before it.
template <typename Rows, typename Add>
void scan_deliveries(archives::Archive& archive, long count, Rows& rows, Add add) {
    constexpr long run = 1024, ahead = 8;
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
// 0 to 27, NUL read as blank), its codes, the valuation and the names.
struct DeliveryTable::Entry {
    long number = 0;
    long grower = 0, product = 0;
    DeliveryInputs in;
    Valuation v;
    const Names::Named* grower_named = nullptr;
    const Names::Named* product_named = nullptr;
    char texts[28];

    LineFields fields() const {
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

DeliveryTable::DeliveryTable(archives::Archive& archive, long count, std::optional<long> grower)
    : names_(std::make_unique<Names>(archive)) {
    if (!grower) entries_.reserve(static_cast<size_t>(std::max(count, 0L)));
    Names& named = *names_;
    scan_deliveries(archive, count, entries_, [&](long number, std::string_view record) {
        const DeliveryHead r(record);
        const long grower_code = code_of(r.at(0, 5));
        if (grower && grower_code != *grower) return;
        Entry& e = entries_.emplace_back();
        e.number = number;
        std::memcpy(e.texts, r.at(0, sizeof e.texts).data(), sizeof e.texts);
        e.grower = grower_code;
        e.product = code_of(r.at(39, 5));
        e.grower_named = &named.get(archives::Party_slot, e.grower);
        e.product_named = &named.get(archives::Artico_slot, e.product);
        // As delivery_inputs takes them from the unpacked record.
        DeliveryInputs& in = e.in;
        in.type = static_cast<int>(r.number(5, 1));
        in.gross = r.number(59, 10);
        in.tare = r.number(69, 10);
        in.crates = r.number(49, 5);
        in.crate_unit_kg = r.number(28, 5) > 0 ? named.get(archives::Cestel_slot, code_of(r.at(28, 5))).kg : 0;
        in.waste_percent = r.number(79, 10);
        in.allowance_percent = r.number(89, 10);
        in.price = r.number(99, 10);
        in.vat_rate = r.number(109, 3);
        e.v = CALCOLO(in);
    });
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

size_t DeliveryTable::row_length(int key, size_t i) const {
    const LineFields f = entries_[i].fields();
    if (usual_widths(key, f)) return usual_length(key);
    ListLine line;
    citrus::put_row(line, key, f);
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
        numbered = table.number(i) >= 1 && table.number(i) <= 99999 && (i == 0 || table.number(i) > table.number(i - 1));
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
    // Otherwise the lines are written, one after another, and sorted.
    std::vector<size_t> lead_length(n);
    at_.resize(n + 1);
    ListLine line;
    for (size_t i = 0; i < n; ++i) {
        line.clear();
        lead_length[i] = table.put_row(line, key, i);
        at_[i] = written_.size();
        written_ += line.text();
        longest_ = std::max(longest_, line.text().size());
    }
    at_[n] = written_.size();
    const auto text = [&](unsigned i) { return std::string_view(written_).substr(at_[i], at_[i + 1] - at_[i]); };
    std::stable_sort(order_.begin(), order_.end(), [&](unsigned a, unsigned b) { return text(a) < text(b); });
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
