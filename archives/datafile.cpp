#include "archives/datafile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace qira::archives {

namespace {

std::string reason(int error_number) { return std::strerror(error_number); }

}  // namespace

DataFileError::DataFileError(const std::string& message, std::filesystem::path path,
                             int error_number, bool missing_folder)
    : std::runtime_error(message),
      path_(std::move(path)),
      errno_(error_number),
      missing_folder_(missing_folder) {}

DataFile::DataFile(const std::filesystem::path& path, size_t record_length) {
    open(path, record_length);
}

DataFile::~DataFile() { close(); }

DataFile::DataFile(DataFile&& other) noexcept
    : fd_(other.fd_), length_(other.length_), path_(std::move(other.path_)) {
    other.fd_ = -1;
}

DataFile& DataFile::operator=(DataFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        length_ = other.length_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

void DataFile::open(const std::filesystem::path& path, size_t record_length) {
    close();
    if (record_length == 0)
        throw DataFileError("Lunghezza del record nulla per " + path.string(), path, EINVAL, false);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int e = errno;
        // O_CREAT fails with ENOENT only when a folder on the way is missing.
        const bool missing = e == ENOENT || e == ENOTDIR;
        std::filesystem::path folder = path.parent_path();
        if (missing)
            throw DataFileError("La cartella " + folder.string() + " non esiste (" + path.string() + ")",
                                path, e, true);
        throw DataFileError("Apertura non riuscita di " + path.string() + ": " + reason(e), path, e,
                            false);
    }
    fd_ = fd;
    length_ = record_length;
    path_ = path;
}

void DataFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

namespace {

off_t record_offset(const DataFile& file, long k) {
    if (!file.is_open())
        throw DataFileError("File non aperto: " + file.path().string(), file.path(), EBADF, false);
    const auto max_records =
        static_cast<unsigned long>(std::numeric_limits<off_t>::max()) / file.record_length();
    if (k < 1 || static_cast<unsigned long>(k) > max_records)
        throw DataFileError("Numero di record non valido (" + std::to_string(k) + ") in " +
                                file.path().string(),
                            file.path(), EINVAL, false);
    return static_cast<off_t>(k - 1) * static_cast<off_t>(file.record_length());
}

}  // namespace

Record DataFile::get(long k) const {
    Record r(length_);
    get(k, r);
    return r;
}

void DataFile::get(long k, Record& into) const {
    const off_t offset = record_offset(*this, k);
    std::string& bytes = into.bytes();
    bytes.resize(length_);
    size_t done = 0;
    while (done < length_) {
        const ssize_t n = ::pread(fd_, bytes.data() + done, length_ - done,
                                  offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            throw DataFileError("Lettura non riuscita su " + path_.string() + ": " + reason(e), path_,
                                e, false);
        }
        if (n == 0) break;  // end of file: the rest reads as NUL
        done += static_cast<size_t>(n);
    }
    std::memset(bytes.data() + done, 0, length_ - done);
}

void DataFile::put(long k, const Record& record) {
    const off_t offset = record_offset(*this, k);
    if (record.size() != length_)
        throw DataFileError("Record di " + std::to_string(record.size()) + " byte per un file di " +
                                std::to_string(length_) + ": " + path_.string(),
                            path_, EINVAL, false);
    size_t done = 0;
    while (done < length_) {
        const ssize_t n = ::pwrite(fd_, record.data() + done, length_ - done,
                                   offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int e = n < 0 ? errno : EIO;
            throw DataFileError("Scrittura non riuscita su " + path_.string() + ": " + reason(e), path_,
                                e, false);
        }
        done += static_cast<size_t>(n);
    }
}

long DataFile::count() const {
    if (!is_open()) return 0;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        const int e = errno;
        throw DataFileError("Lettura non riuscita su " + path_.string() + ": " + reason(e), path_, e,
                            false);
    }
    const auto size = static_cast<unsigned long long>(st.st_size);
    return static_cast<long>((size + length_ - 1) / length_);
}

void DataFile::lock_record(long k, bool lock) {
    const off_t offset = record_offset(*this, k);
    struct flock fl {};
    fl.l_type = lock ? F_WRLCK : F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = static_cast<off_t>(length_);
    while (::fcntl(fd_, F_SETLKW, &fl) != 0) {
        if (errno == EINTR) continue;
        if (!lock) return;  // the lock goes with the descriptor anyway
        const int e = errno;
        throw DataFileError("Blocco del record " + std::to_string(k) + " non riuscito su " +
                                path_.string() + ": " + reason(e),
                            path_, e, false);
    }
}

}  // namespace qira::archives
