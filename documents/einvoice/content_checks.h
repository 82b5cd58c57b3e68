// The exchange system's controls of an e-invoice's content, beyond what
// the schema says: each one a routine of its own over the file's elements,
// run in the order of their codes, the first one broken refusing the file
// with the code and the element it is about.
#pragma once

#include <optional>
#include <string>

#include "documents/einvoice/xml_tree.h"

namespace qira::documents::einvoice {

struct ContentFault {
    std::string code;  // the exchange system's error code, "00445"
    std::string what;  // where and what: "riga 2: Natura N6 generica, usare N6.1 ... N6.9"
};

// The first control that the file (its root element) breaks, or none.
std::optional<ContentFault> check_content(const XmlElement& root);

// "Fattura elettronica non accettabile: riga 2: ... (controllo 00445)".
std::string content_message(const ContentFault& fault);

}  // namespace qira::documents::einvoice
