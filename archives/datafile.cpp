#include "archives/datafile.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/vfs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>

namespace qira::archives {

namespace {

std::string reason(int error_number) { return std::strerror(error_number); }

// A file cut short by another program while it is mapped turns a read of
// the lost part into SIGBUS. The copy out of a mapping is guarded: a fault
// inside it puts a page of zeros in place of the lost one, so the copy ends,
// and the read is then done again from the file.
thread_local const char* volatile guard_begin = nullptr;
thread_local const char* volatile guard_end = nullptr;
thread_local volatile bool guard_faulted = false;
struct sigaction previous_bus_action {};
uintptr_t page_size = 4096;

void on_bus(int sig, siginfo_t* info, void*) {
    const char* at = static_cast<const char*>(info->si_addr);
    if (at >= guard_begin && at < guard_end) {
        void* page = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(at) & ~(page_size - 1));
        if (mmap(page, page_size, PROT_READ, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) !=
            MAP_FAILED) {
            guard_faulted = true;
            return;
        }
    }
    sigaction(SIGBUS, &previous_bus_action, nullptr);  // not ours: the usual end
    raise(sig);
}

// Before every new mapping. A handler installed later by someone else (the
// terminal's crash guard restores the screen and ends the program) would
// take guarded faults for crashes, so the guard puts itself in front again
// and hands every fault that is not its own to the handler it replaced.
void install_bus_guard() {
    static std::mutex installing;
    std::lock_guard<std::mutex> lock(installing);
    page_size = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    struct sigaction current {};
    sigaction(SIGBUS, nullptr, &current);
    if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == on_bus) return;
    struct sigaction action {};
    action.sa_sigaction = on_bus;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, &previous_bus_action);
}

bool copy_guarded(char* to, const char* from, size_t n) {
    guard_faulted = false;
    guard_begin = from;
    guard_end = from + n;
    std::atomic_signal_fence(std::memory_order_seq_cst);  // the copy stays inside the guard
    std::memcpy(to, from, n);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    guard_begin = nullptr;
    guard_end = nullptr;
    return !guard_faulted;
}

// Whether every writer of the file goes through this machine's page cache,
// so that a mapping shows their records as a read would. On network and user
// file systems another machine may write behind the cache: those files are
// read with pread every time.
bool page_cache_shared(int fd) {
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
        case NFS_SUPER_MAGIC:
        case SMB_SUPER_MAGIC:
        case CIFS_SUPER_MAGIC:
        case SMB2_SUPER_MAGIC:
        case FUSE_SUPER_MAGIC:
        case CODA_SUPER_MAGIC:
        case AFS_SUPER_MAGIC:
        case V9FS_MAGIC:
            return false;
        default:
            return true;
    }
}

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

DataFile::DataFile(DataFile&& other) noexcept { *this = std::move(other); }

DataFile& DataFile::operator=(DataFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        length_ = other.length_;
        path_ = std::move(other.path_);
        map_ = std::exchange(other.map_, nullptr);
        map_length_ = std::exchange(other.map_length_, 0);
        known_size_ = std::exchange(other.known_size_, 0);
        mappable_ = std::exchange(other.mappable_, true);
        direct_reads_ = std::exchange(other.direct_reads_, 0);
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
            throw DataFileError(
                "La cartella " + folder.string() + " non esiste (" + path.string() + ")", path, e,
                true);
        throw DataFileError("Apertura non riuscita di " + path.string() + ": " + reason(e), path, e,
                            false);
    }
    fd_ = fd;
    length_ = record_length;
    path_ = path;
    mappable_ = page_cache_shared(fd);
    // The size is taken and the file mapped at the first read: programs open
    // many files at start that they may never read.
}

void DataFile::close() {
    unmap();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    known_size_ = 0;
    direct_reads_ = 0;
}

void DataFile::unmap() const {
    if (map_) ::munmap(const_cast<char*>(map_), map_length_);
    map_ = nullptr;
    map_length_ = 0;
}

// Takes the file's size again and maps it (with room to grow) when the
// mapping no longer covers it. A file that cannot be mapped (a device) is
// read with pread from then on.
void DataFile::see_size() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        const int e = errno;
        throw DataFileError("Lettura non riuscita su " + path_.string() + ": " + reason(e), path_,
                            e, false);
    }
    known_size_ = static_cast<size_t>(st.st_size);
    if (!mappable_ || known_size_ == 0 || known_size_ <= map_length_) return;
    unmap();
    install_bus_guard();
    const size_t length = std::max(known_size_ * 2, known_size_ + (size_t{1} << 20));
    void* p = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd_, 0);
    if (p == MAP_FAILED) {
        mappable_ = false;
        return;
    }
    map_ = static_cast<const char*>(p);
    map_length_ = length;
}

