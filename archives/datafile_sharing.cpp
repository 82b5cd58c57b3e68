// What lets several terminals share a file that one of them may rebuild:
// a record lock held over several steps, the whole-file lock, opening again
// the file a rebuild put in place of the one held, and the rename that puts
// a rebuilt file in place.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "archives/datafile.h"

namespace qira::archives {

DataFile::RecordLock DataFile::hold_lock(long k) {
    lock_record(k, true);
    return RecordLock(this, k);
}

bool DataFile::hold_file(Use use, bool wait) {
    const int operation = (use == Use::none ? LOCK_UN : use == Use::shared ? LOCK_SH : LOCK_EX) |
                          (wait ? 0 : LOCK_NB);
    while (::flock(fd_, operation) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) return false;
        const int e = errno;
        throw DataFileError("Blocco non riuscito su " + path_.string() + ": " + std::strerror(e), path_, e,
                            false);
    }
    note_change();  // what is read while the file is held is read anew
    return true;
}

void DataFile::reopen() {
    const std::filesystem::path path = path_;
    open(path, length_);
}

void rename_into_place(const std::filesystem::path& work, const std::filesystem::path& target) {
    std::error_code failed;
    std::filesystem::rename(work, target, failed);
    if (failed)
        throw DataFileError("Impossibile sostituire " + target.string() + ": " + failed.message(), target,
                            failed.value(), false);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // the rename stands; only its durability is not forced
    ::fsync(fd);
    ::close(fd);
}

}  // namespace qira::archives
