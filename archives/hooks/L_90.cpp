// The requested menu and item of the menu hand-over are whole numbers.
#include "archives/layouts.h"

#include <cmath>

namespace qira::archives {

void hook_L_90(Qmenu& fields, const LayoutContext&) {
    fields.requested_menu.value = std::trunc(fields.requested_menu.value);
    fields.requested_item.value = std::trunc(fields.requested_item.value);
}

}  // namespace qira::archives
