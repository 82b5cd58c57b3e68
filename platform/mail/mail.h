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
    // TLS is required (implicit on port 465, STARTTLS on any other) with the
    // server's certificate checked, so that the login never travels in
    // clear; only the installation may allow a server without TLS
    // (plain_allowed), and then TLS is still used where the server offers it.
    bool allow_plain = false;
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

// Whether the installation allows SMTP without TLS (mail.plain=si in
// installation.conf).
bool plain_allowed();

// What the screen says when a server without TLS is allowed.
inline constexpr const char* kPlainWarning =
    "mail.plain=si: invio ammesso anche senza TLS, utente e password possono passare in chiaro";

// Sends `message`; empty when the server took it, else why not (libcurl's
// or the server's words).
std::string send(const Server& server, const Message& message);

}  // namespace qira::mail
