// The Windows code page 1252, in which the graphical tools' list files are
// written, to and from Unicode, the console's code page 437 and UTF-8.
// Conversion happens only at the edges: the screen and XML output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qira::dialog {

// The five bytes the code page leaves unassigned (81, 8D, 8F, 90, 9D) map
// to the C1 control of the same number, as Windows itself does.
char32_t cp1252_to_unicode(std::uint8_t byte);
// Characters outside the code page become '?'.
std::uint8_t unicode_to_cp1252(char32_t cp);

std::string cp1252_to_utf8(std::string_view bytes);
// For the screen: characters that code page 437 lacks become '?'.
std::string cp1252_to_cp437(std::string_view bytes);
// Typed text (code page 437) as list-file bytes.
std::string cp437_to_cp1252(std::string_view bytes);

}  // namespace qira::dialog
