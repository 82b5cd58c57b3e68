// The citrus start words and the delivery valuation on any bytes: the words
// (split at NUL bytes) never give a year or company code that could lead a
// file name elsewhere, and any delivery record values without fault; an
// absurd weight is refused by its error, never computed on.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "archives/layouts.h"
#include "fuzz/fuzz_support.h"
#include "programs/ZAVEZA/citrusbase/citrus_words.h"
#include "programs/ZAVEZA/citrusbase/valuation.h"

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

    archives::Record record(archives::Movagr_length);
    std::copy_n(text.begin(), std::min(text.size(), record.size()), record.bytes().begin());
    archives::Movagr delivery;
    archives::L_302(record, delivery);
    const float crate_kg = size > 0 ? static_cast<float>(data[0]) / 8 : 0;
    try {
        const citrus::DeliveryInputs in = citrus::delivery_inputs(delivery, crate_kg);
        const citrus::Valuation v = citrus::CALCOLO(in);
        (void)citrus::valuation_texts(in, v);
        if (!citrus::vat_rate_counts(in.vat_rate)) fuzz::require(v.vat == 0, "no VAT outside the rule");
    } catch (const std::range_error&) {
    }
    return 0;
}
