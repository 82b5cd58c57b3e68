// The FatturaPA 1.2.2 schema, built into the program from schema/ (with the
// XML-signature schema it imports, found offline as schema/catalog.xml
// says), and the validation of a file's text against it with libxml2.
#pragma once

#include <string>
#include <string_view>

#include "documents/einvoice/xml_tree.h"

namespace qira::documents::einvoice {

struct Validation {
    bool ok = false;
    int line = 0;         // the line of the first fault
    std::string element;  // the element it is in ("CAP"), or empty when the text is no XML at all
    std::string reason;   // libxml2's words
    XmlElement root;      // the file's elements, when it is valid
};

// The text validated; the first fault is kept, or the elements read. The
// schema is read once.
Validation validate_einvoice(std::string_view xml);

// "Fattura elettronica non valida: CAP: <reason>".
std::string validation_message(const Validation& v);

}  // namespace qira::documents::einvoice
