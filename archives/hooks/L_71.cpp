// A pomace movement's net weight is worked out on reading.
#include "archives/layouts.h"

namespace qira::archives {

void hook_L_71(Movs& fields, const LayoutContext&) {
    fields.pom_net_kg = fields.pom_gross_kg.value - fields.pom_tare_kg.value;
}

}  // namespace qira::archives
