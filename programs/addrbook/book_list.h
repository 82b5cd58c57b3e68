// The ten address books: their names and descriptions (NOMIAG, record k for
// book k) and the primary book opened at start (AREA, record 1).
#pragma once

#include "archives/addrbook_layouts.h"

namespace qira::addrbook {

constexpr int kBooks = 10;

// The primary book; anything but a number from 1 to 10 (empty or 0 among
// them) is book 1.
int read_primary_book();
void write_primary_book(int book);

archives::addrbook::BookName read_book_name(int book);
void write_book_name(int book, const archives::addrbook::BookName& name);

}  // namespace qira::addrbook
