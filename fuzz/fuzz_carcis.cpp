// tankdesk's reading of the oil-mill program's tank file CARCIS, on any
// text: no fault, one entry per tank asked, and every tank it takes sound
// (a category blank, "S" or 1 to 11; flags "X" or blank).
#include "fuzz/fuzz_support.h"
#include "programs/tankdesk/carcis.h"
#include "programs/tankdesk/tank_values.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira;
    if (size == 0) return 0;
    const long tanks = data[0] % 8;
    const tankdesk::CarcisFile file = tankdesk::read_carcis(fuzz::as_text(data + 1, size - 1), tanks);
    fuzz::require(static_cast<long>(file.tanks.size()) == tanks, "one entry per tank");
    for (const auto& t : file.tanks) {
        if (!t) continue;
        fuzz::require(tankdesk::valid_category(t->category), "category checked");
        for (const std::string* f : {&t->organic, &t->cold_extracted, &t->pdo, &t->pgi})
            fuzz::require(f->empty() || *f == "X", "flag checked");
    }
    return 0;
}
