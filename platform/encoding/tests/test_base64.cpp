/*
 * Checks the encoder against known texts, all byte values and a string that already has content.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/encoding/base64.h"

namespace {

using qira::encoding::append_base64;
using qira::encoding::base64;

TEST(Base64, EncodesTheStandardVectorsWithTheirPadding) {
    // RFC 4648's test vectors: every length of the last group.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) EXPECT_EQ(base64(plain), encoded) << plain;
}

TEST(Base64, EveryByteValueAndAppendKeepsWhatWasThere) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string encoded = base64(all);
    EXPECT_EQ(encoded.substr(0, 8), "AAECAwQF");
    // 256 is 85 * 3 + 1, so the last group holds the single byte 0xff and ends in two padding
    // signs.
    EXPECT_EQ(encoded.substr(encoded.size() - 8), "/P3+/w==");
    std::string out = "x:";
    append_base64(out, "\xff\xfe");
    // The 16 bits split into 63, 63 and 56, which are the digits "/", "/" and "4".
    EXPECT_EQ(out, "x://4=");
}

}  // namespace
