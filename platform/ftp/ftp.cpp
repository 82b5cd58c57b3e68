/*
 * Sends one file to an FTP server or fetches one from it through libcurl, on a fresh connection
 * each time. The upload and download functions fill a Transfer and pass it to perform, which
 * checks the settings, builds the URL, sets the options and blocks until the transfer ends.
 * Meanwhile libcurl calls back into read_out, write_in and progress with that same Transfer, where
 * the byte counts and flags gather. A failure comes back as a message for the user in the Result.
 */
#include "platform/ftp/ftp.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace qira::ftp {

namespace {

// FTP commands are lines of text, so a line end inside a name or login would cut the command that
// carries it.
bool has_control(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, the bytes of accented letters are negative and would pass for
        // control characters without this cast.
        const auto b = static_cast<unsigned char>(c);
        return b < 32 || b == 127;
    });
}

struct HostPort {
    std::string host, port;
};

// "name", "name:port", "[v6]" or "[v6]:port".
HostPort split_host(const std::string& text) {
    HostPort out{text, ""};
    size_t colon = std::string::npos;
    // Inside the brackets colons belong to the address, so only one right after "]" starts a port:
    // "[v6]:2121" gives "[v6]", brackets kept, and "2121".
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        if (close != std::string::npos && close + 1 < text.size() && text[close + 1] == ':') colon = close + 1;
    } else if (std::count(text.begin(), text.end(), ':') == 1) {
        // Two or more colons without brackets are taken as a bare IPv6 address, and the whole text
        // stays the host.
        colon = text.find(':');
    }
    if (colon != std::string::npos) {
        out.host = text.substr(0, colon);
        out.port = text.substr(colon + 1);
    }
    return out;
}

// Keeps blanks, "?", "#" or "%" in a name from being read as URL syntax: "a b" becomes "a%20b".
// The text must not be empty, because curl_easy_escape takes length 0 as a request to use strlen,
// and a view need not end in a zero.
std::string escaped(CURL* c, std::string_view text) {
    char* e = curl_easy_escape(c, text.data(), static_cast<int>(text.size()));
    std::string out = e ? e : "";
    curl_free(e);
    return out;
}

using Handle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Url = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// State of one transfer, shared with the callbacks. It owns neither the bytes to send nor the
// string to fill, so both must last until perform returns. A non-null `in` makes it a download,
// otherwise it is an upload.
struct Transfer {
    std::string_view out;  // what an upload sends
    size_t sent = 0;
    std::string* in = nullptr;  // what a download receives
    std::uint64_t max_bytes = 0;
    bool too_big = false;
    bool tls_seen = false;
    // The progress callback gets only the user pointer, so it finds the handle to query here.
    CURL* curl = nullptr;
};

size_t read_out(char* buffer, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    // With 10 bytes to send and room for 4 at a time, the calls return 4, 4, 2 and then 0, which
    // tells libcurl that the data has ended.
    const size_t n = std::min(size * count, t->out.size() - t->sent);
    std::memcpy(buffer, t->out.data() + t->sent, n);
    t->sent += n;
    return n;
}

size_t write_in(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // The chunk is refused whole: with a limit of 100 and 90 bytes held, 20 more add nothing.
    // Returning less than was offered makes libcurl stop with CURLE_WRITE_ERROR, and too_big tells
    // that case from other write errors.
    if (t->in->size() + n > t->max_bytes) {
        t->too_big = true;
        return 0;
    }
    t->in->append(data, n);
    return n;
}

// Whether the control connection runs under TLS, looked at while the
// transfer is under way (the connection is gone once it ends).
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // Once seen, the flag stays set and later calls skip the query.
    if (!t->tls_seen) {
        curl_tlssessioninfo* info = nullptr;
        if (curl_easy_getinfo(t->curl, CURLINFO_TLS_SSL_PTR, &info) == CURLE_OK && info &&
            info->backend != CURLSSLBACKEND_NONE && info->internals)
            t->tls_seen = true;
    }
    // Any other value would abort the transfer.
    return 0;
}

std::string reason(CURLcode code, const Transfer& t, const char* detail) {
    switch (code) {
        case CURLE_LOGIN_DENIED: return "Accesso negato dal server FTP: utente o password errati";
        case CURLE_COULDNT_RESOLVE_HOST: return "Server FTP sconosciuto: controllare il nome del server";
        case CURLE_COULDNT_CONNECT: return "Server FTP non raggiungibile";
        case CURLE_OPERATION_TIMEDOUT: return "Il server FTP non risponde (tempo scaduto)";
        case CURLE_REMOTE_ACCESS_DENIED: return "Cartella non trovata o non accessibile sul server FTP";
        case CURLE_REMOTE_FILE_NOT_FOUND: return "File non presente sul server FTP";
        case CURLE_USE_SSL_FAILED:
            return "Il server FTP non offre la connessione cifrata (TLS): nulla e' stato trasferito";
        case CURLE_PEER_FAILED_VERIFICATION: return "Certificato del server FTP non valido";
        case CURLE_SSL_CONNECT_ERROR: return "Connessione cifrata con il server FTP non riuscita";
        case CURLE_UPLOAD_FAILED: return "Il server FTP ha rifiutato il file";
        case CURLE_FILESIZE_EXCEEDED: return "File troppo grande sul server FTP";
        case CURLE_WRITE_ERROR:
            if (t.too_big) return "File troppo grande sul server FTP";
            break;
        case CURLE_FTP_COULDNT_RETR_FILE: return "Il server FTP non ha dato il file";
        default: break;
    }
    // The error buffer is empty if libcurl wrote no detail; the general text for the code then
    // takes its place.
    const std::string text = detail && detail[0] ? detail : curl_easy_strerror(code);
    return "Trasferimento FTP non riuscito (" + text + ")";
}

