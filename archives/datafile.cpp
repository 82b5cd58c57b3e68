#include "archives/datafile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "archives/catalogue.h"
#include "platform/paths/suite_files.h"

namespace qira::archives {

namespace {

// All one byte, and that byte NUL.
bool all_nul(const char* bytes, size_t size) {
    return size > 0 && bytes[0] == '\0' && std::memcmp(bytes, bytes + 1, size - 1) == 0;
}

std::string reason(int error_number) { return std::strerror(error_number); }

// The byte whose lock every write that makes a file longer holds: far past
// any record (no record lock reaches it), it is the file's alone.
constexpr off_t kGrowthByte = off_t{1} << 62;
// The blank records of a gap go in pieces of at most this size: a record
// number far past the end needs no gap's worth of memory, nor an undo entry
// as large.
constexpr size_t kGapPiece = size_t{1} << 20;

// Takes (or lets go) the growth lock; the error number of a failed take, 0
// when it holds. A descriptor open only for reading fails here as its write
// would.
int hold_growth(int fd, bool hold) {
    struct flock fl {};
    fl.l_type = hold ? F_WRLCK : F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kGrowthByte;
    fl.l_len = 1;
    while (::fcntl(fd, F_SETLKW, &fl) != 0)
        if (errno != EINTR) return hold ? errno : 0;  // a lock let go goes with the descriptor anyway
    return 0;
}

WriteObserver* write_observer = nullptr;

// Whether `bytes` are already at `here`. A field is a few bytes: compared
// one by one, which measured faster in a run of field writes than the
// library's memcmp (its masked vector load stalls behind the write of the
// field before it in the same record).
bool same_bytes(const char* here, std::string_view bytes) {
    if (bytes.size() > 16) return std::memcmp(here, bytes.data(), bytes.size()) == 0;
    bool same = true;
    for (size_t i = 0; i < bytes.size(); ++i) same &= here[i] == bytes[i];
    return same;
}

}  // namespace

void DataFile::read_as_blank(char* bytes, size_t size) { std::memset(bytes, blank_byte, size); }

void DataFile::blank_if_never_written(char* record, size_t length) {
    // A record of one byte is a setting of its own (TTY.DAT's), whose NUL
    // may be the byte of a binary number as stored.
    if (length > 1 && all_nul(record, length)) read_as_blank(record, length);
}

WriteObserver* set_write_observer(WriteObserver* observer) { return std::exchange(write_observer, observer); }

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
        mappable_known_ = std::exchange(other.mappable_known_, false);
        direct_reads_ = std::exchange(other.direct_reads_, 0);
        ahead_ = std::move(other.ahead_);
        ahead_first_ = std::exchange(other.ahead_first_, 0);
        ahead_end_ = std::exchange(other.ahead_end_, 0);
        ahead_stamp_ = std::exchange(other.ahead_stamp_, 0);
        ahead_off_ = std::exchange(other.ahead_off_, false);
        ahead_strikes_ = std::exchange(other.ahead_strikes_, 0);
        next_ = std::exchange(other.next_, 0);
        run_ = std::exchange(other.run_, 0);
    }
    return *this;
}

void DataFile::open(const std::filesystem::path& path, size_t record_length) {
    close();
    if (record_length == 0)
        throw DataFileError("Lunghezza del record nulla per " + path.string(), path, EINVAL, false);
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, holds_secrets(path.filename().string()) ? 0600 : 0666);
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
    mappable_known_ = false;
    // The size is taken and the file mapped at the first read: programs open
    // many files at start that they may never read.
}

