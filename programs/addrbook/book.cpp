/*
 * Keeps a contact in two files at once: record k of the contacts file and record k of the phones
 * file belong together, and record 1 of the count file says how far the numbers go. Save and
 * cancel take the lock on that count record, check whether the contact files were replaced, and
 * only then write. The compaction copies the contacts that stay into work files, renames these
 * over the book's files and stores the new count last.
 */
#include "programs/addrbook/book.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "archives/numtext.h"
#include "archives/record.h"
#include "platform/paths/paths.h"

namespace qira::addrbook {

namespace fs = std::filesystem;
using archives::DataFile;
using archives::DataFileError;
using archives::Record;
using namespace archives::addrbook;

std::string book_code(int book) {
    std::string code = std::to_string(book);
    return code.size() < 2 ? "0" + code : code;
}

// Both fields must hold "ZZ": a contact with surname "ZZ" and any other group is an ordinary one,
// and the compaction keeps it.
bool is_cancelled(const Contact& contact) {
    return archives::trim(contact.surname) == "ZZ" && archives::trim(contact.group) == "ZZ";
}

void Book::open(int book) {
    close();
    number_ = book;
    count_.open(paths::resolve(count_name(book)), ContactCount_length);
    // The shared lock comes before the contact files are opened; opened earlier, they could be the
    // ones a running compaction is about to replace.
    count_.hold_file(DataFile::Use::shared, true);
    contacts_.open(paths::resolve(contacts_name(book)), Contact_length);
    phones_.open(paths::resolve(phones_name(book)), Phones_length);
}

void Book::close() {
    contacts_.close();
    phones_.close();
    count_.close();
}

// Reads record 1 at each call instead of keeping the number, since another terminal may have
// raised it.
long Book::stored_count() {
    ContactCount count;
    L_1(count_.get(1), count);
    return archives::whole(count.contact_count.value);
}

// A rename leaves an open file pointing at the old data, so a write without this check would go to
// a file that no longer has a name.
void Book::follow_replacement() {
    if (contacts_.replaced()) contacts_.reopen();
    if (phones_.replaced()) phones_.reopen();
}

Card Book::read(long contact) {
    // No check for a replaced file here: while this copy holds the book
    // shared no other can rebuild it, and the writers check before writing.
    Card card;
    L_2(contacts_.get(contact), card.contact);
    L_3(phones_.get(contact), card.phones);
    return card;
}

void Book::write(long contact, const Card& card) {
    // The contact record's filler goes back as it was stored.
    Record record = contacts_.get(contact);
    W_2(card.contact, record);
    contacts_.put(contact, record);
    Record phones(Phones_length);
    W_3(card.phones, phones);
    phones_.put(contact, phones);
}

namespace {

void write_count(DataFile& file, long count) {
    ContactCount fields;
    // The count goes through a float, which holds whole numbers exactly up to 16,777,216.
    fields.contact_count.text = archives::number_text(static_cast<float>(count));
    Record record = file.get(1);
    W_1(fields, record);
    file.put(1, record);
}

}  // namespace

long Book::save(long contact, bool is_new, const Card& card) {
    const DataFile::RecordLock lock = count_.hold_lock(1);
    follow_replacement();
    // With 7 contacts stored a new one becomes 8; if another terminal has saved its own 8 since
    // the card was opened, this one becomes 9. The count is read under the lock for that reason.
    const long number = is_new ? working_count() + 1 : contact;
    write(number, card);
    // The count rises only after both records are written, so it does not take in a contact whose
    // records are still to come.
    if (is_new) write_count(count_, number);
    return number;
}

Card Book::cancel(long contact) {
    Card card;
    card.contact.surname = "ZZ";
    card.contact.group = "ZZ";
    {
        const DataFile::RecordLock lock = count_.hold_lock(1);
        follow_replacement();
        write(contact, card);
    }
    // Reads the contact back once the lock is released, so the caller gets the fields as the
    // stored record gives them.
    return read(contact);
}

namespace {

// A work file of the compaction, created empty (a leftover of an
// interrupted run, this terminal's since the book is held exclusively, goes
// first) and written whole at the end, in one write, then to the disk.
class WorkFile {
public:
    explicit WorkFile(fs::path path) : path_(std::move(path)) {
        fs::remove(path_);
        // O_EXCL makes the creation fail if the name has come back since the removal.
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0) fail("Impossibile creare ");
    }
    ~WorkFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    void add(const Record& record) { bytes_ += record.bytes(); }
    void finish() {
        for (size_t done = 0; done < bytes_.size();) {
            // A write may take only part of the bytes, so the loop goes on from where it stopped;
            // one interrupted by a signal is tried again.
            const ssize_t n = ::write(fd_, bytes_.data() + done, bytes_.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) fail("Errore di scrittura su ");
            done += static_cast<size_t>(n);
        }
        if (::fsync(fd_) != 0) fail("Errore di scrittura su ");
        // The descriptor is given up before the close, so the destructor cannot close it a second
        // time if the close fails.
        const int fd = std::exchange(fd_, -1);
        if (::close(fd) != 0) fail("Errore di scrittura su ");
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        // errno is saved first, as building the message may change it.
        const int e = errno;
        throw DataFileError(what + path_.string() + ": " + std::strerror(e), path_, e, false);
    }
    fs::path path_;
    int fd_ = -1;
    std::string bytes_;
};

}  // namespace

