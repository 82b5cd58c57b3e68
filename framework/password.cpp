/*
 * Shifts password characters by one constant to store them and back to read them; encoding refuses
 * what the check rejects, while decoding takes any bytes.
 */
#include "framework/password.h"

namespace qira::setupdesk::password {

namespace {

// The one offset of the stored form.
constexpr unsigned kOffset = 17;

bool kept_blank(unsigned char c) { return c == ' ' || c == '\0'; }

}  // namespace

bool storable(std::string_view plain) {
    if (plain.size() > kLength) return false;
    for (char ch : plain) {
        const auto c = static_cast<unsigned char>(ch);
        // Code 238 still fits (238 + 17 = 255); 239 would wrap round to 0.
        if (!kept_blank(c) && c + kOffset > 255) return false;
    }
    return true;
}

std::optional<std::string> encode(std::string_view plain) {
    if (!storable(plain)) return std::nullopt;
    std::string stored(kLength, ' ');
    for (size_t i = 0; i < plain.size(); ++i) {
        const auto c = static_cast<unsigned char>(plain[i]);
        if (!kept_blank(c)) stored[i] = static_cast<char>(c + kOffset);
    }
    return stored;
}

std::string decode(std::string_view stored) {
    std::string plain(kLength, ' ');
    // A short stored form leaves the remaining positions blank; bytes past the tenth are ignored.
    for (size_t i = 0; i < kLength && i < stored.size(); ++i) {
        const auto c = static_cast<unsigned char>(stored[i]);
        // Bytes below the offset would go negative, so they stay blank.
        if (!kept_blank(c) && c >= kOffset) plain[i] = static_cast<char>(c - kOffset);
    }
    return plain;
}

}  // namespace qira::setupdesk::password
