// The number-text reader on any field text, and the writers on what it
// reads: no fault, the quick reading of plain numbers is the full reading,
// a finite reading stays finite through the single precision form, and
// what the writer writes reads back.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "archives/numtext.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira::archives;
    const std::string_view text = qira::fuzz::as_text(data, size);
    const double value = read_number(text);
    const float single = read_single(text);
    qira::fuzz::require(!std::isnan(value), "a number text never reads NaN");
    // The quick reading of plain numbers gives what the full reader gives, to the bit.
    const double full = read_number_in_full(text);
    const float full_single = static_cast<float>(full);
    qira::fuzz::require(std::memcmp(&value, &full, sizeof value) == 0, "read_number reads as the full reader");
    qira::fuzz::require(std::memcmp(&single, &full_single, sizeof single) == 0, "read_single reads as the full reader");
    // A decimal text reads as strtod reads it (in the C locale, which the
    // fuzzer keeps): the same value, the same underflow and overflow.
    size_t i = text.find_first_not_of(' ');
    if (i != std::string_view::npos && (text[i] == '-' || text[i] == '+')) ++i;
    const bool decimal = i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) ||
                                             (text[i] == '.' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))) &&
                         !(text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X'));
    if (decimal) {
        const std::string copy(text);
        qira::fuzz::require(value == std::strtod(copy.c_str(), nullptr), "a number text reads as strtod reads it");
    }
    const std::string written = number_text(single);
    const float back = read_single(written);
    qira::fuzz::require(std::isfinite(back), "a written number reads back finite");
    if (std::isfinite(single) && single != 0)
        qira::fuzz::require(std::fabs(back - single) <= std::fabs(single) * 1e-6f, "a written number reads back as itself");
    const double wide = read_number(number_text_double(value));
    if (std::isfinite(value) && value != 0)
        qira::fuzz::require(std::fabs(wide - value) <= std::fabs(value) * 1e-14, "a written double reads back as itself");
    (void)number_text_blank(single);
    (void)ZERSIN(text, size > 0 ? data[0] % 24 : 0);
    return 0;
}