bool DataFile::open_existing(const std::filesystem::path& path, size_t record_length) {
    close();
    if (record_length == 0) return false;
    // What the suite is delivered with is only read: no program, and no
    // test, changes the suite's own copy.
    const bool read_only = paths::in_suite_data_folder(path);
    int fd = read_only ? -1 : ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && (read_only || errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    fd_ = fd;
    length_ = record_length;
    path_ = path;
    mappable_known_ = false;
    return true;
}

void DataFile::close() {
    unmap();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    known_size_ = 0;
    direct_reads_ = 0;
    std::string().swap(ahead_);
    ahead_first_ = ahead_end_ = 0;
    ahead_off_ = false;
    ahead_strikes_ = 0;
    next_ = 0;
    run_ = 0;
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

void DataFile::get_part(long k, size_t offset, size_t width, char* into) const {
    if (offset > length_ || width > length_ - offset)
        throw DataFileError("Campo oltre il record di " + std::to_string(length_) + " byte: " + path_.string(), path_,
                            EINVAL, false);
    const size_t done = read_bytes(record_offset(*this, k) + static_cast<off_t>(offset), into, width);
    if (done < width) read_as_blank(into + done, width - done);
    // A field of NULs may lie in a record never written: the whole record
    // tells (rarely asked: a field once written holds something else).
    if (length_ > 1 && done > 0 && all_nul(into, done)) {
        std::string whole(length_, '\0');
        const size_t got = read_bytes(record_offset(*this, k), whole.data(), length_);
        if (got == length_ && all_nul(whole.data(), length_)) read_as_blank(into, done);
    }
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
    // A run of a kilobyte or more costs one system call whatever the way:
    // read it, rather than map the file and fault its pages in one by one;
    // a file already mapped (read record by record before) is copied from
    // the mapping, with no system call at all.
    constexpr size_t long_run = 1024;
    const size_t done = wanted >= long_run && !map_ ? pread_bytes(offset, into.data(), wanted)
                                                    : read_bytes(offset, into.data(), wanted);
    if (done < wanted) read_as_blank(into.data() + done, wanted - done);
    for (size_t at = 0; at < done; at += length_) blank_if_never_written(into.data() + at, length_);
}

off_t DataFile::offset_of(long k) const { return record_offset(*this, k); }

void DataFile::check_length(const Record& record) const {
    if (record.size() != length_)
        throw DataFileError("Record di " + std::to_string(record.size()) + " byte per un file di " +
                                std::to_string(length_) + ": " + path_.string(),
                            path_, EINVAL, false);
}

void DataFile::put(long k, const Record& record) {
    check_length(record);
    write_at(offset_of(k), record.data(), length_);
}

void DataFile::put_run(long first, std::string_view records) {
    if (records.size() % length_ != 0)
        throw DataFileError(std::to_string(records.size()) + " byte non sono record interi di " +
                                std::to_string(length_) + ": " + path_.string(),
                            path_, EINVAL, false);
    write_at(record_offset(*this, first), records.data(), records.size());
}

void DataFile::write_here(off_t offset, const char* data, size_t size, const char* replaced) {
    if (write_observer) {
        std::string held;
        if (!replaced) {
            held.assign(size, '\0');
            const size_t n = pread_bytes(offset, held.data(), size);
            std::memset(held.data() + n, 0, size - n);  // nothing there: taken back, it reads blank again
            replaced = held.data();
        }
        write_observer->before_write(*this, offset, std::string_view(replaced, size), std::string_view(data, size));
    }
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd_, data + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int e = n < 0 ? errno : EIO;
            throw DataFileError("Scrittura non riuscita su " + path_.string() + ": " + reason(e),
                                path_, e, false);
        }
        done += static_cast<size_t>(n);
    }
    known_size_ = std::max(known_size_, static_cast<size_t>(offset) + size);
    note_change();
}

void DataFile::write_at(off_t offset, const char* data, size_t size, const char* replaced) {
    // Inside the size last seen, the file does not grow: no lock.
    if (static_cast<size_t>(offset) + size <= known_size_) return write_here(offset, data, size, replaced);
    // A write that may make the file longer: such writes go one at a time
    // (the growth lock), and the bytes one skips over are written blank
    // first, so that no record on disk is left NUL (nor a short last record
    // left short). The size is taken under the lock: another terminal's
    // record written there meanwhile is never blanked.
    if (const int e = hold_growth(fd_, true))
        throw DataFileError("Scrittura non riuscita su " + path_.string() + ": " + reason(e), path_, e, false);
    try {
        see_size(false);
        const auto end = static_cast<off_t>(known_size_);
        if (end < offset) {
            const std::string blanks(std::min(static_cast<size_t>(offset - end), kGapPiece), blank_byte);
            for (off_t at = end; at < offset; at += static_cast<off_t>(blanks.size()))
                write_here(at, blanks.data(), std::min(blanks.size(), static_cast<size_t>(offset - at)), nullptr);
        }
        write_here(offset, data, size, replaced);
    } catch (...) {
        hold_growth(fd_, false);
        throw;
    }
    hold_growth(fd_, false);
}

