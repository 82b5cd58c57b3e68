#include <gtest/gtest.h>

#include "platform/dialog/colours.h"
#include "platform/dialog/cp1252.h"
#include "platform/dialog/geometry.h"

namespace qira::dialog {
namespace {

TEST(Geometry, DialogUnitsAndPixelsBecomeCells) {
    // Dialog units: 4 across and 8 down a cell; pixels: 8 and 16.
    EXPECT_EQ(from_dialog_units(40, 16, 100, 14), (Rect{2, 10, 1, 25}));
    EXPECT_EQ(from_pixels(55, 7, 300, 30), (Rect{0, 6, 1, 37}));
    EXPECT_EQ(from_pixels(0, 40, 640, 400), (Rect{2, 0, 25, 80}));
    // A thin control keeps one cell; nothing stays nothing.
    EXPECT_EQ(from_pixels(10, 12, 4, 5), (Rect{0, 1, 1, 1}));
    EXPECT_EQ(from_dialog_units(0, 0, 0, 0), (Rect{0, 0, 0, 0}));
}

TEST(Colours, NearestConsoleColourKeepsTints) {
    struct Case { Rgb rgb; int colour; } cases[] = {
        {{0, 0, 0}, 0},          {{255, 255, 255}, 15},   {{128, 128, 128}, 7},
        {{224, 255, 255}, 11},   // light cyan stays a cyan, not white
        {{255, 255, 224}, 14},   // light yellow
        {{255, 255, 0}, 14},     {{255, 0, 0}, 4},        {{255, 160, 122}, 12},
        {{0, 255, 255}, 11},     {{127, 255, 212}, 11},   {{0, 0, 170}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nearest_colour(c.rgb), c.colour) << c.rgb.red << "," << c.rgb.green << "," << c.rgb.blue;
}

TEST(Colours, BoldShowsAsTheBrightForeground) {
    Look look{0, 11, true, false};
    EXPECT_EQ(look.attr(), console::make_attr(8, 11));
    look.bold = false;
    look.italic = true;
    EXPECT_EQ(look.attr(), console::make_attr(0, 11));
}

TEST(Cp1252, ConvertsToUnicodeUtf8AndTheConsoleCodePage) {
    EXPECT_EQ(cp1252_to_unicode(0x80), U'€');
    EXPECT_EQ(cp1252_to_unicode(0xE8), U'è');
    EXPECT_EQ(cp1252_to_unicode(0x81), char32_t{0x81});  // unassigned: the C1 control
    EXPECT_EQ(unicode_to_cp1252(U'’'), 0x92);
    EXPECT_EQ(unicode_to_cp1252(U'Ω'), '?');
    EXPECT_EQ(cp1252_to_utf8("Caff\xE8 \x80 5"), "Caffè € 5");
    // è is 0x8A in code page 437; the euro sign has no place there.
    EXPECT_EQ(cp1252_to_cp437("Caff\xE8 \x80"), "Caff\x8A ?");
    EXPECT_EQ(cp437_to_cp1252("Caff\x8A \x9C"), "Caff\xE8 \xA3");  // è and £
}

}  // namespace
}  // namespace qira::dialog
