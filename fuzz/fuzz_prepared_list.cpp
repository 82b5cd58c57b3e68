// The keys an article list prepared by itemlists holds, over any file text:
// never negative, and the same whatever follows the list's last line end.
#include "fuzz/fuzz_support.h"
#include "programs/itemdesk/prepared_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira;
    const std::string_view text = fuzz::as_text(data, size);
    const long highest = itemdesk::highest_list_key(text);
    fuzz::require(highest >= 0, "a key is never below 0");
    const std::string with_end = std::string(text) + "\r\n";
    fuzz::require(itemdesk::highest_list_key(with_end) == highest, "a last line end changes nothing");
    return 0;
}
