// Sending a mail through an SMTP server with libcurl: the server, port and
// account as the settings give them, the text and attachments as they are;
// nothing goes through a shell or a file, and the password is handed to
// libcurl only.
#pragma once

#include <string>
#include <vector>

namespace qira::mail {

struct Server {
    std::string host;
    std::string port = "25";  // "465" is SMTP over TLS from the first byte
    std::string user;         // empty: no login
    std::string password;
    bool tls = false;         // STARTTLS required ("ssl" in the settings)
    // A certificate authority to trust beside the system's (tests with a
    // server of their own); empty: the system's only.
    std::string ca_file;
};

struct Attachment {
    std::string name;          // the file name the recipient sees
    std::string content_type;  // "application/pdf"
    std::string bytes;
};

struct Message {
    std::string from;
    std::vector<std::string> to;
    std::string subject, body;  // UTF-8
    bool html = false;          // the body is HTML
    std::vector<Attachment> attachments;
};

// The installation's default SMTP account (setupdesk.smtp_default, 1 to 3,
// and its setupdesk.smtp_user_<n> and setupdesk.smtp_password_<n>), which
// settings with a blank user or password take; blank when not set.
struct Account {
    std::string user, password;
};
Account default_account();

// Sends `message`; empty when the server took it, else why not (libcurl's
// or the server's words).
std::string send(const Server& server, const Message& message);

}  // namespace qira::mail
