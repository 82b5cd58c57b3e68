// The delivery receipt ("bolletta di carico") of one citrus delivery as one
// PCL page: only the variable data at fixed places, to be laid over the
// printed form BUONOC.PDF. Every text from the records passes through
// print_text, so no stored byte can act as a printer command.
#pragma once

#include <string>
#include <string_view>

#include "archives/layouts.h"

namespace qira::citrustools {

inline constexpr std::string_view receipt_font_file = "fon612.prn";
inline constexpr std::string_view receipt_form_file = "BUONOC.PDF";

struct ReceiptSources {
    archives::Dikta company;
    archives::Movagr delivery;
    archives::Party supplier;         // blank when the delivery names none
    std::string product_description;  // the article's 55 characters
    float crate_unit_kg = 0;          // 0 when the delivery has no crate type
    std::string carrier_name;         // empty when the delivery names none
};

// "MITTENTE    ", "DESTINATARIO", "VETTORE     " for P, C, T; else empty.
std::string transport_text(std::string_view code);
// "INDUSTRIA", "COMMERCIO", "ALTRO" for types 1 to 3; else empty.
std::string delivery_type_text(long type);

// The page from its set-up line to the form feed. Throws std::range_error
// when the weights are absurd (the valuation's refusal).
std::string receipt_page(const ReceiptSources& sources);

}  // namespace qira::citrustools
