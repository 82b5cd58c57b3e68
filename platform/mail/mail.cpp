#include "platform/mail/mail.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>

namespace qira::mail {

namespace {

// The message as the server receives it, handed out piece by piece.
struct Upload {
    std::string text;
    size_t sent = 0;
};

size_t read_piece(char* into, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const size_t n = std::min(size * count, upload->text.size() - upload->sent);
    std::memcpy(into, upload->text.data() + upload->sent, n);
    upload->sent += n;
    return n;
}

// A header value on one line: line ends would start headers of their own.
std::string one_line(std::string text) {
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string message_text(const Message& m) {
    char date[64];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S %z", &local);
    std::string body;
    for (char c : m.body) {  // lines end in CR LF; a leading dot is doubled by libcurl
        if (c == '\n' && (body.empty() || body.back() != '\r')) body += '\r';
        body += c;
    }
    return "Date: " + std::string(date) + "\r\nFrom: <" + one_line(m.from) + ">\r\nTo: <" + one_line(m.to) +
           ">\r\nSubject: " + one_line(m.subject) +
           "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\n" + body + "\r\n";
}

}  // namespace

std::string send(const Server& server, const Message& message) {
    static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (global != CURLE_OK) return curl_easy_strerror(global);
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return "libcurl non disponibile";
    const std::string url = "smtp://" + server.host + ":" + (server.port.empty() ? "25" : server.port);
    Upload upload{message_text(message)};
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + one_line(message.to) + ">").c_str());
    const std::string from = "<" + one_line(message.from) + ">";
    char error[CURL_ERROR_SIZE] = "";
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, read_piece);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 60L);
    if (!server.user.empty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, server.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, server.password.c_str());
    }
    if (server.tls) curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    const CURLcode result = curl_easy_perform(c);
    curl_slist_free_all(recipients);
    if (result == CURLE_OK) return {};
    return error[0] ? std::string(error) : std::string(curl_easy_strerror(result));
}

}  // namespace qira::mail
