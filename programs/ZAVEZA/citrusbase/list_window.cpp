/*
 * Builds the windows of the citrus pick lists, lets the user pick one line, and turns crate
 * records into the text rows of such a list. The window and the selection colour both depend on
 * the same Look, but they are chosen in two places, so a new Look has to be handled in each. The
 * rows come out in record order, which ties a row's place to its record number.
 */
#include "programs/ZAVEZA/citrusbase/list_window.h"

#include "archives/layouts.h"
#include "framework/picklist.h"
#include "programs/ZAVEZA/citrusbase/pick_rows.h"

namespace qira::citrus {

framework::WindowDescriptor list_window(Look look) {
    if (look == Look::towns) {
        framework::WindowDescriptor w = framework::window_at(1, 1, 50, 0);
        w.style = 1;
        w.title_position = 1;
        w.shadow = 0;
        w.shadow_colour = 7;
        w.text_colour = 240;
        w.frame_colour = 128;
        w.title_colour = 143;
        return w;
    }
    framework::WindowDescriptor w = framework::window_at(1, 1, look == Look::small ? 43 : 50, 0);
    w.style = look == Look::deliveries ? 0 : 1;
    w.title_position = 1;
    w.shadow = look == Look::small ? 2 : 0;
    w.shadow_colour = 8;
    w.text_colour = 240;
    w.frame_colour = look == Look::deliveries ? 184 : 248;
    w.title_colour = look == Look::deliveries ? 177 : 248;
    return w;
}

int pick_line(console::Console& console, const std::vector<std::string>& lines, const std::string& heading, Look look) {
    return framework::SCELTA(console, lines, 1, 1, list_window(look), heading, 0, look == Look::deliveries ? 15 : look == Look::towns ? 207 : 79);
}

// Record k becomes row k - 1, because records count from 1 and the vector from 0. A count of 0 or
// less gives an empty list without touching the archive.
std::vector<std::string> crate_rows(archives::Archive& archive, long count) {
    std::vector<std::string> lines;
    archives::Cestel crate;
    for (long k = 1; k <= count; ++k) {
        archive.get(archives::Cestel_slot, k);
        archives::L_310(archive.buffer(archives::Cestel_slot), crate);
        lines.push_back(crate_row(k, crate));
    }
    return lines;
}

}  // namespace qira::citrus
