// The dotted surface and date texts of the land register.
#include <gtest/gtest.h>

#include <limits>

#include "citrus/dotted.h"

namespace qira::citrus {
namespace {

// A hectare is 10000 square metres and an are 100, so 56789 is 5 hectares, 67 ares, 89 centiares.
// From 1000 hectares on, the plain digits are given without dots. Negative, infinite and NaN
// surfaces show as zero.
TEST(Dotted, SurfacesAsHectaresAresCentiares) {
    struct Case {
        double square_metres;
        const char* text;
    } cases[] = {
        {0, "00.00.00"},         {1234, "00.12.34"},      {56789, "05.67.89"},
        {1234567, "123.45.67"},  {12345678, "12345678"},  {10000000, "10000000"},
        {-5, "00.00.00"},        {std::numeric_limits<double>::quiet_NaN(), "00.00.00"},
        {std::numeric_limits<double>::infinity(), "00.00.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(SUPPUN(c.square_metres), c.text) << c.square_metres;
}

// Short text leaves its last groups short or empty, and a seventh character is cut. The way back
// reads the digits and passes over the rest, so "12.34.5x" gives 12345.
TEST(Dotted, SixCharactersInThreeGroupsAndBack) {
    EXPECT_EQ(DATPUN("010203"), "01.02.03");
    EXPECT_EQ(DATPUN("1234567"), "12.34.56");
    EXPECT_EQ(DATPUN("0123"), "01.23.");
    EXPECT_EQ(DATPUN(""), "..");
    EXPECT_EQ(square_metres("01.23.45"), 12345);
    EXPECT_EQ(square_metres("1" "01.23.45"), 1012345);
    EXPECT_EQ(square_metres("        "), 0);
    EXPECT_EQ(square_metres("12.34.5x"), 12345);
}

}  // namespace
}  // namespace qira::citrus
