/*
 * Empties the season's movement files behind a chain of checks, run under one lock, in which a
 * failed step stops the rest. The three files are read whole into memory, zipped, forced to disk
 * and compared with what the ZIP gives back. After that the suppliers' debits are reduced, from
 * movements that are still readable, and the files are truncated. A caller learns the outcome from
 * the result's error, which is empty on success.
 */
#include "programs/DEROR/season_reset.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <vector>

#include "archives/layouts.h"
#include "framework/pcl.h"
#include "platform/paths/paths.h"
#include "programs/DEROR/movement_loader.h"
#include "programs/DEROR/shared_records.h"

namespace qira::deror {

using namespace archives;
namespace fs = std::filesystem;

namespace {

// A file held whole in memory; the same bytes go into the ZIP and are later compared with what is
// read back.
struct Member {
    std::string name;
    std::string bytes;
};

// Writes the members as a ZIP and sends it to disk; the reason when not.
std::string write_zip(const fs::path& path, const std::vector<Member>& members) {
    struct archive* zip = archive_write_new();
    // The first error is kept and makes the remaining members be skipped, but closing and freeing
    // still take place.
    std::string error;
    if (archive_write_set_format_zip(zip) != ARCHIVE_OK || archive_write_open_filename(zip, path.c_str()) != ARCHIVE_OK)
        error = archive_error_string(zip) ? archive_error_string(zip) : "apertura non riuscita";
    for (const Member& m : members) {
        if (!error.empty()) break;
        struct archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, m.name.c_str());
        archive_entry_set_size(entry, static_cast<la_int64_t>(m.bytes.size()));
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_mtime(entry, ::time(nullptr), 0);
        // A write shorter than the member counts as a failure. An empty file gets its header and
        // no data.
        if (archive_write_header(zip, entry) != ARCHIVE_OK ||
            (!m.bytes.empty() && archive_write_data(zip, m.bytes.data(), m.bytes.size()) !=
                                     static_cast<la_ssize_t>(m.bytes.size())))
            error = archive_error_string(zip) ? archive_error_string(zip) : "scrittura non riuscita";
        archive_entry_free(entry);
    }
    // Closing writes the ZIP's central directory, so a failure here spoils the archive even if all
    // members went in.
    if (archive_write_close(zip) != ARCHIVE_OK && error.empty())
        error = archive_error_string(zip) ? archive_error_string(zip) : "chiusura non riuscita";
    archive_write_free(zip);
    if (error.empty()) {
        // The library has closed its own handle, so the file is opened again for fsync: the backup
        // must be on disk, not just in the system's cache, before the originals are emptied.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) error = "scrittura su disco non riuscita";
        if (fd >= 0) ::close(fd);
    }
    return error;
}

// The members as read back from the ZIP, by name.
std::map<std::string, std::string> read_zip(const fs::path& path) {
    std::map<std::string, std::string> found;
    struct archive* zip = archive_read_new();
    archive_read_support_format_zip(zip);
    if (archive_read_open_filename(zip, path.c_str(), 65536) == ARCHIVE_OK) {
        struct archive_entry* entry = nullptr;
        while (archive_read_next_header(zip, &entry) == ARCHIVE_OK) {
            std::string& bytes = found[archive_entry_pathname(entry)];
            char buffer[65536];
            la_ssize_t n;
            while ((n = archive_read_data(zip, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
            // A member that breaks off while being read is dropped, so the comparison finds it
            // missing instead of partly there. A ZIP that cannot be opened gives an empty map in
            // the same way.
            if (n < 0) found.erase(archive_entry_pathname(entry));
        }
    }
    archive_read_free(zip);
    return found;
}

// What every supplier's debit holds of the season's movements.
std::map<long, double> season_totals(Archive& archive) {
    // Amounts are gathered by supplier, so each debit is changed once: movements of 100 and 50 for
    // one supplier become a single reduction of 150. Movements with no supplier or a zero total
    // are left out.
    std::map<long, double> totals;
    const long records = archive.file(Movs_slot).count();
    Movs fields;
    for (long k = 1; k <= records; ++k) {
        archive.get(Movs_slot, k);
        L_71(archive.buffer(Movs_slot), fields);
        const LoadedMovement m = load_movement(archive, fields);
        if (m.supplier > 0 && m.amounts.total != 0) totals[m.supplier] += m.amounts.total;
    }
    return totals;
}

}  // namespace

SeasonReset reset_season(Archive& archive, const fs::path& backup_folder, const std::string& stamp,
                         const std::string& terminal) {
    SeasonReset result;
    const Codes& codes = archive.codes();
    // The lock is held from the first read to the last truncation, so what is backed up, deducted
    // and emptied is one state of the movements. A return inside the block ends the work there and
    // leaves its reason in result.error.
    archive.while_locked(70, 1, [&] {
        archive.reopen_if_replaced(71);
        std::vector<Member> members;
        for (int slot : {70, 71, 73}) {
            Member m{file_name(slot, codes), {}};
            if (!framework::read_whole_file(archive.file(slot).path(), m.bytes)) {
                result.error = "Impossibile leggere " + m.name;
                return;
            }
            members.push_back(std::move(m));
        }
        std::string why;
        if (!paths::make_folders(backup_folder, &why)) {
            result.error = "Copia di sicurezza non riuscita: " + why;
            return;
        }
        const fs::path zip = backup_folder / ("AZZERA_" + codes.season + "_" + codes.company + "_" + stamp + "_T" +
                                              terminal + ".zip");
        if (const std::string failed = write_zip(zip, members); !failed.empty()) {
            // A ZIP that failed is removed, and the error_code form keeps a failed removal from
            // throwing and hiding the real reason.
            std::error_code ec;
            fs::remove(zip, ec);
            result.error = "Copia di sicurezza " + zip.string() + " non riuscita: " + failed;
            return;
        }
        const std::map<std::string, std::string> back = read_zip(zip);
        for (const Member& m : members) {
            const auto found = back.find(m.name);
            if (found == back.end() || found->second != m.bytes) {
                result.error = "Copia di sicurezza " + zip.string() + " illeggibile: " + m.name + " non torna";
                return;
            }
        }
        result.backup = zip;
        // The totals come from the movement records, so this must precede the truncation;
        // afterwards there would be nothing left to deduct.
        for (const auto& [supplier, total] : season_totals(archive)) add_to_debit(archive, supplier, -total);
        // Slot 70, whose first record carries the lock, is emptied last.
        for (int slot : {71, 73, 70}) archive.file(slot).truncate();
    });
    return result;
}

}  // namespace qira::deror
