// The undo journal of one piece of work that writes several data files (a
// document's save): before each write the journal keeps the bytes it
// replaces, so that work cut short by a failed write, a crash or a killed
// process is taken back whole, at once or at the program's next start, and
// never stays half done. One journal file per terminal.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "archives/datafile.h"

namespace qira::archives {

// One write as the journal keeps it. An entry with no bytes is a length
// mark: the file was `offset` bytes long before the work first wrote past
// its end, so that taking the work back also takes back the records it
// added instead of leaving them as NUL bytes.
struct JournalEntry {
    std::string file;  // the data file's full name
    size_t record_length = 0;
    uint64_t offset = 0;   // of the first byte the write changed
    std::string replaced;  // the changed bytes before the write
    std::string written;   // and as the write left them
    bool length_mark() const { return written.empty(); }
};

// What an undo did.
struct Undo {
    bool found = false;        // there was a journal
    long restored = 0;         // writes taken back
    std::vector<std::string> changed_since;  // "FILE record N": changed by another terminal since, left as they are
};

// While it lives it sees every data-file write of the process and adds it
// to the journal file before the write is made; a journal entry that cannot
// be written stops the write (DataFileError).
class UndoJournal : public WriteObserver {
public:
    explicit UndoJournal(std::filesystem::path path);
    ~UndoJournal() override;
    UndoJournal(const UndoJournal&) = delete;
    UndoJournal& operator=(const UndoJournal&) = delete;

    // The work is whole: the journal goes and sees no more writes.
    void commit();
    // The work failed: what it wrote is taken back now; see undo_journal.
    Undo rollback();

    void before_write(const DataFile& file, off_t offset, std::string_view replaced,
                      std::string_view written) override;

private:
    void stop_watching();
    std::filesystem::path path_;
    // The full name of each file written, and whether its length before
    // the work is in the journal yet.
    struct Seen {
        std::string name;
        bool length_kept = false;
    };
    std::unordered_map<std::string, Seen> seen_;
    void write_entry(const std::string& bytes);
    int fd_ = -1;
    WriteObserver* previous_ = nullptr;
    bool watching_ = false;
};

// Takes back, last write first, every write the journal at `path` records,
// then removes the journal. A write is taken back only where its bytes still
// stand (another terminal may have changed the record since); a file the
// work made longer is cut back to its old length when nothing but NUL bytes
// stands past it (another terminal may have added a record since); a damaged tail
// (the entry being added when the work stopped) is ignored, as its write was
// never made. Without a journal nothing happens, nor while the journal's
// work still runs in another program (it holds the journal's lock).
Undo undo_journal(const std::filesystem::path& path);
// The same for the owner of the journal's lock, which keeps the journal.
Undo take_back(const std::filesystem::path& path);

// The sound entries at the start of a journal's bytes, up to the first one
// damaged or cut short. Entries naming a file outside the working folder
// are refused as damage.
std::vector<JournalEntry> read_journal(std::string_view bytes);
std::string journal_entry_bytes(const JournalEntry& entry);
std::string journal_entry_bytes(std::string_view file, size_t record_length, uint64_t offset,
                                std::string_view replaced, std::string_view written);

}  // namespace qira::archives
