// The code lists of the FatturaPA 1.2.2 schema that the e-invoice checks
// before writing, beside the three of the print dialog
// (documents/einvoice_codes.h).
#pragma once

#include <string_view>

namespace qira::documents::einvoice {

enum class SchemaCode { fund_type, withholding_type };

// TC01-TC22; RT01-RT06.
bool valid_schema_code(SchemaCode list, std::string_view code);

}  // namespace qira::documents::einvoice