bool DataFile::RunEdit::write(size_t at, std::string_view bytes) {
    const size_t length = file_.length_;
    if (bytes.empty()) return false;
    // Where the field's record starts: the one last written, most often
    // (a pass writes a record's fields one after another), without a
    // division.
    const size_t record =
        at >= last_written_ && at - last_written_ < length ? last_written_ : at - at % length;
    if (at > size_ || bytes.size() > size_ - at || at - record + bytes.size() > length)
        throw DataFileError("Campo oltre i record modificati: " + file_.path_.string(), file_.path_, EINVAL, false);
    // A field of the record last written is compared where it was written:
    // read through the other mapping, the same bytes would have to wait for
    // the write just made to them there.
    const char* here = (record == last_written_ && writable_at_ ? writable_at_ : at_) + at;
    if (same_bytes(here, bytes)) return false;
    const off_t offset = start_ + static_cast<off_t>(at);
    if (!copy_) {
        // Seen at once in the mapping of the reads, which shows the same
        // pages of the file.
        if (char* to = writable()) {
            if (write_observer) write_observer->before_write(file_, offset, {here, bytes.size()}, bytes);
            std::memcpy(to + at, bytes.data(), bytes.size());
            note_write();
            last_written_ = record;
        } else {
            file_.write_at(offset, bytes.data(), bytes.size(), here);
        }
        return true;
    }
    // Into a copy: written with pwrite, a record past the end of the file
    // whole, so that the file ends at a record's end.
    if (static_cast<size_t>(start_) + record + length > file_.known_size_) {
        std::string whole(at_ + record, length);
        std::memcpy(whole.data() + (at - record), bytes.data(), bytes.size());
        file_.write_at(start_ + static_cast<off_t>(record), whole.data(), length, at_ + record);
    } else {
        file_.write_at(offset, bytes.data(), bytes.size(), here);
    }
    std::memcpy(copy_ + at, bytes.data(), bytes.size());
    return true;
}

long DataFile::count() const {
    if (!is_open()) return 0;
    see_size(false);  // the file is mapped at the reads that need it
    return static_cast<long>((known_size_ + length_ - 1) / length_);
}

void DataFile::sync() {
    if (is_open() && ::fsync(fd_) != 0) {
        const int e = errno;
        throw DataFileError("Scrittura su disco non riuscita di " + path_.string() + ": " + reason(e), path_,
                            e, false);
    }
}

void DataFile::truncate() {
    if (!is_open()) return;
    unmap();
    note_change();
    if (::ftruncate(fd_, 0) != 0) {
        const int e = errno;
        throw DataFileError("Svuotamento non riuscito di " + path_.string() + ": " + reason(e), path_, e, false);
    }
    known_size_ = 0;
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
    lock_bytes(offset, length_, lock, k, k);
}

void DataFile::lock_bytes(off_t offset, size_t size, bool lock, long first, long last) {
    struct flock fl {};
    fl.l_type = lock ? F_WRLCK : F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = static_cast<off_t>(size);
    while (::fcntl(fd_, F_SETLKW, &fl) != 0) {
        if (errno == EINTR) continue;
        if (!lock) return;  // the lock goes with the descriptor anyway
        const int e = errno;
        const std::string what = first == last ? "del record " + std::to_string(first)
                                               : "dei record " + std::to_string(first) + "-" + std::to_string(last);
        throw DataFileError("Blocco " + what + " non riuscito su " + path_.string() + ": " + reason(e), path_, e,
                            false);
    }
    note_change();  // what is read under the lock (or after it) is read anew
}

}  // namespace qira::archives
