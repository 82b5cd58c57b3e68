// A crop's first parcel and sub-parcel, which the displays show.
#include "archives/layouts.h"

namespace qira::archives {

void hook_L_312(Coltur& fields, const LayoutContext&) {
    fields.first_parcel = fields.parcels[0];
    fields.first_subparcel = fields.subparcels[0];
}

}  // namespace qira::archives
