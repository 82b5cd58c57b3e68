// Sending a mail through an SMTP server with libcurl: the server, port and
// account as the settings give them, the text as it is; nothing goes through
// a shell or a file, and the password is handed to libcurl only.
#pragma once

#include <string>

namespace qira::mail {

struct Server {
    std::string host;
    std::string port = "25";
    std::string user;      // empty: no login
    std::string password;
    bool tls = false;      // STARTTLS required ("ssl" in the settings)
};

struct Message {
    std::string from, to, subject, body;  // UTF-8
};

// Sends `message`; empty when the server took it, else why not (libcurl's
// or the server's words).
std::string send(const Server& server, const Message& message);

}  // namespace qira::mail
