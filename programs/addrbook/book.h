// One address book's files: the contact count (INDAGE + nn), the contacts
// (AGENDA + nn) and their phone lines (AGENDN + nn), in the working folder.
// Several terminals may work on one book: each holds the count file's
// whole-file lock shared while the book is open, a save takes the count
// record's lock so that a new contact's number is never handed out twice,
// and the compaction takes the whole-file lock exclusive and the record lock
// for its whole pass.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "archives/addrbook_layouts.h"
#include "archives/datafile.h"

namespace qira::addrbook {

using archives::addrbook::Contact;
using archives::addrbook::Phones;

// Both records of a contact, as read (NULs turned into blanks).
struct Card {
    Contact contact;
    Phones phones;
};

// "01" to "10".
std::string book_code(int book);

// A cancelled contact: surname and group "ZZ" (trimmed), as cancel() leaves it.
bool is_cancelled(const Contact& contact);

struct CompactionResult {
    bool done = false;
    long kept = 0;        // the new count
    std::string message;  // why it was not done, in Italian
};

class Book {
public:
    // Opens book 1..10 (creating its files when missing) and takes the
    // shared lock, waiting while another terminal compacts it.
    void open(int book);
    void close();
    int number() const { return number_; }
    std::string code() const { return book_code(number_); }

    // The count as stored now, and the count the program works with (1 for
    // an empty book, whose contact 1 is the first slot).
    long stored_count();
    long working_count() { return std::max(stored_count(), 1L); }

    Card read(long contact);
    // Writes the card as contact `contact`. A new contact (chosen as count + 1)
    // takes the number after the count as it stands at the save, under the
    // count record's lock, and raises the count to it. Returns the number
    // written.
    long save(long contact, bool is_new, const Card& card);
    // Rewrites the contact as cancelled: "ZZ" in surname and group, every
    // other field and every phone line blank. The number stays in use.
    Card cancel(long contact);

    // Drops the cancelled contacts and renumbers the others. The new files
    // are written whole under work names of this terminal, written to disk
    // and renamed over the book's; the count is written last. Refused while
    // another terminal has the book open; on any failure the book is left as
    // it was and the work files are removed (the error goes out).
    // `before_replace` runs once the work files are complete (a test stops
    // the pass there).
    CompactionResult compact(const std::string& terminal, const std::function<void()>& before_replace = {});

    // The names of the book's files, for the messages and the tests.
    static std::string count_name(int book) { return "INDAGE" + book_code(book); }
    static std::string contacts_name(int book) { return "AGENDA" + book_code(book); }
    static std::string phones_name(int book) { return "AGENDN" + book_code(book); }

private:
    // Opens the contact files again when a compaction replaced them.
    void follow_replacement();
    void write(long contact, const Card& card);

    int number_ = 0;
    archives::DataFile count_;
    archives::DataFile contacts_;
    archives::DataFile phones_;
};

}  // namespace qira::addrbook