Result perform(const Server& server, std::string_view remote_name, Transfer& t) {
    Result result;
    // Checked before libcurl is touched, so bad settings or a bad name never open a connection.
    result.message = settings_problem(server);
    if (result.message.empty() && (remote_name.empty() || has_control(remote_name)))
        result.message = "Nome del file FTP non valido";
    if (!result.message.empty()) return result;
    // A static local, so the global set-up runs once even with several threads, and its outcome is
    // kept for later calls.
    static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (global != CURLE_OK) return {false, curl_easy_strerror(global), false};
    Handle curl(curl_easy_init(), curl_easy_cleanup);
    Url url(curl_url(), curl_url_cleanup);
    if (!curl || !url) return {false, "libcurl non disponibile", false};
    CURL* c = curl.get();
    t.curl = c;

    // Empty folders are skipped so that no double slash arises: "invio", "" and "2024" with "a
    // b.txt" give "/invio/2024/a%20b.txt".
    std::string path = "/";
    for (const std::string& folder : server.folders)
        if (!folder.empty()) path += escaped(c, folder) + "/";
    path += escaped(c, remote_name);
    const HostPort hp = split_host(server.host);
    // The scheme stays "ftp" even for encrypted transfers, because TLS is negotiated on the open
    // control connection.
    if (curl_url_set(url.get(), CURLUPART_SCHEME, "ftp", 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_HOST, hp.host.c_str(), 0) != CURLUE_OK ||
        (!hp.port.empty() && curl_url_set(url.get(), CURLUPART_PORT, hp.port.c_str(), 0) != CURLUE_OK) ||
        curl_url_set(url.get(), CURLUPART_PATH, path.c_str(), 0) != CURLUE_OK)
        return {false, "Nome del server FTP non valido: " + server.host, false};

    char error[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(c, CURLOPT_CURLU, url.get());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_VERBOSE, 0L);  // the trace would show the login in clear
    curl_easy_setopt(c, CURLOPT_USERNAME, server.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, server.password.c_str());
    // CURLUSESSL_TRY goes on in clear if the server offers no TLS; CURLUSESSL_ALL fails instead
    // with CURLE_USE_SSL_FAILED.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(server.allow_plain ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_MULTICWD));
    // Binary mode: a text transfer could change line ends and damage the file.
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, server.connect_timeout_seconds);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, server.connect_timeout_seconds);
    // Gives up when less than one byte per second flows for stalled_seconds. No limit is set on
    // the total time, so a large file may take as long as it keeps moving.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, server.stalled_seconds);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    // Without this libcurl would not call the progress function, and tls_seen would stay false.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    if (!server.ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, server.ca_file.c_str());
    if (t.in) {
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, write_in);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
        // Stops early when the server announces the size; write_in enforces the limit when it does
        // not.
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.max_bytes));
    } else {
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, read_out);
        curl_easy_setopt(c, CURLOPT_READDATA, &t);
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(t.out.size()));
    }
    const CURLcode code = curl_easy_perform(c);
    // When TLS is required nothing is transferred in clear, so no sighting is needed; otherwise it
    // counts only if progress saw a session. Set before the error check, so that failed transfers
    // report it too.
    result.encrypted = !server.allow_plain || t.tls_seen;
    if (code != CURLE_OK) {
        result.message = reason(code, t, error);
        return result;
    }
    // A second check on success: every byte must have been handed to libcurl.
    if (!t.in && t.sent != t.out.size()) {
        result.message = "Il server FTP non ha ricevuto il file intero";
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace

// An empty text means that the settings can be used; otherwise the first problem found is
// returned.
std::string settings_problem(const Server& server) {
    if (server.host.empty()) return "Manca il server FTP nelle impostazioni";
    if (server.user.empty()) return "Manca l'utente FTP nelle impostazioni";
    // These characters would separate parts of a URL or have no place in a host name.
    if (has_control(server.host) || server.host.find_first_of(" /\\@?#") != std::string::npos)
        return "Nome del server FTP non valido: " + server.host;
    const std::string port = split_host(server.host).port;
    // Length and digits are tested before std::stol, so it cannot throw; "99999" gets that far and
    // fails on the range. A colon with nothing after it counts as no port given.
    if (split_host(server.host).host.empty() ||
        (!port.empty() && (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
                           std::stol(port) < 1 || std::stol(port) > 65535)))
        return "Nome del server FTP non valido: " + server.host;
    if (has_control(server.user) || has_control(server.password))
        return "Utente o password FTP con caratteri non validi";
    for (const std::string& folder : server.folders)
        if (has_control(folder)) return "Cartella FTP non valida";
    return {};
}

Result upload(const Server& server, std::string_view remote_name, std::string_view bytes) {
    Transfer t;
    t.out = bytes;
    return perform(server, remote_name, t);
}

Result download(const Server& server, std::string_view remote_name, std::string& bytes, std::uint64_t max_bytes) {
    // Emptied first, because write_in appends and counts what is already there towards the limit.
    bytes.clear();
    Transfer t;
    t.in = &bytes;
    t.max_bytes = max_bytes;
    Result result = perform(server, remote_name, t);
    // A transfer that broke off may have left part of the file, which the caller must not take for
    // the whole.
    if (!result.ok) bytes.clear();
    return result;
}

}  // namespace qira::ftp
