// A data file: fixed-length records, numbered from 1, read and written
// whole with pread/pwrite, opened shared for reading and writing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <sys/types.h>

#include "archives/record.h"

namespace qira::archives {

// A failed open (a missing folder among them), read or write. The message
// is in Italian; path() names the file, missing_folder() tells the error
// window to offer creating the folder.
class DataFileError : public std::runtime_error {
public:
    DataFileError(const std::string& message, std::filesystem::path path, int error_number,
                  bool missing_folder);
    const std::filesystem::path& path() const { return path_; }
    int error_number() const { return errno_; }
    bool missing_folder() const { return missing_folder_; }

private:
    std::filesystem::path path_;
    int errno_;
    bool missing_folder_;
};

class DataFile;

// Sees every write of every data file of the process just before it is
// made, with the bytes it replaces (NUL past the end of the file, which
// reads blank once written back as a record never written would): a piece
// of work that must be whole or absent after a crash keeps them, so that
// what it wrote can be taken back. Throwing stops the write.
class WriteObserver {
public:
    virtual ~WriteObserver() = default;
    virtual void before_write(const DataFile& file, off_t offset, std::string_view replaced,
                              std::string_view written) = 0;
};

// Makes `observer` (nullptr: none) the one that sees the writes and gives
// back the one it replaces. The programs are single-threaded.
WriteObserver* set_write_observer(WriteObserver* observer);

class DataFile {
public:
    DataFile() = default;
    // Opens (creating it when missing) a file of the given record length.
    DataFile(const std::filesystem::path& path, size_t record_length);
    ~DataFile();
    DataFile(DataFile&& other) noexcept;
    DataFile& operator=(DataFile&& other) noexcept;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    void open(const std::filesystem::path& path, size_t record_length);
    // Opens the file only when it is there to be opened as it stands (no
    // file created); a file of the suite's own data folder, or one that may
    // not be written, for reading only (a write to it fails as any write
    // does). False, and nothing open, otherwise.
    bool open_existing(const std::filesystem::path& path, size_t record_length);
    void close();
    bool is_open() const { return fd_ >= 0; }
    const std::filesystem::path& path() const { return path_; }
    size_t record_length() const { return length_; }

    // Record k (from 1). The part beyond the end of the file reads blank,
    // and so does a record never written (a gap the file grew over, all
    // NUL; not a one-byte record, whose NUL may be stored): as the new
    // record a program would start. Not for use from several threads at once.
    Record get(long k) const;
    void get(long k, Record& into) const;
    // Records first to first + count - 1 one after another in `into`, each
    // read as get reads it: one read for a scan of many records.
    void get_run(long first, long count, std::string& into) const;
    // Records first to first + count - 1 for a scan that only looks at them:
    // `use` sees them in place in the file's mapping where there is one (no
    // copy; a scan done again sees the same pages: a record never written
    // may show its NULs there), else read into `spare` as get_run reads them. Should the file be cut short under the mapping
    // while `use` looks, `undo` is called and then `use` again with the
    // records read anew: `use` must be able to start its run over.
    void scan_run(long first, long count, std::string& spare,
                  const std::function<void(std::string_view records)>& use,
                  const std::function<void()>& undo) const;
    // `width` bytes at `offset` of record k into `into`, as get reads them:
    // a scan that needs one field of long records reads only it.
    void get_part(long k, size_t offset, size_t width, char* into) const;
    // Writes record k whole; past the end the file grows and the records
    // skipped over are written blank. A failed or short write throws.
    void put(long k, const Record& record);
    // Whole records from record `first` on, written at one go.
    void put_run(long first, std::string_view records);
    // Whole records in the file (a partial last record counts as one).
    long count() const;
    // Sends what was written to the disk; a failure throws.
    void sync();
    // Empties the file in place (it stays the file that others hold open);
    // a failure throws.
    void truncate();
    // Whether the file at the path is no longer the one held open (another
    // terminal renamed a rebuilt file over it, or removed it): the holder
    // must open it again before writing.
    bool replaced() const;

