#include "launcher/updater/signature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "archives/record.h"
#include "platform/paths/installation.h"
#include "platform/paths/paths.h"

namespace qira::updater {

namespace fs = std::filesystem;

fs::path public_key_file() {
    const paths::InstallationSetting s = paths::installation_setting("updater.public_key_file");
    const std::string named = s.value ? archives::trim(*s.value) : "";
    if (named.empty()) return paths::root() / "updater_key.pem";
    const fs::path p(named);
    return p.is_absolute() ? p : paths::root() / p;
}

bool verify_file(const fs::path& file, std::string_view signature, const fs::path& key_file, std::string& reason) {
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
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        reason = "lettura non riuscita: " + file.string();
        return false;
    }
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    const bool ok = ctx && signature.size() == 64 &&
                    EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
                    EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                                     signature.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                     bytes.size()) == 1;
    if (!ok) reason = "firma non valida";
    return ok;
}

}  // namespace qira::updater
