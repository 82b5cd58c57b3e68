// UTF-8 decoding and encoding shared by the text conversions (code pages
// 437 and 1252) and the terminal's input.
#pragma once

#include <string>
#include <string_view>

namespace qira::console {

// Decodes the sequence at the start of s into cp. Returns the number of
// bytes it takes; 0 when s ends inside a sequence that could still be
// completed; -1 when the first byte does not start a valid sequence (the
// caller drops that byte).
int utf8_decode(std::string_view s, char32_t& cp);

// Appends the UTF-8 sequence of a code point.
void utf8_append(std::string& out, char32_t cp);

}  // namespace qira::console
