/*
 * Searches a parsed XML tree by exact element name, one level at a time, with at following a path
 * through child and value reading the text at its end. The pointers returned lead into the tree
 * itself, so they hold only while it lives unchanged.
 */
#include "documents/einvoice/xml_tree.h"

namespace qira::documents::einvoice {

const XmlElement* XmlElement::child(std::string_view child_name) const {
    for (const XmlElement& c : children)
        if (c.name == child_name) return &c;
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::all(std::string_view child_name) const {
    std::vector<const XmlElement*> found;
    for (const XmlElement& c : children)
        if (c.name == child_name) found.push_back(&c);
    return found;
}

// For A/B it takes the first A and looks for B only there, without trying a later A. An empty path
// gives the element itself, and a missing step ends the walk with null.
const XmlElement* XmlElement::at(std::string_view path) const {
    const XmlElement* e = this;
    while (e && !path.empty()) {
        const size_t slash = path.find('/');
        e = e->child(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return e;
}

// A missing element and an empty one both give an empty string; at tells them apart.
std::string XmlElement::value(std::string_view path) const {
    const XmlElement* e = at(path);
    return e ? e->text : std::string();
}

std::string XmlElement::attribute(std::string_view attribute_name) const {
    for (const auto& [key, value] : attributes)
        if (key == attribute_name) return value;
    return {};
}

}  // namespace qira::documents::einvoice
