// A tank read with NUL bytes shows blanks in its category too (the table
// blanks the other fields from offset 146 to 161 and the notes); its stock is
// worked out on reading.
#include "archives/layouts.h"

namespace qira::archives {

void hook_L_82(Cister& fields, const LayoutContext&) {
    fields.tank_category.text = nul_to_blank(fields.tank_category.text);
    fields.tank_stock = fields.tank_mill_kg.value + fields.tank_opening_kg.value + fields.tank_load_kg.value -
                        fields.tank_unload_kg.value;
}

}  // namespace qira::archives
