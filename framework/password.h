// The stored form of the program password in INDLK.DAT: each of the ten
// positions is the character's code plus one fixed offset, a blank stays a
// blank. This is obfuscation, not protection (the file must be kept where
// only the firm can read it); the bytes are kept as they are because the
// settings program and the console menu's gate both read and write them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qira::setupdesk::password {

inline constexpr size_t kLength = 10;

// Whether every character of `plain` can be stored and read back as itself:
// its code plus the offset must stay within the byte range.
bool storable(std::string_view plain);

// The stored form of `plain`, padded with blanks to ten positions; nullopt
// when a character cannot be stored.
std::optional<std::string> encode(std::string_view plain);

// The password of a stored form: ten positions, blanks and NULs as blanks.
std::string decode(std::string_view stored);

}  // namespace qira::setupdesk::password
