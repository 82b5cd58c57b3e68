#include "archives/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

using namespace qira::archives;

TEST(NumberText, WritesSevenSignificantDigits) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.5f, ".5"},
        {-2.25f, "-2.25"},
        {3, "3"},
        {0, "0"},
        {-0.0f, "0"},
        {12345678, "1.234568E+7"},
        {1234567, "1234567"},
        {10000000, "1E+7"},
        {-0.75f, "-.75"},
        {0.1f, ".1"},
        {123.456f, "123.456"},
        {2.0f / 3.0f, ".6666667"},
        {9999999.f, "9999999"},
        {-9999999.f, "-9999999"},
        {0.005f, ".005"},
        {1e-7f, ".0000001"},
        {1.5e-7f, "1.5E-7"},
        {0.01234567f, "1.234567E-2"},
        {1e20f, "1E+20"},
        {1234.5678f, "1234.568"},
        {99999.99f, "99999.99"},
    };
    for (const auto& c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.value;
}

TEST(NumberText, DoubleAndBlankForms) {
    EXPECT_EQ(number_text_double(0.1), ".1");
    EXPECT_EQ(number_text_double(12345678), "12345678");
    EXPECT_EQ(number_text_double(123456789012.345), "123456789012.345");
    EXPECT_EQ(number_text_double(1e15), "1E+15");
    EXPECT_EQ(number_text_double(-999999999999999), "-999999999999999");
    EXPECT_EQ(number_text_blank(12.5f), " 12.5");
    EXPECT_EQ(number_text_blank(-12.5f), "-12.5");
}

TEST(NumberText, ReadsBackWhatItWritesToSevenDigits) {
    for (float v : {0.5f, -2.25f, 12345678.f, 1.5e-7f, 1.0f / 3, 98765.43f, -1e-20f, 1.0f / 30})
        EXPECT_NEAR(read_single(number_text(v)), v, std::fabs(v) * 1e-6f) << v;
}

TEST(NumberText, ReadingAgreesWithTheLibraryToTheLastBit) {
    std::mt19937 random(7);
    std::uniform_int_distribution<long long> mantissa(0, 999999999999999LL);
    std::uniform_int_distribution<int> point(0, 15);
    for (int i = 0; i < 5000; ++i) {
        std::string text = std::to_string(mantissa(random));
        const size_t at = std::min<size_t>(static_cast<size_t>(point(random)), text.size());
        text.insert(text.size() - at, ".");
        EXPECT_EQ(read_number(text), std::strtod(text.c_str(), nullptr)) << text;
        EXPECT_EQ(read_number("-" + text), -std::strtod(text.c_str(), nullptr)) << text;
    }
}

