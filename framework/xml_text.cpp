/*
 * Builds the escaped copy in one pass, byte by byte, so an ampersand written as part of a
 * reference is not escaped again.
 */
#include "framework/xml_text.h"

namespace qira::framework {

std::string xml_escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Where plain char is signed, bytes from 0x80 up are negative and would pass the test
        // below 0x20, turning accented letters into "?".
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else if (c == '\'') out += "&#39;";  // read alike by XML and HTML readers
        else if (u < 0x20 && c != '\t') out += '?';
        else out += c;
    }
    return out;
}

}  // namespace qira::framework
