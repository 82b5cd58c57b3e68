// The mapped reads of a data file and the SIGBUS guard they need.
//
// Reads copy from a shared read-only mapping of the file where the system
// allows one (DataFile::read_bytes), so that a scan costs no system call per
// record.
//
// SIGBUS: the order of the two handlers. A file cut short by another program
// while it is mapped turns a read of the lost part into SIGBUS. The terminal
// back end's guard (platform/console/terminal_guard) also handles SIGBUS: it
// puts the terminal back and ends the program. The mapping guard here must
// come first, so it installs itself in front before every new mapping and
// hands every fault that is not inside one of its copies to the handler it
// found (the terminal guard's, or the default). The terminal guard is
// installed once, when the terminal back end starts, before a program reads
// its files, so the mappings come after it: a fault outside a guarded copy
// ends the program with the terminal put back, a fault inside one is
// survived.
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <linux/magic.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <chrono>
#include <climits>
#include <mutex>
#include <system_error>
#include <thread>

#include <pthread.h>

#include "archives/datafile.h"

namespace qira::archives {

namespace {

// The copy out of a mapping is guarded: a fault inside it puts a page of
// zeros in place of the lost one, so the copy ends, and the read is then done
// again from the file. The page can be written too: a run edited in place
// (edit_run) goes on to its end and is then reported. A guard covers two
// stretches: a run edited is read in the file's mapping and written in a
// second one.
thread_local const char* volatile guard_begin = nullptr;
thread_local const char* volatile guard_end = nullptr;
thread_local const char* volatile guard_write_begin = nullptr;
thread_local const char* volatile guard_write_end = nullptr;
thread_local volatile bool guard_faulted = false;
struct sigaction previous_bus_action {};
uintptr_t page_size = 4096;

// Counters and settings are read once or twice: mapping them would cost
// more than the reads. A file is mapped (or read ahead) once it is read
// record by record.
constexpr unsigned reads_before_mapping = 16;

void on_bus(int sig, siginfo_t* info, void*) {
    const char* at = static_cast<const char*>(info->si_addr);
    if ((at >= guard_begin && at < guard_end) || (at >= guard_write_begin && at < guard_write_end)) {
        void* page = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(at) & ~(page_size - 1));
        if (mmap(page, page_size, PROT_READ | PROT_WRITE, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) !=
            MAP_FAILED) {
            guard_faulted = true;
            return;
        }
    }
    sigaction(SIGBUS, &previous_bus_action, nullptr);  // not ours: the usual end
    raise(sig);
}

// Before every new mapping: in front of any handler installed since (see
// the order at the top of this file).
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

// A guarded stretch of a mapping while the object lives; the guard it
// found (a scan whose `use` reads another file) is put back after it.
class Guard {
public:
    Guard(const char* from, size_t n)
        : begin_(guard_begin),
          end_(guard_end),
          write_begin_(guard_write_begin),
          write_end_(guard_write_end),
          faulted_(guard_faulted) {
        guard_faulted = false;
        guard_begin = from;
        guard_end = from + n;
        guard_write_begin = nullptr;
        guard_write_end = nullptr;
        std::atomic_signal_fence(std::memory_order_seq_cst);  // the reads stay inside the guard
    }
    ~Guard() {
        std::atomic_signal_fence(std::memory_order_seq_cst);
        guard_begin = begin_;
        guard_end = end_;
        guard_write_begin = write_begin_;
        guard_write_end = write_end_;
        guard_faulted = faulted_;
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    // The stretch of a second mapping guarded with the first while the
    // object lives (a run's writable one).
    static void also(const char* from, size_t n) {
        guard_write_begin = from;
        guard_write_end = from + n;
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    // Whether a read inside it met a lost page (zeros were read in its place).
    bool faulted() const { return guard_faulted; }

private:
    const char* begin_;
    const char* end_;
    const char* write_begin_;
    const char* write_end_;
    bool faulted_;
};

bool copy_guarded(char* to, const char* from, size_t n) {
    const Guard guard(from, n);
    std::memcpy(to, from, n);
    return !guard.faulted();
}

}  // namespace

// Whether every writer of the file goes through this machine's page cache,
// so that a mapping shows their records as a read would. On network and user
// file systems another machine may write behind the cache: those files are
// read with pread every time.
bool DataFile::page_cache_shared(int fd) {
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

bool DataFile::mappable() const {
    if (!mappable_known_) {
        mappable_ = page_cache_shared(fd_);
        mappable_known_ = true;
    }
    return mappable_;
}

void DataFile::unmap() const {
    if (map_) ::munmap(const_cast<char*>(map_), map_length_);
    map_ = nullptr;
    map_length_ = 0;
}

// Takes the file's size again and, with `map`, maps it (with room to grow)
// when the mapping no longer covers it. A file that cannot be mapped (a
// device) is read with pread from then on.
void DataFile::see_size(bool map) const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        const int e = errno;
        throw DataFileError("Lettura non riuscita su " + path_.string() + ": " + std::strerror(e), path_,
                            e, false);
    }
    known_size_ = static_cast<size_t>(st.st_size);
    if (!map || !mappable() || known_size_ == 0 || known_size_ <= map_length_) return;
    unmap();
    install_bus_guard();
    const size_t length = std::max(known_size_ * 2, known_size_ + (size_t{1} << 20));
    void* p = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd_, 0);
    if (p == MAP_FAILED) {
        mappable_ = false;
        mappable_known_ = true;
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
            throw DataFileError("Lettura non riuscita su " + path_.string() + ": " + std::strerror(e),
                                path_, e, false);
        }
        if (n == 0) break;  // end of file
        done += static_cast<size_t>(n);
    }
    return done;
}

