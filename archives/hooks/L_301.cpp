// The citrus counters: a grower has 200 crop slots unless the record says
// otherwise.
#include "archives/layouts.h"

namespace qira::archives {

constexpr float default_crops_per_grower = 200;

void hook_L_301(Indagr& fields, const LayoutContext&) {
    if (fields.crops_per_grower.value == 0) fields.crops_per_grower.value = default_crops_per_grower;
}

}  // namespace qira::archives
