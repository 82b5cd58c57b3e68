// The automatic ISTAT codes over a town table and a party from outside: the
// first 500 bytes are the party record, the rest town records of 103 bytes
// (a last short one included).
#include <algorithm>
#include <string>

#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/record.h"
#include "fuzz/fuzz_support.h"
#include "programs/partydesk/istat_codes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira;
    const std::string_view bytes = fuzz::as_text(data, size);
    std::string record(bytes.substr(0, std::min<size_t>(archives::Party_length, bytes.size())));
    record.resize(archives::Party_length, '\0');
    const std::string_view towns = bytes.size() > archives::Party_length ? bytes.substr(archives::Party_length)
                                                                         : std::string_view{};
    for (bool supplier : {false, true}) {
        for (const auto& [name, value] : partydesk::istat_changes(record, towns, supplier)) {
            const archives::FieldLayout& f = archives::field_layout(archives::Party_slot, name);
            fuzz::require(value.size() <= f.width, "a new value fits its field");
        }
    }
    return 0;
}
