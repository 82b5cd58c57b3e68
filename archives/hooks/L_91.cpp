// The terminal number is used trimmed.
#include "archives/layouts.h"

namespace qira::archives {

void hook_L_91(Qterm& fields, const LayoutContext&) { fields.terminal_number = trim(fields.terminal_number); }

}  // namespace qira::archives
