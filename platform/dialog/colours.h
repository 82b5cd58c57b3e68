// RGB colours of the windows as the console's 16 colours (0 black,
// 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 grey, +8 bright).
#pragma once

#include <cstdint>

#include "platform/console/console.h"

namespace qira::dialog {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The nearest console colour. A tinted colour keeps its hue: pale tints
// (light cyan, light yellow) go to the nearest coloured entry rather than
// to white, so that a row tint stays visible on the terminal.
int nearest_colour(Rgb rgb);

// What a cell looks like: colours plus the font styles. The terminal cell
// has only colours, so bold shows as the bright foreground and italic as
// the plain one.
struct Look {
    int foreground = 0;
    int background = 15;
    bool bold = false;
    bool italic = false;
    console::Attr attr() const {
        return console::make_attr(bold ? (foreground | 8) : foreground, background);
    }
};

}  // namespace qira::dialog