size_t DataFile::pread_bytes(off_t offset, char* into, size_t wanted) const {
    size_t done = 0;
    while (done < wanted) {
        const ssize_t n =
            ::pread(fd_, into + done, wanted - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            throw DataFileError("Lettura non riuscita su " + path_.string() + ": " + reason(e),
                                path_, e, false);
        }
        if (n == 0) break;  // end of file
        done += static_cast<size_t>(n);
    }
    return done;
}

// The n bytes at offset that the file holds; the count returned.
size_t DataFile::read_bytes(off_t offset, char* into, size_t wanted) const {
    // Counters and settings are read once or twice: mapping them would cost
    // more than the reads. A file is mapped once it is read record by record.
    constexpr unsigned reads_before_mapping = 16;
    if (!map_ && direct_reads_ < reads_before_mapping) {
        ++direct_reads_;
        return pread_bytes(offset, into, wanted);
    }
    const auto start = static_cast<size_t>(offset);
    // Grown since, by another writer or by our own puts past the mapping?
    if (start + wanted > known_size_ || (mappable_ && known_size_ > map_length_)) see_size();
    if (!map_) return pread_bytes(offset, into, wanted);
    if (start >= known_size_) return 0;
    const size_t n = std::min(wanted, known_size_ - start);
    if (copy_guarded(into, map_ + start, n)) return n;
    unmap();  // cut short under the mapping: ask the file
    const size_t done = pread_bytes(offset, into, wanted);
    see_size();
    return done;
}

namespace {

off_t record_offset(const DataFile& file, long k) {
    if (!file.is_open())
        throw DataFileError("File non aperto: " + file.path().string(), file.path(), EBADF, false);
    off_t offset = 0, end = 0;
    if (k < 1 ||
        __builtin_mul_overflow(static_cast<off_t>(k - 1), static_cast<off_t>(file.record_length()),
                               &offset) ||
        __builtin_add_overflow(offset, static_cast<off_t>(file.record_length()), &end))
        throw DataFileError(
            "Numero di record non valido (" + std::to_string(k) + ") in " + file.path().string(),
            file.path(), EINVAL, false);
    return offset;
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
    const size_t done = read_bytes(offset, bytes.data(), length_);
    if (done < length_) std::memset(bytes.data() + done, 0, length_ - done);  // past the end: NUL
}

void DataFile::get_run(long first, long count, std::string& into) const {
    if (count < 1) {
        into.clear();
        return;
    }
    const off_t offset = record_offset(*this, first);
    long last = -1;  // past the numbers: refused below
    if (__builtin_add_overflow(first, count - 1, &last)) last = -1;
    record_offset(*this, last);  // the last one must be a record number too
    const size_t wanted = static_cast<size_t>(count) * length_;
    into.resize(wanted);
    const size_t done = read_bytes(offset, into.data(), wanted);
    if (done < wanted) std::memset(into.data() + done, 0, wanted - done);
}

void DataFile::put(long k, const Record& record) {
    const off_t offset = record_offset(*this, k);
    if (record.size() != length_)
        throw DataFileError("Record di " + std::to_string(record.size()) + " byte per un file di " +
                                std::to_string(length_) + ": " + path_.string(),
                            path_, EINVAL, false);
    size_t done = 0;
    while (done < length_) {
        const ssize_t n =
            ::pwrite(fd_, record.data() + done, length_ - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int e = n < 0 ? errno : EIO;
            throw DataFileError("Scrittura non riuscita su " + path_.string() + ": " + reason(e),
                                path_, e, false);
        }
        done += static_cast<size_t>(n);
    }
    known_size_ = std::max(known_size_, static_cast<size_t>(offset) + length_);
}

long DataFile::count() const {
    if (!is_open()) return 0;
    see_size();
    return static_cast<long>((known_size_ + length_ - 1) / length_);
}

void DataFile::sync() {
    if (is_open() && ::fsync(fd_) != 0) {
        const int e = errno;
        throw DataFileError("Scrittura su disco non riuscita di " + path_.string() + ": " + reason(e), path_,
                            e, false);
    }
}

bool DataFile::replaced() const {
    if (!is_open()) return false;
    struct stat held {}, named {};
    if (::fstat(fd_, &held) != 0) return false;
    if (::stat(path_.c_str(), &named) != 0) return true;
    return held.st_dev != named.st_dev || held.st_ino != named.st_ino;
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