TEST(NumberText, ReadingStopsAtTheFirstStrangeCharacter) {
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {" 12.5", 12.5},
        {"12.5   ", 12.5},
        {"-2.25", -2.25},
        {"+4", 4},
        {".5", 0.5},
        {"5.", 5},
        {"", 0},
        {"     ", 0},
        {std::string(5, '\0'), 0},
        {"12A34", 12},
        {"ABC", 0},
        {"1.234568E+7", 12345680},
        {"1.5E-7", 1.5e-7},
        {"2E", 2},
        {"2E+", 2},
        {"3e2x", 300},
        {"1.2.3", 1.2},
        {"-", 0},
        {".", 0},
        {"- 5", 0},
        {"7\0008", 7},
        {"1E999", HUGE_VAL},
        {"1E-999", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(read_number(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, OutOfRangeIsTheUnderflowOrOverflowThatStrtodGives) {
    // A long mantissa without an exponent, or an exponent that moves its
    // first digit the other way, decide it by where that digit lands.
    const std::string tiny = "." + std::string(400, '0') + "1";
    const std::string vast = "1" + std::string(400, '0');
    const std::string cases[] = {tiny, "-" + tiny, tiny + "E+50", vast, "-" + vast, vast + "E-50",
                                 vast + "E-500", "0." + std::string(330, '0') + "9E+700", "1E-999", "1E999"};
    for (const std::string& text : cases)
        EXPECT_EQ(read_number(text), std::strtod(text.c_str(), nullptr)) << text.substr(0, 12) << "... of " << text.size();
}

TEST(NumberText, ZersinPadsWithZeros) {
    EXPECT_EQ(ZERSIN("7", 3), "007");
    EXPECT_EQ(ZERSIN("12.5", 5), "012.5");
    EXPECT_EQ(ZERSIN("3.14159", 5), "03.14");
    EXPECT_EQ(ZERSIN("12", 1), "12");
    EXPECT_EQ(ZERSIN("0", 2), "00");
    EXPECT_EQ(ZERSIN("-5", 3), "-05");
}

// The quick reading of whole numbers must read every field as the number
// reader does.
TEST(WholeNumberTest, ReadsAsTheNumberReader) {
    struct Case {
        std::string text;
        long value;
    };
    for (const Case& c : {Case{"12", 12}, Case{"  12 ", 12}, Case{std::string("12\0\0\0", 5), 12},
                          Case{"", 0}, Case{"    ", 0}, Case{std::string("\0\0", 2), 0}, Case{"-5", -5},
                          Case{"12.7", 12}, Case{"1E3", 1000}, Case{"12 34", 12}, Case{"abc", 0},
                          Case{"1234567890", 1234567890},
                          // Damaged fields no count can hold read 0.
                          Case{"9E99", 0}, Case{"-9E99", 0}, Case{"nan", 0}}) {
        EXPECT_EQ(whole(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(WholeNumberTest, AValueBeyondAnyCountGivesZeroNeverAnUndefinedCast) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& [value, expected] :
         {std::pair{12.9, 12L}, std::pair{-3.7, -3L}, std::pair{999999999999999.0, 999999999999999L},
          std::pair{1e15, 0L}, std::pair{-1e15, 0L}, std::pair{1e38, 0L}, std::pair{inf, 0L}, std::pair{-inf, 0L},
          std::pair{std::numeric_limits<double>::quiet_NaN(), 0L}})
        EXPECT_EQ(whole(value), expected) << value;
    EXPECT_EQ(whole(read_single("1e38")), 0);  // a float field's value, as the programs hold it
}

// The quick reading of plain numbers must give, to the bit, what the full
// reader gives: every short text over the characters that matter, and many
// field-like texts (blanks, sign, digits either side of a point, and what
// may follow: blanks, NUL, an exponent, a stray letter or point).
TEST(NumberText, QuickReadingIsTheFullReadingToTheBit) {
    const auto same = [](std::string_view text) {
        const double quick = read_number(text), full = read_number_in_full(text);
        const float single = read_single(text), full_single = static_cast<float>(full);
        return std::memcmp(&quick, &full, sizeof quick) == 0 &&
               std::memcmp(&single, &full_single, sizeof single) == 0;
    };
    const char alphabet[] = {' ', '\0', '+', '-', '.', '0', '1', '7', '9', 'E', 'e', 'x'};
    std::string text;
    size_t failures = 0;
    for (size_t length = 0; length <= 6; ++length) {
        size_t combinations = 1;
        for (size_t i = 0; i < length; ++i) combinations *= sizeof alphabet;
        text.assign(length, ' ');
        for (size_t c = 0; c < combinations; ++c) {
            size_t rest = c;
            for (size_t i = 0; i < length; ++i, rest /= sizeof alphabet) text[i] = alphabet[rest % sizeof alphabet];
            if (!same(text) && ++failures < 10) ADD_FAILURE() << '"' << text << '"';
        }
    }
    std::mt19937 random(11);
    const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    const std::string tails[] = {"", " ", "    ", std::string(3, '\0'), "E5", "e-3", "E", "E+", "x", ".5", "-"};
    for (int i = 0; i < 1000000; ++i) {
        text.assign(static_cast<size_t>(pick(0, 3)), ' ');
        if (pick(0, 2) == 0) text += pick(0, 1) ? '-' : '+';
        for (int d = pick(0, 10); d > 0; --d) text += static_cast<char>('0' + pick(0, 9));
        if (pick(0, 3) != 0) {
            text += '.';
            for (int d = pick(0, 10); d > 0; --d) text += static_cast<char>('0' + pick(0, 9));
        }
        text += tails[pick(0, std::size(tails) - 1)];
        // Cut or padded to a field's width, as the records hold them.
        const int width = pick(0, 3);
        if (width == 1) text.resize(std::min<size_t>(text.size(), static_cast<size_t>(pick(1, 16))));
        if (width == 2) text.resize(static_cast<size_t>(pick(10, 20)), ' ');
        if (!same(text) && ++failures < 10) ADD_FAILURE() << '"' << text << '"';
    }
    EXPECT_EQ(failures, 0u);
}

// Where the double lies halfway between two floats (or one unit of the last
// decimal either side), rounding it again must give what rounding the exact
// quotient to a double and then to a float gives: halves go to the even.
TEST(NumberText, SingleReadingOfTextsHalfwayBetweenTwoFloats) {
    size_t failures = 0;
    for (int binade = 17; binade <= 23; ++binade) {
        const int decimals = 24 - binade;  // a halfway point needs that many
        long long fives = 1;
        for (int i = 0; i < decimals; ++i) fives *= 5;
        for (long long j = 0; j < (1LL << 23); j += 997) {
            // 2^binade + (j + 1/2) float steps, times 10^decimals.
            const long long scaled = ((1LL << (binade + decimals)) + 2 * j + 1) * fives;
            for (const long long near : {scaled - 1, scaled, scaled + 1}) {
                const std::string digits = std::to_string(near);
                const std::string text = digits.substr(0, digits.size() - static_cast<size_t>(decimals)) + "." +
                                         digits.substr(digits.size() - static_cast<size_t>(decimals));
                const float quick = read_single(text), full = static_cast<float>(read_number_in_full(text));
                if (std::memcmp(&quick, &full, sizeof quick) != 0 && ++failures < 10) ADD_FAILURE() << text;
            }
        }
    }
    EXPECT_EQ(failures, 0u);
}
