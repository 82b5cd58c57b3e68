/*
 * Checks a package's Ed25519 signature against a public key read from disk. The verifier splits
 * the .sig bytes into date and signature, rebuilds the signed message from the name, that date and
 * the package's bytes, and hands the date back once OpenSSL accepts the signature.
 */
#include "launcher/updater/signature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <memory>

#include "archives/record.h"
#include "platform/paths/installation.h"
#include "platform/paths/paths.h"

namespace qira::updater {

namespace fs = std::filesystem;

// A missing or blank setting falls back to the default key; a relative path is taken from the
// installation root, not from the current directory.
fs::path public_key_file() {
    const paths::InstallationSetting s = paths::installation_setting("updater.public_key_file");
    const std::string named = s.value ? archives::trim(*s.value) : "";
    if (named.empty()) return paths::root() / "updater_key.pem";
    const fs::path p(named);
    return p.is_absolute() ? p : paths::root() / p;
}

std::string signed_message(std::string_view name, std::string_view date, std::string_view bytes) {
    std::string message = "QIRA-PACCHETTO\n" + archives::upper_case(std::string(name)) + "\n";
    message += date;
    message += '\n';
    message += bytes;
    return message;
}

bool verify_package(std::string_view name, std::string_view bytes, std::string_view signature,
                    const fs::path& key_file, std::string& date, std::string& reason) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> key_in(std::fopen(key_file.c_str(), "rb"), std::fclose);
    if (!key_in) {
        reason = "chiave pubblica degli aggiornamenti non trovata: " + key_file.string();
        return false;
    }
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(PEM_read_PUBKEY(key_in.get(), nullptr, nullptr, nullptr),
                                                      EVP_PKEY_free);
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) {
        reason = "chiave pubblica degli aggiornamenti non valida: " + key_file.string();
        return false;
    }
    reason = "firma non valida";
    // The .sig must be exactly 8 + 1 + 64 = 73 bytes: digits at 0 to 7, the line feed at 8, the
    // signature from 9.
    constexpr size_t kDate = 8, kSignature = 64;
    if (signature.size() != kDate + 1 + kSignature || signature[kDate] != '\n') return false;
    const std::string_view when = signature.substr(0, kDate);
    for (const char c : when)
        if (c < '0' || c > '9') return false;
    const std::string message = signed_message(name, when, bytes);
    const std::string_view sig = signature.substr(kDate + 1);
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Ed25519 does its own hashing, so no digest is named and the whole message goes in one call.
    // A result of 1 alone means verified; OpenSSL also returns 0 or negative values.
    const bool ok = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
                    EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(sig.data()), sig.size(),
                                     reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
    if (!ok) return false;
    reason.clear();
    date = when;
    return true;
}

}  // namespace qira::updater
