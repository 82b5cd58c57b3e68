// A season of deliveries as the files may really hold them: codes of
// growers, products and crate types that exist, that do not and that are
// 0; numbers typed in every form the fields take (blanks, decimals, signs,
// exponents, NUL bytes); cancelled deliveries; dates whole, short, blank
// and zero; values too wide for the lists' masks.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "testsupport/records.h"

namespace qira::citrus::testing {

inline constexpr long odd_delivery_count = 1300;  // more than one run of records

// Growers, products and crate types are put before the deliveries that point at them by code. The
// season is the same on each run, since the draws start from a fixed seed. The files stay open
// afterwards, so a reader that wants them opened afresh closes the archive first.
inline void write_odd_season(testsupport::RecordFolder& folder) {
    using namespace std::string_literals;
    archives::Archive& a = folder.archive();
    a.set_party_type(2);
    for (long k = 1; k <= 9; ++k) {
        archives::Party grower;
        // Grower 3's name keeps its two NUL bytes because the s suffix takes the literal's whole
        // length; a plain C string would end at ROSSI. Grower 4's 40 letters overflow the 22
        // columns the lists give a name.
        grower.party_name = k == 3 ? "ROSSI\0\0MARIO"s : k == 4 ? std::string(40, 'W') : "PRODUTTORE " + std::to_string(k);
        grower.party_alt_code = k % 2 ? "ALT" + std::to_string(k) : "";
        folder.put(archives::Party_slot, k, grower, archives::W_2);
    }
    for (long k = 1; k <= 2; ++k) {
        archives::Artico product;
        product.art_description = k == 1 ? "ARANCE TAROCCO IGP DI SICILIA" : "LIMONI\0FEMMINELLO"s;
        folder.put(archives::Artico_slot, k, product, archives::W_6);
    }
    const float crate_kg[] = {1.5f, 0.75f, 2};
    for (long k = 1; k <= 3; ++k) {
        archives::Cestel crate;
        crate.crate_kg = archives::number_field(crate_kg[k - 1]);
        folder.put(archives::Cestel_slot, k, crate, archives::W_310);
    }

    // No grower here is spelled 8, although grower 8 has a record: the lists' test relies on that
    // for a grower without deliveries. Both "7" and "  7" mean grower 7, and 501 and 12345 lie
    // past the nine growers written.
    const std::array growers{"7"s, "  7"s, "0"s, ""s, "-3"s, "12345"s, "1E2"s, "\0\0 3"s, "501"s, "2.5"s, "4"s, "9"s};
    // The "1" stands twice so that live deliveries come up more often; "0" is a cancelled one.
    const std::array types{"1"s, "2"s, "3"s, "0"s, " "s, "\0"s, "9"s, "1"s};
    const std::array receipts{"123"s, "00042"s, ""s, "AB\0C"s, "99999"s};
    const std::array dates{"151024"s, "000000"s, ""s, "1510"s, "  1510"s, "15102\0"s, "abcdef"s, "010125"s, "31 224"s};
    const std::array crates{"1"s, "3"s, "0"s, ""s, "21"s, "-1"s, "0.5"s, "2"s};
    const std::array products{"1"s, "2"s, "0"s, "99"s, " 1"s};
    const std::array crate_counts{"20"s, "0"s, ""s, "3.5"s, "1000"s, "7"s};
    const std::array gross{"1000"s,     "40000"s, "1234.5"s, "99999999"s, "0"s,   "-5"s,    "1E3"s,
                           ".5"s,       "12345678"s, "977.25"s, "1500"s,   "2E7"s, "3.999999"s};
    const std::array tares{"50"s, "0"s, "1000.25"s, ""s, "12"s, "1E9"s};
    const std::array wastes{"3"s, "0"s, "2.5"s, ".00001"s, "12.34567"s, "100"s, "-2"s, "1.005"s};
    const std::array allowances{"2"s, "0"s, "1.5"s, "0.125"s, "33.3333"s};
    const std::array prices{"0.35"s, ".5"s, "1.2345"s, "0"s, "1000"s, "0.015"s, "9.99"s};
    const std::array vats{"4"s, "0"s, "10"s, "22"s, "100"s, "-4"s, "4.5"s};

    std::uint32_t seed = 12345;
    const auto pick = [&](const auto& choices) -> const std::string& {
        // The product wraps at 32 bits, and the low eight bits are dropped because they repeat
        // after short cycles. First draw: the seed becomes 3554416254, shifted 13884438, modulo
        // the 12 growers 6, which is "1E2". One more draw, or a changed order of draws, alters the
        // deliveries that follow.
        seed = seed * 1103515245u + 12345u;
        return choices[(seed >> 8) % choices.size()];
    };
    for (long k = 1; k <= odd_delivery_count; ++k) {
        archives::Movagr d;
        // Just the text of a number is set, and not through number_field, which would give it in
        // its own form instead of the odd one picked here.
        d.grower.text = pick(growers);
        d.delivery_type.text = pick(types);
        d.receipt_number = pick(receipts);
        d.receipt_date = pick(dates);
        d.ddt_number = pick(receipts);
        d.ddt_date = pick(dates);
        d.crate_type.text = pick(crates);
        d.product.text = pick(products);
        d.crates_delivered.text = pick(crate_counts);
        d.gross_kg.text = pick(gross);
        d.tare_kg.text = pick(tares);
        d.waste_percent.text = pick(wastes);
        d.allowance_percent.text = pick(allowances);
        d.price_per_kg.text = pick(prices);
        d.vat_rate.text = pick(vats);
        folder.put(archives::Movagr_slot, k, d, archives::W_302);
    }
}

}  // namespace qira::citrus::testing
