#include "archives/undo_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

namespace qira::archives {

namespace {

// An entry: "QJ", its length (4 bytes, all of it), the file name (2 bytes of
// length, then the name), the record length (4), the offset (8), the size of
// the write (4), the bytes replaced, the bytes written, and a check sum (4)
// of everything before it. Numbers little-endian. A length mark is an entry
// of size 0 whose offset is the file's length.
constexpr std::string_view kMagic = "QJ";
constexpr size_t kFixed = 2 + 4 + 2 + 4 + 8 + 4 + 4;
// A record past this size is damage, not a write of ours.
constexpr uint64_t kLargestWrite = 64u << 20;
// Past any record number a data file takes.
constexpr uint64_t kLargestOffset = 1ull << 50;

// Eight bytes at a time: an entry holds two copies of a record, and the
// save writes a hundred of them.
uint32_t check_sum(std::string_view bytes) {
    uint64_t h = 0x243f6a8885a308d3ull ^ bytes.size();
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ word) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
    }
    for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3ull;
    h ^= h >> 32;
    return static_cast<uint32_t>(h);
}

void put_number(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

uint64_t number_at(std::string_view in, size_t at, int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return value;
}

bool inside_working_folder(const std::string& name) {
    const std::filesystem::path p(name);
    if (name.empty() || !p.is_absolute()) return false;
    return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

std::string read_whole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file back to `length` bytes when all past it is NUL: the records the
// work added, already taken back, and no other terminal's since.
void cut_back(const std::string& file, uint64_t length) {
    std::error_code error;
    const uint64_t size = std::filesystem::file_size(file, error);
    if (error || size <= length) return;
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(length));
    const std::string tail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (tail.size() != size - length || tail.find_first_not_of('\0') != std::string::npos) return;
    if (::truncate(file.c_str(), static_cast<off_t>(length)) != 0) {
        const int e = errno;
        throw DataFileError("Ripristino della lunghezza non riuscito (" + file + "): " + std::strerror(e), file, e,
                            false);
    }
}

}  // namespace

std::string journal_entry_bytes(std::string_view file, size_t record_length, uint64_t offset,
                                std::string_view replaced, std::string_view written) {
    std::string out(kMagic);
    const size_t size = written.size();
    out.reserve(kFixed + file.size() + 2 * size);
    put_number(out, kFixed + file.size() + 2 * size, 4);
    put_number(out, file.size(), 2);
    out += file;
    put_number(out, record_length, 4);
    put_number(out, offset, 8);
    put_number(out, size, 4);
    out += replaced;
    out += written;
    put_number(out, check_sum(out), 4);
    return out;
}

std::string journal_entry_bytes(const JournalEntry& e) {
    return journal_entry_bytes(e.file, e.record_length, e.offset, e.replaced, e.written);
}

std::vector<JournalEntry> read_journal(std::string_view bytes) {
    std::vector<JournalEntry> entries;
    size_t at = 0;
    while (bytes.size() - at >= kFixed) {
        std::string_view rest = bytes.substr(at);
        if (rest.substr(0, 2) != kMagic) break;
        const uint64_t length = number_at(rest, 2, 4);
        if (length < kFixed || length > rest.size()) break;
        const std::string_view entry = rest.substr(0, length);
        if (check_sum(entry.substr(0, length - 4)) != number_at(entry, length - 4, 4)) break;
        const size_t name_length = number_at(entry, 6, 2);
        if (8 + name_length + 16 + 4 > length) break;
        JournalEntry e;
        e.file = std::string(entry.substr(8, name_length));
        size_t p = 8 + name_length;
        e.record_length = number_at(entry, p, 4);
        e.offset = number_at(entry, p + 4, 8);
        const uint64_t size = number_at(entry, p + 12, 4);
        p += 16;
        if (size > kLargestWrite || p + 2 * size + 4 != length) break;
        if (e.record_length == 0 || e.offset > kLargestOffset) break;
        if (!inside_working_folder(e.file)) break;
        e.replaced = std::string(entry.substr(p, size));
        e.written = std::string(entry.substr(p + size, size));
        entries.push_back(std::move(e));
        at += length;
    }
    return entries;
}

namespace {

// The journal at `path` opened and locked for this process alone. A journal
// is locked for as long as its work runs, so that a second program of the
// same terminal neither writes into it nor takes back a work still running:
// `wait` waits for the lock, else -1 is given back while another process
// holds it (busy) or when there is no journal and `create` is false. A
// journal its owner removed while this one waited is opened again.
int lock_journal(const std::filesystem::path& path, bool create, bool wait, bool& busy) {
    busy = false;
    for (;;) {
        const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
        if (fd < 0) {
            if (!create && errno == ENOENT) return -1;
            const int e = errno;
            throw DataFileError("Giornale di salvataggio non aperto (" + path.string() + "): " + std::strerror(e),
                                path, e, false);
        }
        int locked;
        while ((locked = ::flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            ::close(fd);
            busy = true;
            return -1;
        }
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev)
            return fd;
        ::close(fd);
    }
}

}  // namespace

