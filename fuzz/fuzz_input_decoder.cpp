// The terminal input decoder on any bytes: the events must be the same
// whether the bytes arrive at once or in pieces (the first byte sets the
// pieces' sizes), as a terminal may split its writes anywhere.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/console/input_decoder.h"

namespace {

using qira::console::Event;
using qira::console::InputDecoder;

void drain(InputDecoder& decoder, std::vector<Event>& events) {
    while (auto e = decoder.next()) events.push_back(*e);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes = qira::fuzz::as_text(data + 1, size - 1);
    std::vector<Event> whole, pieces;
    InputDecoder at_once;
    at_once.feed(bytes);
    drain(at_once, whole);
    at_once.expire();
    drain(at_once, whole);

    InputDecoder split;
    const size_t step = 1 + data[0] % 64;
    for (size_t at = 0; at < bytes.size(); at += step) {
        split.feed(bytes.substr(at, step));
        drain(split, pieces);
    }
    split.expire();
    drain(split, pieces);
    qira::fuzz::require(whole == pieces, "the same events whatever the pieces");
    qira::fuzz::require(!split.waiting() && !at_once.waiting(), "nothing held after the bytes expire");
    return 0;
}
