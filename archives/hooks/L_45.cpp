// A cash movement reads with the sort number of its date.
#include <stdexcept>

#include "archives/layouts.h"

namespace qira::archives {

void hook_L_45(Cassa& fields, const LayoutContext& context) {
    if (!context.date_sort_number) throw std::logic_error("L_45: LayoutContext::date_sort_number is not set");
    fields.cash_date_number = context.date_sort_number(fields.cash_date);
}

}  // namespace qira::archives
