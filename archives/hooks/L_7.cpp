// The settings read with their four late switches as "S" or "N", a PDF
// command in place of a blank one, and the register folder trimmed.
#include "archives/layouts.h"

namespace qira::archives {

void hook_L_7(Param& fields, const LayoutContext&) {
    for (std::string* flag : {&fields.par_ean_on_invoice, &fields.par_mod_pomace, &fields.par_total_quantity,
                              &fields.par_shared_tanks})
        if (*flag != "S" && *flag != "N") *flag = "N";
    if (trim(fields.par_pdf_command).empty()) fields.par_pdf_command = "CMD /C START";
    fields.par_register_folder = trim(fields.par_register_folder);
}

}  // namespace qira::archives
