/*
 * Builds a mail in memory and gives it to an SMTP server through libcurl, which is opened at the
 * first send and kept for the life of the process. send takes the table of routines from
 * curl_library, makes envelope, headers and MIME parts from the message and performs one transfer;
 * an empty string back means success. Sender, recipients, subject and attachment names pass
 * through one_line on the way. The default account and the permission for plain SMTP are read
 * apart from this, from the installation's settings.
 */
#include "platform/mail/mail.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <type_traits>

#include "platform/encoding/base64.h"
#include "platform/paths/installation.h"

namespace qira::mail {

namespace {

// libcurl, loaded when the first message is sent: linked into the program
// it brings two dozen libraries (TLS, Kerberos, LDAP ...) that every start
// of a program that can send mail would load and relocate, most of its
// start-up time.
struct Curl {
    // The types come from curl.h, so calls through the table are checked like direct ones, save
    // for easy_setopt, which is variadic: its numbers have to be passed as long.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_mime_init) mime_init = nullptr;
    decltype(&curl_mime_free) mime_free = nullptr;
    decltype(&curl_mime_addpart) mime_addpart = nullptr;
    decltype(&curl_mime_data) mime_data = nullptr;
    decltype(&curl_mime_type) mime_type = nullptr;
    decltype(&curl_mime_filename) mime_filename = nullptr;
    decltype(&curl_mime_encoder) mime_encoder = nullptr;
    bool loaded = false;
};

// The library from the system's library path (never from a folder of the
// user's), all its routines found, or loaded == false.
const Curl& curl_library() {
    // A static local is filled once, even when threads arrive together. The library is not closed
    // afterwards, because the pointers must stay good.
    static const Curl curl = [] {
        Curl c;
        void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) return c;
        auto find = [&](auto& routine, const char* name) {
            // The cast takes whatever type the field has, so a name set beside the wrong field
            // would still compile and call the wrong routine.
            routine = reinterpret_cast<std::remove_reference_t<decltype(routine)>>(::dlsym(library, name));
            return routine != nullptr;
        };
        // The chain stops at the first name not found and leaves the later pointers null, so
        // nothing may be called through the table unless loaded is true.
        c.loaded = find(c.global_init, "curl_global_init") && find(c.easy_init, "curl_easy_init") &&
                   find(c.easy_cleanup, "curl_easy_cleanup") && find(c.easy_setopt, "curl_easy_setopt") &&
                   find(c.easy_perform, "curl_easy_perform") && find(c.easy_strerror, "curl_easy_strerror") &&
                   find(c.slist_append, "curl_slist_append") && find(c.slist_free_all, "curl_slist_free_all") &&
                   find(c.mime_init, "curl_mime_init") && find(c.mime_free, "curl_mime_free") &&
                   find(c.mime_addpart, "curl_mime_addpart") && find(c.mime_data, "curl_mime_data") &&
                   find(c.mime_type, "curl_mime_type") && find(c.mime_filename, "curl_mime_filename") &&
                   find(c.mime_encoder, "curl_mime_encoder");
        return c;
    }();
    return curl;
}

// A header value on one line: line ends would start headers of their own.
std::string one_line(std::string text) {
    // CR and LF each become a blank, so a subject "Ciao", CR LF, "Bcc: x" stays one line with two
    // blanks in the middle.
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// A subject with letters beyond ASCII travels as an encoded word.
std::string subject_header(const std::string& subject) {
    const std::string text = one_line(subject);
    // The mask gives the same answer whether char is signed or not. "Perù" ends in the bytes C3
    // B9, both with the top bit set, so it is encoded.
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
    return "Subject: " + (ascii ? text : "=?UTF-8?B?" + encoding::base64(text) + "?=");
}

std::string date_header() {
    char date[64];
    const std::time_t now = std::time(nullptr);
    // localtime_r fills a struct of our own, not the buffer localtime shares; %z then adds the
    // offset that places the local time.
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S %z", &local);
    return "Date: " + std::string(date);
}

// Recipients a and b give "<a>, <b>": the comma goes before every address but the first.
std::string addresses(const std::vector<std::string>& list) {
    std::string joined;
    for (const std::string& a : list) joined += (joined.empty() ? "<" : ", <") + one_line(a) + ">";
    return joined;
}

// Owns what libcurl builds for one message and frees it on every way out of send. Fields may still
// be null then, which the three free routines accept.
struct Lists {
    const Curl& curl;
    curl_slist* recipients = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    ~Lists() {
        curl.slist_free_all(recipients);
        curl.slist_free_all(headers);
        curl.mime_free(mime);
    }
};

}  // namespace

// The number is read first and then completes the other two names: with smtp_default at 2 they end
// in _2. A blank number counts as 1, and a setting not found comes back blank.
Account default_account() {
    auto setting = [](const std::string& name) {
        return paths::installation_setting("setupdesk." + name).value.value_or("");
    };
    std::string n = setting("smtp_default");
    if (n.empty()) n = "1";
    return {setting("smtp_user_" + n), setting("smtp_password_" + n)};
}

// "SI" followed by blanks becomes "si" and is a yes; a missing setting or another word leaves TLS
// required.
bool plain_allowed() {
    std::string value = paths::installation_setting("mail.plain").value.value_or("");
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    while (!value.empty() && value.back() == ' ') value.pop_back();
    return value == "si" || value == "s";
}

std::string send(const Server& server, const Message& message) {
    if (message.to.empty()) return "nessun destinatario";
    const Curl& lib = curl_library();
    if (!lib.loaded) return "libcurl non disponibile";
    // Done once for the process. A failure is kept too, so later calls return the same error
    // without a new try.
    static const CURLcode global = lib.global_init(CURL_GLOBAL_DEFAULT);
    if (global != CURLE_OK) return lib.easy_strerror(global);
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(lib.easy_init(), lib.easy_cleanup);
    if (!curl) return "libcurl non disponibile";
    CURL* c = curl.get();
    const std::string port = server.port.empty() ? "25" : server.port;
    const std::string url = (port == "465" ? "smtps://" : "smtp://") + server.host + ":" + port;
    const std::string from = "<" + one_line(message.from) + ">";

    // Declared after curl, so it is freed before the handle its MIME structure was made with.
    Lists lists{lib};
    for (const std::string& to : message.to)
        lists.recipients = lib.slist_append(lists.recipients, ("<" + one_line(to) + ">").c_str());
    // The recipients above form the envelope, which decides where the mail goes; the To header
    // only shows them.
    for (const std::string& header : {date_header(), "From: " + from, "To: " + addresses(message.to),
                                      subject_header(message.subject)})
        lists.headers = lib.slist_append(lists.headers, header.c_str());

    // The text, then each attachment, as the parts of one MIME message.
    lists.mime = lib.mime_init(c);
    curl_mimepart* text = lib.mime_addpart(lists.mime);
    lib.mime_data(text, message.body.data(), message.body.size());
    lib.mime_type(text, message.html ? "text/html; charset=UTF-8" : "text/plain; charset=UTF-8");
    lib.mime_encoder(text, "quoted-printable");
    for (const Attachment& a : message.attachments) {
        curl_mimepart* part = lib.mime_addpart(lists.mime);
        // The length is passed, so zero bytes in a file do not cut it short.
        lib.mime_data(part, a.bytes.data(), a.bytes.size());
        lib.mime_type(part, a.content_type.c_str());
        lib.mime_filename(part, one_line(a.name).c_str());
        lib.mime_encoder(part, "base64");
    }

    char error[CURL_ERROR_SIZE] = "";
    lib.easy_setopt(c, CURLOPT_URL, url.c_str());
    lib.easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    lib.easy_setopt(c, CURLOPT_MAIL_RCPT, lists.recipients);
    lib.easy_setopt(c, CURLOPT_HTTPHEADER, lists.headers);
    lib.easy_setopt(c, CURLOPT_MIMEPOST, lists.mime);
    lib.easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    lib.easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    // This limit covers the whole transfer, the 20 seconds for connecting included.
    lib.easy_setopt(c, CURLOPT_TIMEOUT, 120L);
    if (!server.ca_file.empty()) lib.easy_setopt(c, CURLOPT_CAINFO, server.ca_file.c_str());
    if (!server.user.empty()) {
        lib.easy_setopt(c, CURLOPT_USERNAME, server.user.c_str());
        lib.easy_setopt(c, CURLOPT_PASSWORD, server.password.c_str());
    }
    // ALL ends the attempt before the login when TLS cannot be had; TRY goes on in clear. The
    // certificate checks below apply in both cases once TLS is in use.
    lib.easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(server.allow_plain ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    lib.easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const CURLcode result = lib.easy_perform(c);
    if (result == CURLE_OK) return {};
    if (result == CURLE_USE_SSL_FAILED)
        return "il server di posta non offre TLS: invio rifiutato, utente e password non sono stati inviati";
    // The buffer holds the detail of this attempt; if libcurl left it empty, the general text for
    // the code is returned.
    return error[0] ? std::string(error) : std::string(lib.easy_strerror(result));
}

}  // namespace qira::mail