// The n bytes at offset that the file holds; the count returned.
size_t DataFile::read_bytes(off_t offset, char* into, size_t wanted) const {
    if (!map_ && direct_reads_ < reads_before_mapping) {
        ++direct_reads_;
        return pread_bytes(offset, into, wanted);
    }
    const auto start = static_cast<size_t>(offset);
    // Grown since, by another writer or by our own puts past the mapping?
    if (start + wanted > known_size_ || (mappable() && known_size_ > map_length_)) see_size();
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

// The change count: one more at every write and lock of a data file by this
// process, and at every tick of the clock thread while records are read
// ahead. Records read ahead are given out only while it stays as it was
// when they were read.
std::atomic<unsigned long> change_count{1};
// Whether records were read ahead since the count last went up by a write
// or lock of this process: until they are, a write need not count (what is
// read ahead is stale already), so that a pass writing many fields does not
// take a locked step for each.
std::atomic<bool> read_ahead_since_change{false};
// Whether the clock thread runs, and the change count at the last read
// ahead: the thread ends once nothing was read ahead for about a second.
std::atomic<bool> ticking{false};
std::atomic<unsigned long> last_read_ahead{0};
constexpr auto tick = std::chrono::milliseconds(4);
constexpr unsigned long idle_ticks = 250;

void run_clock() {
    for (;;) {
        std::this_thread::sleep_for(tick);
        const unsigned long now = change_count.fetch_add(1) + 1;
        if (now - last_read_ahead.load() > idle_ticks) {
            // Whatever is read ahead after this sees the thread gone and
            // starts it again; whatever was read before is stale.
            ticking.store(false);
            change_count.fetch_add(1);
            return;
        }
    }
}

// Whether the clock thread runs (started now if need be).
bool clock_running() {
    bool stopped = false;
    if (!ticking.compare_exchange_strong(stopped, true)) return true;
    static std::once_flag forks;
    std::call_once(forks, [] {
        // A child of fork has no clock thread: what it holds read ahead is
        // stale, and its next read ahead starts a clock of its own.
        ::pthread_atfork(nullptr, nullptr, [] {
            ticking.store(false);
            change_count.fetch_add(1);
        });
    });
    // The thread takes no signal: the terminal's (a resize, an interrupt)
    // must reach the program's own thread, whose waits they break.
    sigset_t all {}, before {};
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    bool started = true;
    try {
        std::thread(run_clock).detach();
    } catch (const std::system_error&) {
        ticking.store(false);
        started = false;
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return started;
}

constexpr size_t read_ahead_bytes = 64 * 1024;
constexpr long read_ahead_records_at_least = 16;

}  // namespace

void DataFile::note_change() {
    change_count.fetch_add(1, std::memory_order_relaxed);
    read_ahead_since_change.store(false, std::memory_order_relaxed);
}

void DataFile::note_write() {
    if (read_ahead_since_change.load(std::memory_order_relaxed)) note_change();
}

// Reads records from k on ahead of a scan; whether record k is among them.
bool DataFile::fill_ahead(long k) const {
    const long per_read = static_cast<long>(read_ahead_bytes / length_);
    if (ahead_off_ || per_read < read_ahead_records_at_least || !mappable()) return false;
    // Made stale before a quarter of it was used, three times running: the
    // scan writes or locks as it goes, or is slow; the mapping serves it.
    // (A tick comes now and then in the middle of a fast scan.)
    if (ahead_end_ > 0 && k >= ahead_first_ && k < ahead_end_) {
        if (k - ahead_first_ >= (ahead_end_ - ahead_first_) / 4) {
            ahead_strikes_ = 0;
        } else if (++ahead_strikes_ == 3) {
            ahead_off_ = true;
            std::string().swap(ahead_);
            ahead_end_ = 0;
            return false;
        }
    } else {
        ahead_strikes_ = 0;
    }
    last_read_ahead.store(change_count.load());
    const unsigned long stamp = change_count.load();
    if (!clock_running()) return false;
    ahead_.resize(static_cast<size_t>(per_read) * length_);
    const size_t got = pread_bytes(offset_of(k), ahead_.data(), ahead_.size());
    const long records = static_cast<long>(got / length_);  // a part of a record is read as get reads it
    if (records == 0) {
        ahead_end_ = 0;
        return false;
    }
    ahead_first_ = k;
    ahead_end_ = k + records;
    ahead_stamp_ = stamp;
    read_ahead_since_change.store(true, std::memory_order_relaxed);
    return true;
}

// A record read of a scan needs one check: that the record was read ahead
// and is fresh, or that it lies whole in the mapping and within the size
// last seen. A record number past them, or below 1, takes read_bytes's way
// and its checks.
void DataFile::get(long k, Record& into) const {
    std::string& bytes = into.bytes();
    bytes.resize(length_);
    char* const to = bytes.data();
    const bool in_turn = k == next_ && k > 0;
    if (in_turn && k < ahead_end_ && k >= ahead_first_ &&
        ahead_stamp_ == change_count.load(std::memory_order_relaxed)) {
        std::memcpy(to, ahead_.data() + static_cast<size_t>(k - ahead_first_) * length_, length_);
        next_ = k + 1;
        blank_if_never_written(to, length_);
        return;
    }
    run_ = in_turn ? run_ + (run_ < UINT_MAX) : 0;
    next_ = k > 0 && k < LONG_MAX ? k + 1 : 0;
    // A scan of a file read so far without a mapping reads ahead instead.
    if (!map_ && in_turn && run_ + 1 >= reads_before_mapping && direct_reads_ >= reads_before_mapping &&
        fill_ahead(k)) {
        std::memcpy(to, ahead_.data(), length_);
        blank_if_never_written(to, length_);
        return;
    }
    size_t end = 0;
    if (map_ && k >= 1 && !__builtin_mul_overflow(static_cast<size_t>(k), length_, &end) && end <= known_size_ &&
        known_size_ <= map_length_) {
        const size_t start = end - length_;
        if (!copy_guarded(to, map_ + start, length_)) {
            unmap();  // cut short under the mapping: ask the file
            const size_t done = pread_bytes(static_cast<off_t>(start), to, length_);
            if (done < length_) read_as_blank(to + done, length_ - done);
            see_size();
        }
        blank_if_never_written(to, length_);
        return;
    }
    const size_t done = read_bytes(offset_of(k), to, length_);
    if (done < length_) read_as_blank(to + done, length_ - done);  // past the end
    blank_if_never_written(to, length_);
}

void DataFile::scan_run(long first, long count, std::string& spare,
                        const std::function<void(std::string_view records)>& use,
                        const std::function<void()>& undo) const {
    if (count < 1) return;
    const auto start = static_cast<size_t>(offset_of(first));
    long last = -1;  // past the numbers: refused below
    if (__builtin_add_overflow(first, count - 1, &last)) last = -1;
    offset_of(last);  // the last one must be a record number too
    const size_t wanted = static_cast<size_t>(count) * length_;
    // A scan maps the file at once: it reads it all, and again at the next
    // key of a search.
    if (mappable() && (!map_ || start + wanted > known_size_)) see_size();
    if (map_ && start + wanted <= known_size_) {
        bool faulted = false;
        {
            const Guard guard(map_ + start, wanted);
            use(std::string_view(map_ + start, wanted));
            faulted = guard.faulted();
        }
        if (!faulted) return;
        undo();
        unmap();  // cut short under the mapping: ask the file
        get_run(first, count, spare);
        see_size();
        use(spare);
        return;
    }
    get_run(first, count, spare);
    use(spare);
}

char* DataFile::RunEdit::writable() {
    if (!writable_at_ && !writable_refused_) {
        const off_t from = start_ - start_ % static_cast<off_t>(page_size);
        const size_t length = size_ + static_cast<size_t>(start_ - from);
        install_bus_guard();
        void* p = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, file_.fd_, from);
        if (p == MAP_FAILED) {
            writable_refused_ = true;
            return nullptr;
        }
        writable_base_ = static_cast<char*>(p);
        writable_length_ = length;
        writable_at_ = writable_base_ + (start_ - from);
    }
    // Guarded at every write: a write from inside a nested scan's guard
    // (which puts the guard it found back when it ends) stays guarded.
    if (writable_at_) Guard::also(writable_base_, writable_length_);
    return writable_at_;
}

