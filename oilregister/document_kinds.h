// The document types as the register passes sort them: a test of one type
// against a list, and the types whose party is a supplier.
#pragma once

#include <initializer_list>
#include <string>

namespace qira::oilregister {

// True when `type` is one of `types`.
bool one_of(const std::string& type, std::initializer_list<const char*> types);

// A document of a supplier (load, deposit, received invoice, self-invoice,
// return from deposit): its party is in the suppliers' archive.
bool supplier_document(const std::string& type);

}  // namespace qira::oilregister
