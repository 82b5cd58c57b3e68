// The stored form of the program password: what it keeps, and the
// characters it cannot keep.
#include <gtest/gtest.h>

#include "framework/password.h"

using namespace qira::setupdesk::password;

TEST(Password, StoredFormReadsBackAsTheTenCharacters) {
    const char* cases[] = {"abc", "", "a b", "ZOT1234567", "   x"};
    for (const char* plain : cases) {
        const auto stored = encode(plain);
        ASSERT_TRUE(stored) << plain;
        EXPECT_EQ(stored->size(), kLength);
        std::string padded(plain);
        padded.resize(kLength, ' ');
        EXPECT_EQ(decode(*stored), padded) << plain;
        for (size_t i = 0; i < kLength; ++i) {
            // Blanks stay blanks; nothing else is stored as itself or as a blank.
            if (padded[i] == ' ') EXPECT_EQ((*stored)[i], ' ');
            else EXPECT_NE((*stored)[i], padded[i]);
        }
    }
    EXPECT_EQ(decode(std::string(kLength, '\0')), std::string(kLength, ' '));
}

TEST(Password, CharactersThatCannotBeStoredAreRefused) {
    EXPECT_FALSE(storable("ab\xF5"));
    EXPECT_FALSE(encode("ab\xF5"));
    EXPECT_FALSE(storable("12345678901"));  // longer than ten
    EXPECT_TRUE(storable("\xE0"));
}