    // Counter update under an fcntl lock of record k: reads the record,
    // lets `change` modify it, writes it back, all while holding the lock,
    // so that two terminals never take the same number.
    template <typename F>
    void locked_update(long k, F&& change) {
        lock_record(k, true);
        try {
            Record r = get(k);
            const Record before = r;
            change(r);
            check_length(r);
            write_at(offset_of(k), r.data(), length_, before.data());
        } catch (...) {
            lock_record(k, false);
            throw;
        }
        lock_record(k, false);
    }

    // A run of records changed in place under one lock (edit_run): the
    // records as they are under the lock, and the writes of the fields that
    // change, each alone.
    class RunEdit {
    public:
        RunEdit(const RunEdit&) = delete;
        RunEdit& operator=(const RunEdit&) = delete;
        // The records of the run one after another, as they are now: a
        // write shows in them at once.
        std::string_view records() const { return {at_, size_}; }
        // `bytes` at `at` bytes from the start of the run (inside one
        // record), written when they differ from what is there; whether
        // they were.
        bool write(size_t at, std::string_view bytes);

    private:
        friend class DataFile;
        RunEdit(DataFile& file, off_t start, const char* at, char* copy, size_t size)
            : file_(file), start_(start), at_(at), copy_(copy), size_(size) {}
        // The run in a writable shared mapping of the file, made at the
        // first write (datafile_mapping.cpp); null when the system refuses
        // one (the writes then go with pwrite).
        char* writable();
        void unmap_writable();
        DataFile& file_;
        off_t start_;       // the run's offset in the file
        const char* at_;    // the run in the file's shared mapping, or in a copy
        char* copy_;        // the copy, whose writes go to the file with pwrite; null: mapped
        size_t size_;
        char* writable_base_ = nullptr;  // the writable mapping, once made
        size_t writable_length_ = 0;
        char* writable_at_ = nullptr;    // the run in it
        bool writable_refused_ = false;
        size_t last_written_ = SIZE_MAX;  // where in the run the record last written through it starts
    };
    // Records first to first + count - 1 changed under one lock over their
    // whole range, which covers the lock of each of them (locked_update and
    // change_field wait for it): a pass over many shared records takes one
    // lock, and another terminal sees each record either before or after
    // the pass's change of its fields. `change` sees the records as they
    // are under the lock and writes each field that changes alone through
    // the RunEdit: where the system allows mappings, the records are seen
    // in the file's shared mapping (the one its reads use, kept from one
    // run to the next) and the fields written through a second, writable
    // one of the run, made at the first write (no system call per field; a
    // page is faulted in once, for writing, where one first read through a
    // writable mapping is faulted twice); else with pwrite (a record past
    // the end of the file is then written whole, as locked_update writes
    // it). A file cut short under the mappings by another program
    // (or a full disk under a write into a hole) throws DataFileError once
    // `change` is done. Record locks belong to the process: `change` must
    // neither take nor let go locks of this file (letting one go would open
    // a hole in the run's), and the process must hold none in the run when
    // it begins (the run's unlock at the end would let them go too).
    void edit_run(long first, long count, const std::function<void(RunEdit&)>& change);

    // Holds the lock of record k (the one locked_update takes) until the
    // object goes: a writer whose records must agree with the count it
    // takes, and the rebuild of a file, hold it over all their steps. Record
    // locks belong to the process: a second DataFile on the same file in the
    // same process neither waits for them nor may be closed while one is held.
    class RecordLock {
    public:
        RecordLock(RecordLock&& other) noexcept
            : file_(std::exchange(other.file_, nullptr)), k_(other.k_) {}
        RecordLock& operator=(RecordLock&&) = delete;
        ~RecordLock() {
            if (file_) file_->lock_record(k_, false);
        }

    private:
        friend class DataFile;
        RecordLock(DataFile* file, long k) : file_(file), k_(k) {}
        DataFile* file_;
        long k_;
    };
    [[nodiscard]] RecordLock hold_lock(long k);

    // The whole-file lock of a program that keeps the file open while it
    // works on it (flock, apart from the record locks): shared by each copy
    // at work, exclusive for a rebuild. Without `wait`, false when another
    // holder is in the way; `none` lets go.
    enum class Use { none, shared, exclusive };
    bool hold_file(Use use, bool wait);

