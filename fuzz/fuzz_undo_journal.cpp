// The undo journal reader on any bytes (a journal left by a process that
// stopped while writing it, or damaged on the disk): no fault, every entry
// it gives is the changed bytes of a write (or a file's old length) in a
// file named by its full path, and written again it reads back the same.
#include <string>

#include "archives/undo_journal.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira::archives;
    const std::string_view bytes = qira::fuzz::as_text(data, size);
    const std::vector<JournalEntry> entries = read_journal(bytes);
    std::string again;
    for (const JournalEntry& e : entries) {
        qira::fuzz::require(e.record_length > 0, "an entry holds the record length of its file");
        qira::fuzz::require(e.replaced.size() == e.written.size(), "an entry keeps what each byte replaced");
        qira::fuzz::require(!e.file.empty() && e.file.front() == '/', "an entry names its file by its full path");
        again += journal_entry_bytes(e);
    }
    qira::fuzz::require(again == bytes.substr(0, again.size()), "the entries read are the bytes they came from");
    qira::fuzz::require(read_journal(again).size() == entries.size(), "written again they read back");
    return 0;
}
