// What lets several terminals share a file that one of them may rebuild:
// a record lock held over several steps, the whole-file lock, and the check
// that the file at the path is still the one held open.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
    return true;
}

bool DataFile::replaced() const {
    struct stat held {}, at_path {};
    if (::fstat(fd_, &held) != 0) return true;
    if (::stat(path_.c_str(), &at_path) != 0) return true;
    return held.st_dev != at_path.st_dev || held.st_ino != at_path.st_ino;
}

void DataFile::reopen() {
    const std::filesystem::path path = path_;
    open(path, length_);
}

void DataFile::sync() const {
    if (::fsync(fd_) != 0) {
        const int e = errno;
        throw DataFileError("Errore di scrittura su " + path_.string() + ": " + std::strerror(e), path_, e, false);
    }
}

}  // namespace qira::archives
