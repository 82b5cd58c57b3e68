// The input decoder fed as a terminal may deliver: the same bytes give the
// same events whether they come at once or in pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/input_decoder.h"

namespace qira::console {
namespace {

// Feeds the bytes piece by piece and takes the finished events after each feed, so an event
// completed early is seen before the next bytes arrive. expire() stands for the silence after the
// last byte: it settles what is still pending.
std::vector<Event> decode_in_pieces(const std::string& bytes, size_t piece) {
    InputDecoder decoder;
    std::vector<Event> out;
    for (size_t at = 0; at < bytes.size(); at += piece) {
        decoder.feed(std::string_view(bytes).substr(at, piece));
        while (auto e = decoder.next()) out.push_back(*e);
    }
    decoder.expire();
    while (auto e = decoder.next()) out.push_back(*e);
    return out;
}

TEST(InputDecoder, OverlongSequenceIsDroppedWholeHoweverItArrives) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Event> events;
    };
    // Dropping must go on to the sequence's end, across feeds. In the second case "1;5A" would be
    // Ctrl+Up by itself, but after 50 semicolons it must give neither that key nor stray
    // characters.
    const std::vector<Case> cases = {
        {"parameters past any real sequence", "\x1b[" + std::string(60, '1') + "~z", {Event::char_event('z')}},
        {"a key's form grown too long", "\x1b[" + std::string(50, ';') + "1;5A", {}},
        {"intermediates too long", "\x1b[1" + std::string(50, ' ') + "q!", {Event::char_event('!')}},
        {"SS3 modifier too long", "\x1bO" + std::string(50, '5') + "P", {}},
        {"broken off by a control byte", "\x1b[" + std::string(60, '2') + "\x03", {Event::char_event('c', ModCtrl)}},
        {"a real key after it", "\x1b[" + std::string(49, '1') + "~\x1b[15~", {Event::key_event(Key::F5)}},
    };
    // Sizes 1 to 48 cut the sequences at different places; the first size feeds all at once.
    for (const Case& c : cases)
        for (const size_t piece : {c.bytes.size(), size_t{1}, size_t{7}, size_t{16}, size_t{48}})
            EXPECT_EQ(decode_in_pieces(c.bytes, piece), c.events) << c.name << ", pieces of " << piece;
}

}  // namespace
}  // namespace qira::console
