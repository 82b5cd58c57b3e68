// How the citrus programs show their pick lists: the three window looks
// (the archives' lists, the season's deliveries, the small tables) and the
// pick over a list's lines.
#pragma once

#include <string>
#include <vector>

#include "archives/archive.h"
#include "framework/windows.h"
#include "platform/console/console.h"

namespace qira::citrus {

enum class Look { archive, deliveries, small, towns };

framework::WindowDescriptor list_window(Look look);
// The chosen line's position in `lines` (from 1), or -1 for ESC.
int pick_line(console::Console& console, const std::vector<std::string>& lines, const std::string& heading, Look look);

class DeliveryList;
// The season's delivery list shown as the pick list shows its lines (its
// window fitted to the longest line, type-ahead on the lines' leads), each
// line written only when it comes into view. The chosen delivery's number,
// or -1 for ESC or an empty list.
long pick_delivery(console::Console& console, const DeliveryList& list, const std::string& heading);

// The lines of the crate types 1..count (slot 310 open).
std::vector<std::string> crate_rows(archives::Archive& archive, long count);

}  // namespace qira::citrus
