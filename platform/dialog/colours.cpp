/*
 * Maps an RGB colour to one of 16 console colours by the smallest squared distance, among the
 * greys alone or the coloured entries alone.
 */
#include "platform/dialog/colours.h"

#include <algorithm>
#include <climits>

namespace qira::dialog {

namespace {

// The usual VGA values of the 16 console colours.
constexpr Rgb kPalette[16] = {
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
};

bool is_grey(int k) { return k == 0 || k == 7 || k == 8 || k == 15; }

int distance(Rgb a, Rgb b) {
    const int r = a.red - b.red, g = a.green - b.green, bl = a.blue - b.blue;
    return r * r + g * g + bl * bl;
}

}  // namespace

int nearest_colour(Rgb rgb) {
    const int spread = std::max({rgb.red, rgb.green, rgb.blue}) - std::min({rgb.red, rgb.green, rgb.blue});
    // (224, 255, 255) has a spread of 31, so it counts as tinted and goes to 11, bright cyan,
    // though white is nearer.
    const bool tinted = spread > 24;
    int best = 0, best_distance = INT_MAX;
    for (int k = 0; k < 16; ++k) {
        // Skips greys for a tinted colour and coloured entries for the others. On equal distance
        // the lower number stays.
        if (tinted == is_grey(k)) continue;
        const int d = distance(rgb, kPalette[k]);
        if (d < best_distance) best = k, best_distance = d;
    }
    return best;
}

}  // namespace qira::dialog
