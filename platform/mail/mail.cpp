#include "platform/mail/mail.h"

#include <curl/curl.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "platform/paths/installation.h"

namespace qira::mail {

namespace {

// A header value on one line: line ends would start headers of their own.
std::string one_line(std::string text) {
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string base64(std::string_view bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        unsigned v = 0;
        for (size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (size_t k = 0; k < 4; ++k) out += k <= n ? digits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// A subject with letters beyond ASCII travels as an encoded word.
std::string subject_header(const std::string& subject) {
    const std::string text = one_line(subject);
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
    return "Subject: " + (ascii ? text : "=?UTF-8?B?" + base64(text) + "?=");
}

std::string date_header() {
    char date[64];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S %z", &local);
    return "Date: " + std::string(date);
}

std::string addresses(const std::vector<std::string>& list) {
    std::string joined;
    for (const std::string& a : list) joined += (joined.empty() ? "<" : ", <") + one_line(a) + ">";
    return joined;
}

struct Lists {
    curl_slist* recipients = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    ~Lists() {
        curl_slist_free_all(recipients);
        curl_slist_free_all(headers);
        curl_mime_free(mime);
    }
};

}  // namespace

Account default_account() {
    auto setting = [](const std::string& name) {
        return paths::installation_setting("setupdesk." + name).value.value_or("");
    };
    std::string n = setting("smtp_default");
    if (n.empty()) n = "1";
    return {setting("smtp_user_" + n), setting("smtp_password_" + n)};
}

std::string send(const Server& server, const Message& message) {
    static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (global != CURLE_OK) return curl_easy_strerror(global);
    if (message.to.empty()) return "nessun destinatario";
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return "libcurl non disponibile";
    CURL* c = curl.get();
    const std::string port = server.port.empty() ? "25" : server.port;
    const std::string url = (port == "465" ? "smtps://" : "smtp://") + server.host + ":" + port;
    const std::string from = "<" + one_line(message.from) + ">";

    Lists lists;
    for (const std::string& to : message.to)
        lists.recipients = curl_slist_append(lists.recipients, ("<" + one_line(to) + ">").c_str());
    for (const std::string& header : {date_header(), "From: " + from, "To: " + addresses(message.to),
                                      subject_header(message.subject)})
        lists.headers = curl_slist_append(lists.headers, header.c_str());

    // The text, then each attachment, as the parts of one MIME message.
    lists.mime = curl_mime_init(c);
    curl_mimepart* text = curl_mime_addpart(lists.mime);
    curl_mime_data(text, message.body.data(), message.body.size());
    curl_mime_type(text, message.html ? "text/html; charset=UTF-8" : "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    for (const Attachment& a : message.attachments) {
        curl_mimepart* part = curl_mime_addpart(lists.mime);
        curl_mime_data(part, a.bytes.data(), a.bytes.size());
        curl_mime_type(part, a.content_type.c_str());
        curl_mime_filename(part, one_line(a.name).c_str());
        curl_mime_encoder(part, "base64");
    }

    char error[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, lists.recipients);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, lists.headers);
    curl_easy_setopt(c, CURLOPT_MIMEPOST, lists.mime);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 120L);
    if (!server.ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, server.ca_file.c_str());
    if (!server.user.empty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, server.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, server.password.c_str());
    }
    if (server.tls) curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    const CURLcode result = curl_easy_perform(c);
    if (result == CURLE_OK) return {};
    return error[0] ? std::string(error) : std::string(curl_easy_strerror(result));
}

}  // namespace qira::mail
