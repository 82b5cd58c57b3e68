/*
 * Prepares what a transfer needs and keeps what it brings: server_of builds the connection the
 * receive downloads from, write_whole then stores the fetched bytes, and tidy_marks runs apart
 * from both, on a key of the prompt.
 */
#include "programs/relaydesk/exchange.h"

#include <filesystem>

#include "archives/datafile.h"
#include "archives/record.h"
#include "platform/paths/installation.h"
#include "platform/paths/work_file.h"

namespace qira::relaydesk {

namespace {

constexpr long kMarksTidied = 5000;

}  // namespace

ftp::Server server_of(const archives::Invisi& settings) {
    using archives::trim;
    ftp::Server server;
    server.host = trim(settings.ftp_host);
    server.user = trim(settings.ftp_user);
    server.password = trim(settings.ftp_password);
    // Blank folders are skipped and the others keep their order: with only the first and third
    // filled, `folders` has two entries.
    for (const std::string* folder : {&settings.ftp_folder1, &settings.ftp_folder2, &settings.ftp_folder3})
        if (!trim(*folder).empty()) server.folders.push_back(trim(*folder));
    // Trimmed and lowered before the test, so " SI " counts as "si"; "s" is taken too, and other
    // values leave allow_plain false.
    const std::string plain = archives::lower_case(trim(paths::installation_setting("ftp.plain").value.value_or("")));
    server.allow_plain = plain == "si" || plain == "s";
    server.ca_file = trim(paths::installation_setting("ftp.ca_file").value.value_or(""));
    return server;
}

std::string write_whole(const std::string& name, const std::string& bytes, const std::string& suffix) {
    std::string error;
    if (!paths::replace_file(name, name + "." + suffix + ".part", bytes, error)) return error;
    return {};
}

void tidy_marks(archives::Archive& archive) {
    constexpr int slot = archives::Indocli_slot;
    archive.O(slot);
    try {
        for (long k = 1; k <= kMarksTidied; ++k)
            archive.locked_update(slot, k, [](archives::Record& r) {
                archives::Indocli mark;
                archives::L_66(r, mark);
                if (mark.order_mark != "X") mark.order_mark = " ";
                archives::W_66(mark, r);
            });
    } catch (...) {
        // The slot is closed on this way out as well; the caller still gets the exception.
        archive.close(slot);
        throw;
    }
    archive.close(slot);
}

}  // namespace qira::relaydesk