CompactionResult Book::compact(const std::string& terminal, const std::function<void()>& before_replace) {
    // Whatever happens, this copy goes on holding the book shared (a refused
    // conversion of the lock may have let the shared one go).
    struct Share {
        DataFile& file;
        ~Share() {
            try {
                file.hold_file(DataFile::Use::shared, true);
            } catch (const DataFileError&) {
            }
        }
    } share{count_};
    // Asks without waiting: a book open elsewhere is refused at once.
    if (!count_.hold_file(DataFile::Use::exclusive, false))
        return {false, 0, "Agenda in uso su un altro terminale"};
    const DataFile::RecordLock lock = count_.hold_lock(1);
    follow_replacement();

    // Book 3 on terminal "02" gives "03_02", and so the work file AGENDAXX03_02.
    const std::string suffix = code() + (terminal.empty() ? "" : "_" + terminal);
    const fs::path work_contacts = paths::resolve("AGENDAXX" + suffix);
    const fs::path work_phones = paths::resolve("AGENDNXX" + suffix);
    long kept = 0;
    try {
        WorkFile contacts(work_contacts), phones(work_phones);
        // With 5 contacts of which 2 and 4 are cancelled, 1, 3 and 5 become 1, 2 and 3 and the
        // count becomes 3. Both records are added in the same pass, which keeps a contact and its
        // phones under one number.
        for (long k = 1, last = working_count(); k <= last; ++k) {
            Record contact_record = contacts_.get(k);
            Card card;
            L_2(contact_record, card.contact);
            if (is_cancelled(card.contact)) continue;
            L_3(phones_.get(k), card.phones);
            ++kept;
            W_2(card.contact, contact_record);
            contacts.add(contact_record);
            Record phone_record(Phones_length);
            W_3(card.phones, phone_record);
            phones.add(phone_record);
        }
        // Both work files are complete and on the disk before the first rename touches the book.
        contacts.finish();
        phones.finish();
        if (before_replace) before_replace();
        archives::rename_into_place(work_phones, phones_.path());
        archives::rename_into_place(work_contacts, contacts_.path());
    } catch (...) {
        // The error code form does not throw, so the first error is the one that goes out.
        std::error_code ignored;
        fs::remove(work_contacts, ignored);
        fs::remove(work_phones, ignored);
        throw;
    }
    write_count(count_, kept);
    count_.sync();
    // The open files are still the old ones; reading on without this would show the old numbering.
    contacts_.reopen();
    phones_.reopen();
    return {true, kept, {}};
}

}  // namespace qira::addrbook
