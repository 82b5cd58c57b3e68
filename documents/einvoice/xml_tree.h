// An e-invoice file read into plain elements (local names, their own text,
// attributes and children), for the checks that look at its content once
// the schema has taken it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qira::documents::einvoice {

struct XmlElement {
    std::string name;  // without the namespace prefix
    std::string text;  // the text directly inside, trimmed
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;

    // The first child of that name, or nullptr.
    const XmlElement* child(std::string_view child_name) const;
    // Every child of that name, in order.
    std::vector<const XmlElement*> all(std::string_view child_name) const;
    // The first element down a path of names ("DatiAnagrafici/IdFiscaleIVA"), or nullptr.
    const XmlElement* at(std::string_view path) const;
    // The text down a path, empty when the element is not there.
    std::string value(std::string_view path) const;
    std::string attribute(std::string_view attribute_name) const;
};

}  // namespace qira::documents::einvoice
