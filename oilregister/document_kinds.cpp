/*
 * Plain exact comparisons of type codes: case and blanks count, so callers must pass the type
 * already trimmed.
 */
#include "oilregister/document_kinds.h"

namespace qira::oilregister {

bool one_of(const std::string& type, std::initializer_list<const char*> types) {
    for (const char* t : types)
        if (type == t) return true;
    return false;
}

bool supplier_document(const std::string& type) { return one_of(type, {"CA", "CD", "FR", "AU", "RD"}); }

}  // namespace qira::oilregister
