/*
 * Checks the two small files beside the books: AREA with the number of the primary book, and
 * NOMIAG with a name and a description for each book.
 */
#include "book_fixture.h"
#include "programs/addrbook/book_list.h"

namespace qira::addrbook {
namespace {

TEST_F(BookTest, PrimaryBookReadsOneForAnythingButOneToTen) {
    // A leading blank is accepted, as " 3" shows.
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 1}, {std::string(2, '\0'), 1}, {"0 ", 1}, {"2 ", 2}, {"10", 10}, {"11", 1}, {"ab", 1}, {" 3", 3}};
    for (const auto& [stored, book] : cases) {
        testsupport::write_file(folder / "AREA", stored);
        EXPECT_EQ(read_primary_book(), book) << "'" << stored << "'";
    }
    write_primary_book(2);
    EXPECT_EQ(file("AREA"), "2 ");
}

TEST_F(BookTest, BookNamesAreRecordsOfNomiag) {
    // Writing record 10 first makes the file 10 times 30 bytes long, so book 3 has a record nobody
    // named, which reads as blanks.
    write_book_name(10, {"Fornitori", "olio"});
    EXPECT_EQ(file("NOMIAG").size(), 300u);
    EXPECT_EQ(record("NOMIAG", 30, 10), archives::fit("Fornitori", 20) + archives::fit("olio", 10));
    EXPECT_EQ(read_book_name(3).book_name, std::string(20, ' '));
    EXPECT_EQ(book_code(3), "03");
    EXPECT_EQ(book_code(10), "10");
}

}  // namespace
}  // namespace qira::addrbook
