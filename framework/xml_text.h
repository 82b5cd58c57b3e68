// Text as XML character data, for the files the suite writes as XML.
#pragma once

#include <string>
#include <string_view>

namespace qira::framework {

// The five reserved characters as references ("&amp;", "&lt;", "&gt;",
// "&quot;" and "&#39;", so that the text may also stand in an attribute
// and a "]]>" cannot end the character data) and the control characters
// XML cannot hold as "?"; the bytes stay in their code page, for the
// caller to convert.
std::string xml_escaped(std::string_view text);

}  // namespace qira::framework
