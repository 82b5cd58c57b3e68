/*
 * Talks to the update site through libcurl, either for a package's headers or for the whole file.
 * Both ways go through one transfer function, which sets the TLS checks and time limits, runs the
 * request and turns the result into an Answer. The curl callbacks report through a shared Transfer
 * record, which is read after the request ends. A Site should come from the two functions that vet
 * its address, since the transfer builds its URL straight from it.
 */
#include "launcher/updater/site.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <system_error>

#include "archives/record.h"
#include "platform/paths/installation.h"
#include "platform/paths/work_file.h"

namespace qira::updater {

namespace fs = std::filesystem;

namespace {

// Just `text` is lowered, so `start` must be given in lower case.
bool starts_with_nocase(std::string_view text, std::string_view start) {
    if (text.size() < start.size()) return false;
    for (size_t i = 0; i < start.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != start[i]) return false;
    return true;
}

// State of one request, filled by the callbacks and read by run(). With the default cap of 0 a
// body of one byte or more is refused, which suits a check.
struct Transfer {
    std::FILE* out = nullptr;
    size_t written = 0;
    size_t cap = 0;
    bool too_big = false;
    bool write_failed = false;
    std::string status_line;
    std::string last_modified;
};

size_t on_header(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // Every response of the transfer starts again (a proxy's 100 Continue).
    if (starts_with_nocase(line, "http/")) {
        t.status_line = std::string(line);
        t.last_modified.clear();
    } else if (starts_with_nocase(line, "last-modified:")) {
        t.last_modified = archives::trim(line.substr(14));
    }
    return size * count;
}

// A count short of `n` makes libcurl stop with a general write error, so the flags keep the real
// cause for run().
size_t on_body(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    // The cap itself is allowed: with 10 of 12 bytes written, 2 more pass, while a block of 3 is
    // refused whole.
    if (t.written + n > t.cap) {
        t.too_big = true;
        return 0;
    }
    if (!t.out || std::fwrite(data, 1, n, t.out) != n) {
        t.write_failed = true;
        return 0;
    }
    t.written += n;
    return n;
}

std::string curl_reason(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_CONNECT: return "connessione rifiutata";
        case CURLE_COULDNT_RESOLVE_HOST: return "sito non trovato";
        case CURLE_OPERATION_TIMEDOUT: return "tempo scaduto";
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH: return "certificato non valido";
        case CURLE_SSL_CONNECT_ERROR: return "connessione sicura non riuscita";
        case CURLE_UNSUPPORTED_PROTOCOL: return "indirizzo non https";
        default: return curl_easy_strerror(code);
    }
}

// The status line's code and reason ("404 Not Found").
std::string status_text(const std::string& status_line) {
    // "HTTP/1.1 404 Not Found" gives "404 Not Found"; a line without a blank is returned as it is.
    const size_t blank = status_line.find(' ');
    return blank == std::string::npos ? status_line : archives::trim(status_line.substr(blank + 1));
}

Answer run(const Site& site, std::string_view name, Transfer& t, bool body) {
    // The global set-up runs once per process, at the first request, and its outcome is kept for
    // later ones.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Answer a;
    if (!ready) {
        a.reason = "libcurl non disponibile";
        return a;
    }
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        a.reason = "libcurl non disponibile";
        return a;
    }
    const std::string url = site.base_url + "/" + std::string(name);
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    // A redirect is not followed, so a 301 ends below as a status other than 200.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!site.ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, site.ca_file.c_str());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, site.connect_timeout_seconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, site.timeout_seconds);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Olvenio-updater/1");
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    if (!body) curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    // This limit works from the length the server announces; on_body counts the bytes that really
    // arrive.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(site.max_bytes));
    const CURLcode code = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // The flags come before `code`, which for a stopped callback would say just that writing
    // failed. A 404 still gives CURLE_OK, hence the separate test of the status.
    if (t.too_big || code == CURLE_FILESIZE_EXCEEDED) {
        a.reason = "file troppo grande";
    } else if (t.write_failed) {
        a.reason = "scrittura del file scaricato non riuscita";
    } else if (code != CURLE_OK) {
        a.reason = curl_reason(code);
    } else if (status != 200) {
        a.reason = "risposta del sito: " + status_text(t.status_line);
    } else {
        a.ok = true;
    }
    a.last_modified = t.last_modified;
    return a;
}

}  // namespace

// The scheme test ignores case. Stripping the slashes cannot empty the string, as the colon of
// "https:" stops it.
std::optional<Site> site_at(std::string_view base_url, std::string& error) {
    std::string url = archives::trim(base_url);
    if (url.empty()) {
        error = "Sito degli aggiornamenti non impostato: updater.base_url in installation.conf";
        return std::nullopt;
    }
    if (!starts_with_nocase(url, "https://")) {
        error = "Il sito degli aggiornamenti deve essere un indirizzo https://: " + url;
        return std::nullopt;
    }
    while (url.back() == '/') url.pop_back();
    Site s;
    s.base_url = std::move(url);
    return s;
}

std::optional<Site> site_from_settings(std::string& error) {
    const paths::InstallationSetting base = paths::installation_setting("updater.base_url");
    if (!base.problem.empty()) {
        error = base.problem;
        return std::nullopt;
    }
    std::optional<Site> s = site_at(base.value.value_or(""), error);
    if (s) {
        const paths::InstallationSetting ca = paths::installation_setting("updater.ca_file");
        if (ca.value) s->ca_file = archives::trim(*ca.value);
    }
    return s;
}

Answer check(const Site& site, std::string_view name) {
    Transfer t;
    return run(site, name, t, false);
}

Answer download(const Site& site, std::string_view name, const fs::path& into) {
    Transfer t;
    t.cap = site.max_bytes;
    const int fd = paths::create_work_file(into);
    t.out = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (!t.out) {
        // fdopen() takes over the descriptor when it succeeds; after a failure it is still ours to
        // close.
        if (fd >= 0) ::close(fd);
        Answer a;
        a.reason = "impossibile creare " + into.string();
        return a;
    }
    Answer a = run(site, name, t, true);
    // Buffered bytes may reach the disk as late as fclose(), so a full disk can show up here. The
    // call stands first in the condition so that the file is closed after a failed transfer too.
    if (std::fclose(t.out) != 0 && a.ok) {
        a.ok = false;
        a.reason = "scrittura del file scaricato non riuscita";
    }
    // A failed request may have left part of the file, or the body of an error page such as a 404.
    if (!a.ok) {
        std::error_code ignored;
        fs::remove(into, ignored);
    }
    return a;
}

}  // namespace qira::updater
