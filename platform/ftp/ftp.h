// Files to and from an FTP server with libcurl, in the process: the server,
// account and folders as the settings give them. The password is handed to
// libcurl only (never in a URL, an argument, a file or a trace); host and
// folders go through libcurl's URL parts, each folder escaped, so no setting
// can add a command. TLS is required unless the installation allows a server
// without it; every transfer is binary, on a connection of its own, with
// time limits, and its outcome is said in Italian.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qira::ftp {

struct Server {
    std::string host;  // a name or an address, optionally followed by ":port"
    std::string user;
    std::string password;
    // The folders changed into after the login, in order; empty ones are
    // left out. A folder beginning with "/" starts from the server's root.
    std::vector<std::string> folders;
    // A server that does not offer TLS may be used: the login and the files
    // then travel in clear, which Result::encrypted says.
    bool allow_plain = false;
    // A certificate authority to trust beside the system's; empty: the
    // system's only.
    std::string ca_file;
    long connect_timeout_seconds = 20;
    long stalled_seconds = 60;  // a transfer that moves nothing this long is given up
};

struct Result {
    bool ok = false;
    std::string message;     // why not, in Italian; empty when ok
    bool encrypted = false;  // the login and the data travelled under TLS
};

// Why the settings cannot be used as they are (no server, no user, a folder
// or name with control characters, a port that is not a number), in
// Italian; empty when they can. upload and download check it first.
std::string settings_problem(const Server& server);

// Stores `bytes` as `remote_name` in the server's folder; ok only when the
// server confirmed the whole file.
Result upload(const Server& server, std::string_view remote_name, std::string_view bytes);

// Fetches `remote_name` from the server's folder into `bytes`; a file
// larger than `max_bytes` is given up. On failure `bytes` is empty.
Result download(const Server& server, std::string_view remote_name, std::string& bytes, std::uint64_t max_bytes);

}  // namespace qira::ftp
