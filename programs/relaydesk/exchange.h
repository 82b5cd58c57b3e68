// What the two modes share: the FTP settings as INVISI.DAT and the
// installation give them, a file of the working folder written whole, and
// the tidying of the order marks.
#pragma once

#include <string>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "platform/ftp/ftp.h"

namespace qira::relaydesk {

// The server, account and folders of the settings record; the installation
// settings "ftp.plain" ("si": a server without TLS may be used, the login
// then travels in clear) and "ftp.ca_file" (a certificate authority to
// trust beside the system's).
ftp::Server server_of(const archives::Invisi& settings);

// `bytes` as the file `name` of the working folder: written under a work
// name of the terminal's own (`name` + "." + suffix + ".part"), synced and
// renamed over `name` only when complete. Why not, in Italian; empty when
// written.
std::string write_whole(const std::string& name, const std::string& bytes, const std::string& suffix);

// The marks file tidied: records 1 to 5000, each under its own lock, read
// again there and written back with a blank mark unless it holds "X" (a
// mark another terminal sets meanwhile is kept). The slot is opened here
// and closed after.
void tidy_marks(archives::Archive& archive);

}  // namespace qira::relaydesk
