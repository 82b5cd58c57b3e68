/*
 * Checks a code against its list by form and range: two fixed letters, then exactly two digits
 * within the list's limits.
 */
#include "documents/einvoice/schema_codes.h"

namespace qira::documents::einvoice {

namespace {

// The number after the two-letter prefix, or -1.
int number_after(std::string_view code, std::string_view prefix) {
    // With the length fixed at four, "TC1" and "TC001" both give -1, which fails the lower bound
    // of either list.
    if (code.size() != 4 || !code.starts_with(prefix)) return -1;
    if (code[2] < '0' || code[2] > '9' || code[3] < '0' || code[3] > '9') return -1;
    return (code[2] - '0') * 10 + (code[3] - '0');
}

}  // namespace

bool valid_schema_code(SchemaCode list, std::string_view code) {
    switch (list) {
        case SchemaCode::fund_type: {
            const int n = number_after(code, "TC");
            return n >= 1 && n <= 22;
        }
        case SchemaCode::withholding_type: {
            const int n = number_after(code, "RT");
            return n >= 1 && n <= 6;
        }
    }
    return false;
}

}  // namespace qira::documents::einvoice
