// A package is used only when its Ed25519 signature verifies under the
// public key kept with the installation: $QIRA_ROOT/updater_key.pem, or the
// file of the setting `updater.public_key_file`; never one from the data
// folder. The signature covers the package's name and date as well as its
// bytes, so that neither an older package nor one under another name can be
// passed off: "<package>.sig" holds the date (YYYYMMDD and a line feed),
// then the 64 bytes of the signature of signed_message().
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

// What the key signs: "QIRA-PACCHETTO\n", the package's name in upper case,
// "\n", its date, "\n", then its bytes.
std::string signed_message(std::string_view name, std::string_view date, std::string_view bytes);

// Whether `signature` (the bytes of the .sig file) is the key's signature of
// the package `name` with these bytes; its date (YYYYMMDD) in `date`. False
// with the reason in Italian otherwise ("firma non valida", a key that
// cannot be read).
bool verify_package(std::string_view name, std::string_view bytes, std::string_view signature,
                    const std::filesystem::path& key_file, std::string& date, std::string& reason);

}  // namespace qira::updater
