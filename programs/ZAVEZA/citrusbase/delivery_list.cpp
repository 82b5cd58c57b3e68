#include "programs/ZAVEZA/citrusbase/delivery_list.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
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
    std::string_view grower_name, grower_alt_code, product_description;
};

const std::string blank_name(40, ' '), blank_description(55, ' ');

// The line for search key 6 to 9 (9 for any other key).
void put_row(ListLine& out, int key, const LineFields& f) {
    const Valuation v = CALCOLO(f.in);
    const bool cancelled = f.in.type == 0;
    const std::string_view name = cancelled ? std::string_view(blank_name) : f.grower_name;
    const std::string_view description = cancelled ? std::string_view(blank_description) : f.product_description;
    const auto kg = [&](float value) { out.put_masked(kg_mask, value); };
    const auto amount = [&](float value) { out.put_masked(amount_mask, value); };

    if (key == 6) {
        out.put_code(f.number, 5);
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
        return;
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
        out.put(bar);
        middle();
        out.put(bar);
        out.put_code(f.number, 5);
        return;
    }
    out.put_code(f.number, 5);
    out.put(bar);
    middle();
    out.put(bar);
    out.put_code(f.grower, 4);
    out.put(' ');
    out.put(name.substr(0, 22));
}

// The grower, product and crate type records the deliveries name, each read
// once per list; codes are record numbers, so most fit a table.
class NamedRecords {
public:
    explicit NamedRecords(archives::Archive& archive) : archive_(archive) {}

    struct Named {
        bool read = false;
        std::string name, alt_code;  // fitted to the lines' widths
        float kg = 0;
    };

    const Named& get(int slot, long code) {
        if (code <= 0) return slot == archives::Party_slot ? none_grower_ : slot == archives::Artico_slot ? none_product_ : none_crate_;
        Named* n = nullptr;
        if (code < kTable) {
            std::deque<Named>& table = tables_[slot == archives::Party_slot ? 0 : slot == archives::Artico_slot ? 1 : 2];
            if (static_cast<size_t>(code) >= table.size()) table.resize(static_cast<size_t>(code) + 1);
            n = &table[static_cast<size_t>(code)];
        } else {
            n = &far_[{slot, code}];
        }
        if (!n->read) load(slot, code, *n);
        return *n;
    }

private:
    static constexpr long kTable = 1 << 17;

    void load(int slot, long code, Named& n) {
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
        n.read = true;
    }

    archives::Archive& archive_;
    std::deque<Named> tables_[3];  // growing keeps the texts handed out in place
    std::map<std::pair<int, long>, Named> far_;
    const Named none_grower_{true, blank_name, std::string(10, ' '), 0};
    const Named none_product_{true, blank_description, {}, 0};
    const Named none_crate_{true, {}, {}, 0};
};

// The first bytes of a delivery record, all that a line shows (the fields
// of L_302 up to the VAT rate), with NUL read as blank as L_302 reads them.
class DeliveryHead {
public:
    static constexpr size_t size = 112;
    explicit DeliveryHead(std::string_view record) {
        std::memcpy(bytes_, record.data(), size);
        for (char& c : bytes_)
            if (c == '\0') c = ' ';
    }
    std::string_view at(size_t offset, size_t width) const { return std::string_view(bytes_ + offset, width); }
    float number(size_t offset, size_t width) const { return archives::read_single(at(offset, width)); }

private:
    char bytes_[size];
};

// The line fields of delivery `number` from its record as stored in MOVAGR.
LineFields line_fields(long number, const DeliveryHead& r, NamedRecords& named) {
    LineFields f;
    f.number = number;
    f.type = r.at(5, 1);
    f.receipt_number = r.at(6, 5);
    f.receipt_date = r.at(11, 6);
    f.ddt_number = r.at(17, 5);
    f.ddt_date = r.at(22, 6);
    f.grower = code_of(r.at(0, 5));
    f.product = code_of(r.at(39, 5));
    const NamedRecords::Named& grower = named.get(archives::Party_slot, f.grower);
    f.grower_name = grower.name;
    f.grower_alt_code = grower.alt_code;
    f.product_description = named.get(archives::Artico_slot, f.product).name;
    // As delivery_inputs takes them from the unpacked record.
    DeliveryInputs& in = f.in;
    in.type = static_cast<int>(r.number(5, 1));
    in.gross = r.number(59, 10);
    in.tare = r.number(69, 10);
    in.crates = r.number(49, 5);
    in.crate_unit_kg = r.number(28, 5) > 0 ? named.get(archives::Cestel_slot, code_of(r.at(28, 5))).kg : 0;
    in.waste_percent = r.number(79, 10);
    in.allowance_percent = r.number(89, 10);
    in.price = r.number(99, 10);
    in.vat_rate = r.number(109, 3);
    return f;
}

// Every delivery from 1 to `count` in order, looked at in place: `add`
// sees its number and its record. Should MOVAGR be cut short meanwhile, a
// run starts over from the rows it had before it.
template <typename Add>
void scan_deliveries(archives::Archive& archive, long count, std::vector<std::string>& rows, Add add) {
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
    f.grower_name = name;
    f.grower_alt_code = alt_code;
    f.product_description = description;
    ListLine row;
    put_row(row, key, f);
    return std::string(row.text());
}

std::vector<std::string> delivery_rows(archives::Archive& archive, int key, long count) {
    std::vector<std::string> rows;
    rows.reserve(static_cast<size_t>(std::max(count, 0L)));
    NamedRecords named(archive);
    ListLine line;
    scan_deliveries(archive, count, rows, [&](long number, std::string_view record) {
        line.clear();
        put_row(line, key, line_fields(number, DeliveryHead(record), named));
        rows.emplace_back(line.text());
    });
    return rows;
}

std::vector<std::string> grower_delivery_rows(archives::Archive& archive, long grower, long count) {
    std::vector<std::string> rows;
    NamedRecords named(archive);
    ListLine line;
    scan_deliveries(archive, count, rows, [&](long number, std::string_view record) {
        const DeliveryHead head(record);
        if (code_of(head.at(0, 5)) != grower) return;
        line.clear();
        put_row(line, 9, line_fields(number, head, named));
        rows.emplace_back(line.text());
    });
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
