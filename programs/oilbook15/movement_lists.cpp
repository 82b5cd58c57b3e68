// The category window of the movement form (MO170); the movement, article
// and party lists are the register's shared ones.
#include "framework/windows.h"
#include "programs/oilbook15/oilbook15.h"
#include "stock/oil_categories.h"

namespace qira::oilbook15 {

// MO170: the category window, left open for the category field.
void OilBook15::MO170() {
    trace.enter("MO170");
    screen.window_handle = framework::FINAPRI(screen.screen(), framework::message_window(13, 24, 25, 75), "CATEGORIA");
    for (int c = 1; c <= stock::oil_category_count; ++c)
        show(13 + c, 25, stock::oil_category_line(c), 0, 11);
}

}  // namespace qira::oilbook15