UndoJournal::UndoJournal(std::filesystem::path path) : path_(std::move(path)) {
    bool busy = false;
    fd_ = lock_journal(path_, true, true, busy);
    // What a work of this terminal that was stopped left is taken back
    // before this one starts over the same journal.
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && st.st_size > 0) {
        take_back(path_);
        if (::ftruncate(fd_, 0) != 0) {
            const int e = errno;
            ::close(fd_);
            throw DataFileError("Giornale di salvataggio non azzerato (" + path_.string() + "): " +
                                    std::strerror(e),
                                path_, e, false);
        }
    }
    previous_ = set_write_observer(this);
    watching_ = true;
}

UndoJournal::~UndoJournal() {
    stop_watching();
    if (fd_ >= 0) ::close(fd_);
}

void UndoJournal::stop_watching() {
    if (!watching_) return;
    set_write_observer(previous_);
    watching_ = false;
}

void UndoJournal::before_write(const DataFile& file, off_t offset, std::string_view replaced,
                               std::string_view written) {
    // Only the bytes the write changes are kept: a counter step changes a
    // few bytes of a long record.
    size_t first = 0, end = written.size();
    while (first < end && replaced[first] == written[first]) ++first;
    while (end > first && replaced[end - 1] == written[end - 1]) --end;
    if (first == end) {
        if (previous_) previous_->before_write(file, offset, replaced, written);
        return;
    }
    // Kept by its full name, so that the undo finds it from any folder.
    Seen& seen = seen_[file.path().native()];
    if (seen.name.empty()) seen.name = std::filesystem::absolute(file.path()).lexically_normal().string();
    if (!seen.length_kept) {
        std::error_code error;
        const uint64_t size = std::filesystem::file_size(file.path(), error);
        if (!error && static_cast<uint64_t>(offset) + written.size() > size) {
            write_entry(journal_entry_bytes(seen.name, file.record_length(), size, {}, {}));
            seen.length_kept = true;
        }
    }
    write_entry(journal_entry_bytes(seen.name, file.record_length(), static_cast<uint64_t>(offset) + first,
                                    replaced.substr(first, end - first), written.substr(first, end - first)));
    // The writes go on to the next observer (a test's, say) once kept here.
    if (previous_) previous_->before_write(file, offset, replaced, written);
}

void UndoJournal::write_entry(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : EIO;
            throw DataFileError("Giornale di salvataggio non scritto (" + path_.string() + "): " +
                                    std::strerror(err),
                                path_, err, false);
        }
        done += static_cast<size_t>(n);
    }
}

void UndoJournal::commit() {
    stop_watching();
    // Removed while still locked: a program waiting for it opens it again.
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

Undo UndoJournal::rollback() {
    stop_watching();
    Undo undo = take_back(path_);
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    return undo;
}

Undo undo_journal(const std::filesystem::path& path) {
    bool busy = false;
    const int fd = lock_journal(path, false, false, busy);
    // No journal, or one whose work is still running in another program.
    if (fd < 0) return {};
    Undo undo;
    try {
        undo = take_back(path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    ::close(fd);
    return undo;
}

Undo take_back(const std::filesystem::path& path) {
    Undo undo;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return undo;
    undo.found = true;
    const std::vector<JournalEntry> entries = read_journal(read_whole(path));
    // Taking a write back is not itself kept: a recovery stopped half way
    // is simply done again from the same journal.
    WriteObserver* observer = set_write_observer(nullptr);
    std::map<std::pair<std::string, size_t>, DataFile> files;
    try {
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            if (e->length_mark()) {
                // Its later writes are taken back: what they added goes.
                for (auto& [key, open] : files)
                    if (key.first == e->file) open.close();
                cut_back(e->file, e->offset);
                continue;
            }
            DataFile& file = files[{e->file, e->record_length}];
            if (!file.is_open()) file.open(e->file, e->record_length);
            // The whole records the changed bytes lie in, locked, read,
            // mended and written back.
            const uint64_t length = e->record_length;
            const long first = static_cast<long>(e->offset / length) + 1;
            const long last = static_cast<long>((e->offset + e->written.size() - 1) / length) + 1;
            std::vector<DataFile::RecordLock> locks;
            for (long k = first; k <= last; ++k) locks.push_back(file.hold_lock(k));
            std::string records;
            file.get_run(first, last - first + 1, records);
            const size_t at = static_cast<size_t>(e->offset - (first - 1) * length);
            const std::string_view now = std::string_view(records).substr(at, e->written.size());
            if (now == e->written) {
                records.replace(at, e->replaced.size(), e->replaced);
                file.put_run(first, records);
                ++undo.restored;
            } else if (now != e->replaced) {
                undo.changed_since.push_back(std::filesystem::path(e->file).filename().string() + " record " +
                                             std::to_string(first));
            }
        }
    } catch (...) {
        set_write_observer(observer);
        throw;
    }
    set_write_observer(observer);
    return undo;
}

}  // namespace qira::archives
