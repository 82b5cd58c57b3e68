// A production reads with the sort number of its date.
#include <stdexcept>

#include "archives/layouts.h"

namespace qira::archives {

void hook_L_24(Produ& fields, const LayoutContext& context) {
    if (!context.date_sort_number) throw std::logic_error("L_24: LayoutContext::date_sort_number is not set");
    fields.prod_date_sort = context.date_sort_number(fields.prod_date);
}

}  // namespace qira::archives
