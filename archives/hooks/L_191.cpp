// An operation code read with NUL bytes shows blanks in its field numbers too,
// like in its code and description; code_count is left as read.
#include "archives/layouts.h"

namespace qira::archives {

void hook_L_191(Codope& fields, const LayoutContext&) {
    for (auto* list : {&fields.mandatory_fields, &fields.optional_fields})
        for (Num& entry : *list) entry.text = nul_to_blank(entry.text);
}

}  // namespace qira::archives
