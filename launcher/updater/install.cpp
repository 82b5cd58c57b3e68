#include "launcher/updater/install.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "archives/record.h"
#include "launcher/updater/packages.h"
#include "launcher/updater/signature.h"
#include "launcher/updater/unpack.h"

namespace qira::updater {

namespace {

}  // namespace

Installed install_file(const std::filesystem::path& zip, const std::filesystem::path& folder,
                       const std::filesystem::path& public_key) {
    const std::string name = zip.filename().string();
    const Package* package = nullptr;
    for (const Package& p : packages())
        if (archives::upper_case(std::string(p.shown_name)) == archives::upper_case(name)) package = &p;
    if (!package) return {false, name + ": non e' un pacchetto di aggiornamento"};
    const std::string caption(package->caption);
    if (!package->installable) return {false, caption + ": non installabile su questo sistema"};
    std::ifstream in(signature_of(zip), std::ios::binary);
    if (!in) return {false, caption + ": firma mancante (" + signature_of(zip).filename().string() + ")"};
    const std::string signature((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    if (!verify_file(zip, signature, public_key, why)) return {false, caption + ": " + why};
    const Unpacked u = unpack(*package, zip, folder);
    if (!u.ok) return {false, caption + ": " + u.reason};
    return {true, caption + ": installato (" + std::to_string(u.files.size()) + " file)"};
}

}  // namespace qira::updater
