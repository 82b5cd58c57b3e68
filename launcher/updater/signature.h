// A package is used only when its detached Ed25519 signature (the 64 bytes
// of "<package>.sig" on the site) verifies under the public key kept with
// the installation: $QIRA_ROOT/updater_key.pem, or the file of the setting
// `updater.public_key_file`; never one from the data folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qira::updater {

// Where a package's signature is kept beside it: "<package>.sig".
inline std::filesystem::path signature_of(const std::filesystem::path& package) {
    return package.string() + ".sig";
}

// The public key file of the installation.
std::filesystem::path public_key_file();

// Whether `signature` is the key's signature of the file's bytes; false with
// the reason in Italian otherwise ("firma non valida", a key that cannot be
// read).
bool verify_file(const std::filesystem::path& file, std::string_view signature,
                 const std::filesystem::path& key_file, std::string& reason);

}  // namespace qira::updater
