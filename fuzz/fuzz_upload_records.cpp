// The upload movement record built from any field texts (one a line): every
// value is formatted or refused, the record keeps its 49 separators and its
// tail, and a record the check finds fault with always comes with a refusal;
// the operation-code filter keeps it sound.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "oilregister/upload_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira;
    namespace oil = oilregister;
    if (size < 8) return 0;
    oil::AdmittedFields admitted;
    for (size_t b = 0; b < 50; ++b) admitted.set(b, (data[b / 8] >> (b % 8)) & 1);
    const std::string_view text = fuzz::as_text(data + 7, size - 7);
    std::vector<std::string> values;
    size_t start = 0;
    while (values.size() < 49 && start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        values.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    oil::BuiltRecord built = oil::build_movement_record(values);
    const std::string& bytes = built.record.bytes();
    fuzz::require(bytes.size() == 879, "record of 879 bytes");
    fuzz::require(std::count(bytes.begin(), bytes.end(), ';') == 49, "49 separators");
    fuzz::require(bytes.substr(877) == "\r\n", "CR LF tail");
    const bool sound = oil::check_movement_record(built.record).empty();
    fuzz::require(sound || !built.refusals.empty(), "a faulty record comes with a refusal");
    oil::apply_code_rules(built.record, admitted);
    fuzz::require(std::count(bytes.begin(), bytes.end(), ';') == 49, "filtered: 49 separators");
    fuzz::require(!sound || oil::check_movement_record(built.record).empty(), "filtered record stays sound");
    return 0;
}
