// paebill's reading of the document asked for, from the menu record's
// field or the argument, on any bytes: no fault, and only a number that
// names a document (1 and above) or none (0).
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "programs/paebill/paebill.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = qira::fuzz::as_text(data, size);
    const long from_menu = qira::paebill::handed_document({}, text);
    const long from_argument = qira::paebill::handed_document({std::string(text)}, "");
    qira::fuzz::require(from_menu >= 0 && from_argument >= 0, "a document number is never negative");
    qira::fuzz::require(from_menu == from_argument, "the menu field and the argument read alike");
    return 0;
}