    // Opens the file at path() again, when replaced() says a rebuild put
    // another in its place.
    void reopen();

    // `action` runs while record k is locked, as a counter step would lock
    // it; nothing is read or written for it.
    template <typename F>
    void while_locked(long k, F&& action) {
        lock_record(k, true);
        try {
            action();
        } catch (...) {
            lock_record(k, false);
            throw;
        }
        lock_record(k, false);
    }

private:
    // What a read gets where no record was written: the part past the end
    // of the file, and a record of NULs.
    static void read_as_blank(char* bytes, size_t size);
    static void blank_if_never_written(char* record, size_t length);
    void lock_record(long k, bool lock);
    // The lock of records first to last, `size` bytes from `offset`.
    void lock_bytes(off_t offset, size_t size, bool lock, long first, long last);
    off_t offset_of(long k) const;
    void check_length(const Record& record) const;
    // `replaced`, when the caller holds them, are the bytes the write
    // replaces, for the write observer; otherwise they are read.
    void write_at(off_t offset, const char* data, size_t size, const char* replaced = nullptr);
    // The write itself, seen by the write observer first.
    void write_here(off_t offset, const char* data, size_t size, const char* replaced);
    // The mapped reads (datafile_mapping.cpp). Reads copy from a shared
    // read-only mapping of the file where the system allows one, so that a
    // scan costs no system call per record; a mapping shows other writers'
    // records at once, like a read. What lies past the size last seen is
    // asked of the file again, and a file cut short under the mapping falls
    // back to plain reads.
    static bool page_cache_shared(int fd);
    // A scan of a file not mapped yet, record after record, is read ahead
    // 64 KB at a time with pread instead: on a file just opened, filling a
    // mapping's page tables (and emptying them at the close) costs more
    // than the copy. What was read ahead is given out only to the scan that
    // goes on record after record, and only while it is fresh: any write or
    // lock of a data file by this process makes it stale (a record read
    // under a lock is always read anew), and so does the passing of a few
    // milliseconds (a tick of a clock thread), so that a scan sees other
    // writers' records as a read would. A scan that reads ahead little of
    // what it reads (slow, or writing as it goes) goes back to the mapping.
    // Only for files whose writers all go through this machine's cache.
    bool fill_ahead(long k) const;
    static void note_change();
    // note_change for a write through a run's mapping: only when records
    // were read ahead since the last change counted.
    static void note_write();
    size_t read_bytes(off_t offset, char* into, size_t n) const;
    size_t pread_bytes(off_t offset, char* into, size_t n) const;
    void see_size(bool map = true) const;
    void unmap() const;
    int fd_ = -1;
    size_t length_ = 0;
    std::filesystem::path path_;
    mutable const char* map_ = nullptr;
    mutable size_t map_length_ = 0;  // bytes of address space mapped, past the end too
    mutable size_t known_size_ = 0;  // the file's size last seen
    // Whether the file may be mapped, asked of its file system at the first
    // mapping: most files a program opens at start are never mapped.
    bool mappable() const;
    mutable bool mappable_ = true;
    mutable bool mappable_known_ = false;
    mutable unsigned direct_reads_ = 0;  // reads done before the file was mapped
    mutable std::string ahead_;          // records read ahead of a scan
    mutable long ahead_first_ = 0;       // the first of them
    mutable long ahead_end_ = 0;         // past the last of them; 0: none
    mutable unsigned long ahead_stamp_ = 0;  // the change count when they were read
    mutable bool ahead_off_ = false;     // read ahead no more: the mapping serves
    mutable unsigned ahead_strikes_ = 0; // read aheads gone stale early, one after another
    mutable long next_ = 0;              // the record after the one get read last
    mutable unsigned run_ = 0;           // gets one after another so far
};

// Puts the complete file `work` in the place of `target` in one rename, and
// sees the rename to the disk (the folder synced). A failed rename throws
// DataFileError and leaves both files as they were.
void rename_into_place(const std::filesystem::path& work, const std::filesystem::path& target);

}  // namespace qira::archives
