// The update site over HTTPS (libcurl): the check of a package's last change
// and its download, with the peer and host verified, time-outs and a size
// cap. The site is the installation's setting `updater.base_url`; a CA file
// of the installation (`updater.ca_file`) may name the only certificates to
// trust, otherwise the system's are.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qira::updater {

struct Site {
    std::string base_url;  // https://..., without the trailing "/"
    std::string ca_file;   // empty: the system's certificates
    long connect_timeout_seconds = 10;
    long timeout_seconds = 120;
    size_t max_bytes = size_t{64} << 20;
};

// The site of the installation's settings; none with the reason in Italian
// when it is not set or is not an https:// address (nothing is asked of it).
std::optional<Site> site_from_settings(std::string& error);
// The same rule for a given address.
std::optional<Site> site_at(std::string_view base_url, std::string& error);

struct Answer {
    bool ok = false;
    std::string reason;         // why not, in Italian ("connessione rifiutata", "404 Not Found", ...)
    std::string last_modified;  // the Last-Modified header's value, when the site sent one
};

// Asks the site for the package's headers (no body).
Answer check(const Site& site, std::string_view name);
// Fetches the file into `into` (replaced); a failure removes what was written.
Answer download(const Site& site, std::string_view name, const std::filesystem::path& into);

}  // namespace qira::updater
