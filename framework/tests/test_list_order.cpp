// The order of a list sorted on keys (the rows compared only where their
// keys tie) against the order of the texts themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/list_core.h"

namespace qira::framework {
namespace {

// The first `width` bytes of a text as a number that orders as they do.
std::uint64_t key_of(const std::string& text, size_t width) {
    // Packs the first byte highest, so comparing numbers compares texts: "AB" becomes 0x4142
    // followed by six zero bytes. The zeros put a short text before its longer continuations, and
    // the unsigned cast puts bytes above 0x7F after ASCII.
    std::uint64_t key = 0;
    for (size_t i = 0; i < 8; ++i) key = key << 8 | (i < width && i < text.size() ? static_cast<unsigned char>(text[i]) : 0);
    return key;
}

// A fixed seed gives the same texts on every run. The high bits are used because the low bits of
// such a generator repeat quickly. Lengths run from 0 to `longest`, so empty texts occur too.
std::vector<std::string> random_texts(size_t n, const std::string& alphabet, size_t longest, unsigned seed) {
    std::vector<std::string> texts(n);
    for (std::string& t : texts) {
        seed = seed * 1103515245 + 12345;
        t.resize((seed >> 16) % (longest + 1));
        for (char& c : t) {
            seed = seed * 1103515245 + 12345;
            c = alphabet[(seed >> 16) % alphabet.size()];
        }
    }
    return texts;
}

TEST(ListOrder, KeyedOrderIsTheTextsOrderWithTiesInBothDirections) {
    std::vector<std::string> distinct;
    // 7919 shares no factor with 100000, so the 500 remainders differ and no two texts are equal.
    for (int k = 1; k <= 500; ++k) distinct.push_back("COMUNE " + std::to_string(k * 7919 % 100000));
    std::vector<std::string> in_order = distinct;
    std::sort(in_order.begin(), in_order.end());
    std::vector<std::string> reversed(in_order.rbegin(), in_order.rend());
    const struct {
        const char* what;
        std::vector<std::string> texts;
    } cases[] = {
        {"shuffled", distinct},
        {"in order", in_order},
        {"reversed", reversed},
        {"all equal", std::vector<std::string>(300, "SAN GIOVANNI")},
        {"ties past the key", {"SAN GIOVANNI IN FIORE", "SAN GIOVANNI A PIRO", "SAN GIOVANNI", "SAN GIOVANNI IN CROCE",
                               "SAN GIOVANNI A PIRO", "SAN GIORGIO", "SAN GIOVANNI IN CROCE "}},
        {"short alphabet, equal texts scattered", random_texts(3000, "AB ", 12, 7)},
        {"bytes above 0x7F", random_texts(2000, "a\xB3\x80\xFFz", 10, 11)},
        {"more rows than a row's number packs beside its key", random_texts(70000, "ABC", 14, 5)},
        {"one", {"ROMA"}},
        {"none", {}},
    };
    // A narrower key leaves more ties to `compare`; at width 0 the keys are all zero and the order
    // rests on it alone.
    for (const auto& c : cases)
        for (size_t width : {8u, 2u, 0u}) {  // a key of the first 8, 2 or no bytes
            std::vector<std::uint64_t> keys;
            for (const std::string& t : c.texts) keys.push_back(key_of(t, width));
            // Takes row numbers, not texts, so it must index the same list the keys were built
            // from, in the same order.
            const auto compare = [&](size_t a, size_t b) { return c.texts[a].compare(c.texts[b]); };
            for (std::int16_t sort : {1, -1, 0})
                EXPECT_EQ(keyed_order(keys, sort, compare), shown_order(c.texts, sort))
                    << c.what << ", key of " << width << " bytes, sort " << sort;
        }
}

}  // namespace
}  // namespace qira::framework
