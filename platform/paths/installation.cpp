/*
 * Looks up single settings in a name=value text file under the root folder. Nothing is cached:
 * each lookup checks the file's owner and mode, then scans from the top, so an edit counts from
 * the next call.
 */
#include "platform/paths/installation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/paths/paths.h"

namespace qira::paths {

std::filesystem::path installation_file() { return root() / "installation.conf"; }

namespace {

// Why the file is refused; empty when it may be read.
std::string refusal(const std::filesystem::path& file) {
    struct stat st {};
    // A failed stat is no refusal: the stream then fails to open and the lookup ends with neither
    // value nor problem.
    if (::stat(file.c_str(), &st) != 0) return "";
    if (st.st_uid != ::geteuid() || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return "Il file " + file.string() + " deve essere leggibile solo dal suo proprietario (chmod 600)";
    return "";
}

}  // namespace

std::string installation_problem() {
    if (refusal(installation_file()).empty()) return "";
    return "Impostazioni di installation.conf non usate: il file e' leggibile da altri utenti (chmod 600)";
}

InstallationSetting installation_setting(std::string_view name) {
    const std::filesystem::path file = installation_file();
    if (std::string why = refusal(file); !why.empty()) return {std::nullopt, std::move(why)};
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t equals = line.find('=');
        // The whole text before the first "=" must match, spaces and case included; "a=b=c" gives
        // "b=c" for "a", and the first matching line wins.
        if (equals != std::string::npos && std::string_view(line).substr(0, equals) == name)
            return {line.substr(equals + 1), {}};
    }
    return {};
}

}  // namespace qira::paths
