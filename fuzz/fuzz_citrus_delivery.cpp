// The citrus start words, the delivery valuation and the list lines on any
// bytes: the words (split at NUL bytes) never give a year or company code
// that could lead a file name elsewhere; any delivery record, with any
// grower, product, crate type and carrier records, values and lists
// without fault, the lists' reading of the record in place giving the
// unpacked record's lines; an absurd weight is refused by its error, never
// computed on.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "fuzz/fuzz_records.h"
#include "fuzz/fuzz_support.h"
#include "citrus/citrus_words.h"
#include "citrus/delivery_list.h"
#include "citrus/pick_rows.h"
#include "citrus/valuation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira;
    const std::string_view text = fuzz::as_text(data, size);

    std::vector<std::string> args(1);
    for (char c : text) {
        if (c == '\0')
            args.emplace_back();
        else
            args.back() += c;
    }
    const citrus::CitrusWords words = citrus::read_citrus_words(args, "24", "001");
    fuzz::require(words.year_code.size() == 2 && std::all_of(words.year_code.begin(), words.year_code.end(),
                                                             [](char c) { return c >= '0' && c <= '9'; }),
                  "a year code is two digits");
    fuzz::require(words.company_code.size() == 3 &&
                      std::all_of(words.company_code.begin(), words.company_code.end(),
                                  [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }),
                  "a company code is three of 0-9 A-Z");

    // Every record from the same bytes, each of its own length.
    const auto record_of = [&](size_t length) { return fuzz::record_from(text, length); };
    citrus::ListedDelivery d;
    d.number = static_cast<long>(size);
    archives::L_302(record_of(archives::Movagr_length), d.fields);
    archives::Party grower;
    archives::Artico product;
    archives::Cestel crate;
    archives::L_2(record_of(archives::Party_length), grower);
    archives::L_6(record_of(archives::Artico_length), product);
    archives::L_310(record_of(archives::Cestel_length), crate);
    d.grower_name = grower.party_name;
    d.grower_alt_code = grower.party_alt_code;
    d.product_description = product.art_description;
    d.crate_kg = crate.crate_kg.value;
    archives::Vettor carrier;
    archives::L_23(record_of(archives::Vettor_length), carrier);
    for (int key = 6; key <= 9; ++key) {
        (void)citrus::grower_row(key, d.number, grower);
        (void)citrus::product_row(key, d.number, product);
    }
    (void)citrus::crate_row(d.number, crate);
    (void)citrus::carrier_row(d.number, carrier);
    try {
        const citrus::DeliveryInputs in = citrus::delivery_inputs(d.fields, d.crate_kg);
        const citrus::Valuation v = citrus::CALCOLO(in);
        (void)citrus::valuation_texts(in, v);
        if (!citrus::vat_rate_counts(in.vat_rate)) fuzz::require(v.vat == 0, "no VAT outside the rule");
        for (int key = 6; key <= 9; ++key) (void)citrus::delivery_row(key, d);
        // The lists read the record in place, without unpacking it: each of
        // their lines must be the unpacked record's, with the names blank
        // (and no crate weight) where a code is 0, as the lists take them.
        citrus::ListedDelivery listed = d;
        if (archives::whole(d.fields.grower.text) <= 0) listed.grower_name = listed.grower_alt_code = "";
        if (archives::whole(d.fields.product.text) <= 0) listed.product_description = "";
        if (archives::whole(d.fields.crate_type.text) <= 0) listed.crate_kg = 0;
        const archives::Record record = record_of(archives::Movagr_length);
        for (int key = 6; key <= 9; ++key)
            fuzz::require(citrus::stored_delivery_row(key, d.number, record.bytes(), listed) ==
                              citrus::delivery_row(key, listed),
                          "a list's line as the unpacked record's");
    } catch (const std::range_error&) {
    }
    return 0;
}
