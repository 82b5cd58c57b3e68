/*
 * Installs one package from bytes already in memory, or from a file that is first matched to a
 * package and read whole with its signature. Both ways meet in the same sequence: verify, compare
 * dates, unpack, record the date. Each step returns its reason and stops the sequence, so later
 * steps rely on the earlier ones having passed.
 */
#include "launcher/updater/install.h"

#include "archives/datafile.h"
#include "archives/record.h"
#include "launcher/updater/signature.h"

namespace qira::updater {

std::string install_bytes(const Package& package, std::string_view bytes, std::string_view signature,
                          const std::filesystem::path& folder, const std::filesystem::path& public_key,
                          const Switching& switching, size_t& files) {
    std::string date, why;
    // Comes first because it also yields the signed date that the next steps use.
    if (!verify_package(package.shown_name, bytes, signature, public_key, date, why)) return why;
    archives::DataFile installed(installed_dates_file(folder), kInstalledLength);
    // An equal date passes, so the same package can be installed again.
    if (std::string older = older_than_installed(installed, package.number, date); !older.empty()) return older;
    const Unpacked u = unpack(package, bytes, folder, switching);
    if (!u.ok) return u.reason;
    // Recorded only after a complete unpack; a failed one leaves the former date in force.
    write_installed_date(installed, package.number, date);
    files = u.files.size();
    return "";
}

Installed install_file(const std::filesystem::path& zip, const std::filesystem::path& folder,
                       const std::filesystem::path& public_key, const Switching& switching) {
    const std::string name = zip.filename().string();
    const Package* package = nullptr;
    // Case is ignored: STAMPA.ZIP finds Stampa.zip. The pointer stays valid because the table is
    // static.
    for (const Package& p : packages())
        if (archives::upper_case(std::string(p.shown_name)) == archives::upper_case(name)) package = &p;
    if (!package) return {false, name + ": non e' un pacchetto di aggiornamento"};
    const std::string caption(package->caption);
    if (!package->installable) return {false, caption + ": non installabile su questo sistema"};
    std::string signature, bytes;
    if (!read_whole(signature_of(zip), signature))
        return {false, caption + ": firma mancante (" + signature_of(zip).filename().string() + ")"};
    if (!read_whole(zip, bytes)) return {false, caption + ": lettura non riuscita di " + zip.string()};
    size_t files = 0;
    if (std::string why = install_bytes(*package, bytes, signature, folder, public_key, switching, files);
        !why.empty())
        return {false, caption + ": " + why};
    return {true, caption + ": installato (" + std::to_string(files) + " file)"};
}

}  // namespace qira::updater
