// A register movement without a destination tank shows four blanks there,
// whether the field held "0000", blanks or nothing.
#include "archives/layouts.h"

#include "archives/numtext.h"

namespace qira::archives {

void hook_L_84(Morego& fields, const LayoutContext&) {
    if (read_single(fields.reg_end_tank) == 0) fields.reg_end_tank = "    ";
}

}  // namespace qira::archives
