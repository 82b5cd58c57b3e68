/*
 * Checks the tables that r21470() builds from a ddmmyy date. The work year and the length of
 * February are tried with several dates, the names, number words and letter values with one.
 * Months, letters and number words count from 1, weekdays from 0.
 */
#include "framework/tables.h"

#include <gtest/gtest.h>

#include <string>

using namespace qira::framework;

TEST(ConstantTables, FebruaryAndWorkYear) {
    struct Case {
        const char* work_date;
        int year;
        int february;
    };
    // The year is the last two digits, and one divisible by 4 gives 29 days, 00 included: 150624
    // gives 24 and 29.
    const Case cases[] = {{"150624", 24, 29}, {"150623", 23, 28}, {"010100", 0, 29}, {"311299", 99, 28}};
    for (const Case& c : cases) {
        const ConstantTables t = r21470(c.work_date);
        EXPECT_EQ(t.work_year, c.year) << c.work_date;
        EXPECT_EQ(t.days_per_month[2], c.february) << c.work_date;
        EXPECT_EQ(t.days_per_month[1], 31);
        EXPECT_EQ(t.days_per_month[11], 30);
    }
}

TEST(ConstantTables, TextsByteForByte) {
    const ConstantTables t = r21470("150624");
    // The weekdays run backwards from Saturday in slot 0, padded to ten characters, which
    // Mercoledi' fills exactly.
    const char* weekdays[] = {"Sabato    ", "Venerdi'  ", "Giovedi'  ", "Mercoledi'",
                              "Martedi'  ", "Lunedi'   ", "Domenica  "};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(t.weekday_names[i], weekdays[i]);
        EXPECT_EQ(t.weekday_names[i].size(), 10u);
    }
    EXPECT_EQ(t.month_names[1], "GENNAIO");
    EXPECT_EQ(t.month_names[9], "SETTEMBRE");
    EXPECT_EQ(t.month_names[13], "13^ Mensilita'");
    EXPECT_EQ(t.month_names[14], "14^ Mensilita'");
    EXPECT_EQ(t.short_month_names[12], "DIC");
    EXPECT_EQ(t.short_month_names[14], "14^");
    EXPECT_EQ(t.units[4], "quattro");
    // The index is the number less 10, so 17 is in slot 7.
    EXPECT_EQ(t.eleven_to_nineteen[7], "diciassette");
    EXPECT_EQ(t.eleven_to_nineteen[9], "diciannove");
    EXPECT_EQ(t.tens[1], "dieci");
    EXPECT_EQ(t.tens[9], "novanta");
    EXPECT_EQ(t.hundreds[1], "cento");
    EXPECT_EQ(t.hundreds[4], "quattrocento");
}

TEST(ConstantTables, LettersAndNumbers) {
    const ConstantTables t = r21470("150624");
    EXPECT_EQ(std::string(t.ten_letters.begin() + 1, t.ten_letters.end()), "AEGHMPSTKZ");
    // A letter stands at 10 plus its distance from A, so Z is at 10 + 25 = 35, and slots 1 to 9
    // hold no letter.
    for (size_t i = 1; i <= 9; ++i) EXPECT_TRUE(t.letter_values[i].empty());
    EXPECT_EQ(t.letter_values[10], "A");
    EXPECT_EQ(t.letter_values[35], "Z");
    // The sums keep February at 28 days, 31 + 28 = 59 before March, even though the date given is
    // in a leap year.
    const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    for (size_t m = 1; m <= 12; ++m) EXPECT_EQ(t.days_before_month[m], before[m - 1]) << m;
    const int odd[] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    for (size_t i = 1; i <= 26; ++i) EXPECT_EQ(t.odd_position_values[i], odd[i - 1]) << char('A' + i - 1);
    EXPECT_EQ(t.months_by_quarter[1][1], 1);
    EXPECT_EQ(t.months_by_quarter[2][3], 6);
    EXPECT_EQ(t.months_by_quarter[4][3], 12);
}
