/*
 * Sets the window looks of the citrus pick lists and runs the picks. Short lists go through
 * pick_line with all their lines ready made. The deliveries go through pick_delivery instead,
 * which hands the list core only the leads and has each full line written when its row is drawn.
 * Both take their window from list_window, so a look is changed in one place.
 */
#include "citrus/list_window.h"

#include <algorithm>

#include "archives/layouts.h"
#include "framework/list_core.h"
#include "framework/picklist.h"
#include "citrus/delivery_list.h"
#include "citrus/pick_rows.h"

namespace qira::citrus {

namespace {

constexpr framework::Attr delivery_bar = 15;  // the selection colour of the delivery lists

}  // namespace

// Towns differ in nearly every colour and so have their own branch. In the shared part, archive is
// the look that gets the last value of each choice: third argument 50, style 1, shadow 0, frame
// and title 248.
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
    return framework::SCELTA(console, lines, 1, 1, list_window(look), heading, 0,
                             look == Look::deliveries ? delivery_bar : look == Look::towns ? 207 : 79);
}

namespace {

// The pick list over the leads of the lines, which are all that type-ahead
// can match; a row shows the whole line, written when it is drawn.
class DeliveryPick : public framework::ListCore {
public:
    DeliveryPick(console::Console& console, const DeliveryList& list, framework::WindowDescriptor window)
        : ListCore(console, list.leads(), 0, window, 0, delivery_bar,
                   Quirks{.thumb_origin = 1, .beep_on_other_buttons = true}),
          list_(list) {}

protected:
    std::string row_text(int position) const override {
        std::string shown = " ";
        // One column goes to the leading blank, hence width() - 1. The max with 0 matters because
        // a negative width cast to size_t would become huge and cut nothing.
        shown += std::string_view(list_.row(item(position))).substr(0, static_cast<size_t>(std::max(0, width() - 1)));
        return shown;
    }

private:
    const DeliveryList& list_;
};

}  // namespace

long pick_delivery(console::Console& console, const DeliveryList& list, const std::string& heading) {
    if (list.size() == 0) return -1;
    framework::WindowDescriptor window = list_window(Look::deliveries);
    // As the pick list fits its window to the longest line.
    window.right = static_cast<std::uint8_t>(std::min<size_t>(255, window.left + list.longest() + 3));
    DeliveryPick pick(console, list, window);
    if (!pick.run(heading)) return -1;
    // The cursor's position is turned by item() into a position in the list, and that into the
    // delivery's number.
    return list.number(pick.item(pick.current()));
}

std::vector<std::string> crate_rows(archives::Archive& archive, long count) {
    std::vector<std::string> lines;
    archives::Cestel crate;
    // Records count from 1 and the vector from 0, so crate type k is at index k - 1; a count of 0
    // gives no lines.
    for (long k = 1; k <= count; ++k) {
        archive.get(archives::Cestel_slot, k);
        archives::L_310(archive.buffer(archives::Cestel_slot), crate);
        lines.push_back(crate_row(k, crate));
    }
    return lines;
}

}  // namespace qira::citrus
