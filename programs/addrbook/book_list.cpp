/*
 * Reads and writes single records of two small files, each opened for one call and closed at its
 * end, so nothing is kept between calls.
 */
#include "programs/addrbook/book_list.h"

#include "archives/datafile.h"
#include "archives/record.h"
#include "platform/paths/paths.h"

namespace qira::addrbook {

using namespace archives::addrbook;
using archives::DataFile;

namespace {

DataFile primary_file() { return DataFile(paths::resolve("AREA"), PrimaryBook_length); }
DataFile names_file() { return DataFile(paths::resolve("NOMIAG"), BookName_length); }

}  // namespace

int read_primary_book() {
    PrimaryBook primary;
    L_5(primary_file().get(1), primary);
    const std::string text = archives::trim(primary.primary_book);
    // Digits only reach stoi, which would throw on blank text. "07" gives book 7, while "11" and
    // "-1" give book 1.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return 1;
    const int book = std::stoi(text);
    return book >= 1 && book <= kBooks ? book : 1;
}

void write_primary_book(int book) {
    DataFile file = primary_file();
    archives::Record record = file.get(1);
    PrimaryBook primary{std::to_string(book)};
    W_5(primary, record);
    file.put(1, record);
}

BookName read_book_name(int book) {
    BookName name;
    L_6(names_file().get(book), name);
    return name;
}

void write_book_name(int book, const BookName& name) {
    DataFile file = names_file();
    // The stored record is read first, so bytes that W_6 does not set go back unchanged.
    archives::Record record = file.get(book);
    W_6(name, record);
    file.put(book, record);
}

}  // namespace qira::addrbook