void DataFile::RunEdit::unmap_writable() {
    if (writable_base_) ::munmap(writable_base_, writable_length_);
    writable_base_ = writable_at_ = nullptr;
    writable_length_ = 0;
}

void DataFile::edit_run(long first, long count, const std::function<void(RunEdit&)>& change) {
    if (count < 1) return;
    const off_t start = offset_of(first);
    long last = -1;  // past the numbers: refused below
    if (__builtin_add_overflow(first, count - 1, &last)) last = -1;
    offset_of(last);  // the last one must be a record number too
    const size_t wanted = static_cast<size_t>(count) * length_;
    lock_bytes(start, wanted, true, first, last);
    try {
        see_size();
        if (map_ && static_cast<size_t>(start) + wanted <= known_size_) {
            RunEdit edit(*this, start, map_ + start, nullptr, wanted);
            bool faulted = false;
            try {
                const Guard guard(map_ + start, wanted);
                change(edit);
                faulted = guard.faulted();
            } catch (...) {
                edit.unmap_writable();
                throw;
            }
            edit.unmap_writable();
            if (faulted) {
                unmap();  // a lost page was put in its place: map the file again at the next read
                throw DataFileError("Scrittura non riuscita su " + path_.string() +
                                        ": file accorciato da un altro programma o disco pieno",
                                    path_, EIO, false);
            }
        } else {
            std::string copy;
            get_run(first, count, copy);
            RunEdit edit(*this, start, copy.data(), copy.data(), wanted);
            change(edit);
        }
    } catch (...) {
        lock_bytes(start, wanted, false, first, last);
        throw;
    }
    lock_bytes(start, wanted, false, first, last);
}

}  // namespace qira::archives
