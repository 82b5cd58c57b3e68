// Base64 (RFC 4648, "+/" with "=" padding), for mail headers and the
// attachments that travel inside text files (an e-invoice's PDF).
#pragma once

#include <string>
#include <string_view>

namespace qira::encoding {

// `bytes` as one Base64 text, no line ends.
std::string base64(std::string_view bytes);

// The same appended to `out`.
void append_base64(std::string& out, std::string_view bytes);

}  // namespace qira::encoding
