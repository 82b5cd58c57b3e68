// The pallet lists and their two tables on file: a list is its header
// (INTDIS record n) and its 20 rows (DISTIN records (n-1) x 20 + 1 to
// n x 20); the counts of lists, calibres and packaging types are the three
// fields of INDIST record 1. A new list, calibre or packaging type takes its
// number at the save, under the lock of that record and writing only its
// own field, so two terminals saving at once never take the same number and
// never roll back each other's counts.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "archives/archive.h"
#include "archives/layouts.h"

namespace qira::zezirera {

constexpr int kRowsPerList = 20;

inline long first_row_record(long list) { return (list - 1) * kRowsPerList + 1; }

struct PalletList {
    archives::Intdis header;
    std::array<archives::Distin, kRowsPerList> rows;
};

struct Counts {
    long lists = 0, calibres = 0, packagings = 0;
};

// INDIST record 1 as it stands now (slot 55 open).
Counts read_counts(archives::Archive& archive);

// List n (slots 56 and 57 open); records never written read as blanks.
PalletList read_list(archives::Archive& archive, long n);

// The list's header and rows written as list n; a new list (shown as n,
// the count then plus 1) first takes the next number under the counter's
// lock, which is n unless another terminal took it meanwhile. Returns the
// number the list was written as.
long save_list(archives::Archive& archive, const PalletList& list, long n, bool is_new);

// List n's header and rows written blank; the count is not changed.
void delete_list(archives::Archive& archive, long n);

// The highest list whose header holds anything: the count may not go below it.
long last_used_list(archives::Archive& archive, long count);

// The delivered marks of `customer`'s lists of `date` (compared as sort
// numbers) taken off, each header changed under its record's lock; how many.
int clear_marks(archives::Archive& archive, long count, long customer, std::string_view date);

// Calibre and packaging type n written; a new one takes its number as a
// new list does. Calibre 1 is the empty calibre: its text is always
// written blank. Return the number written.
long save_calibre(archives::Archive& archive, long n, bool is_new, std::string_view text);
long save_packaging(archives::Archive& archive, long n, bool is_new, const archives::Imbal& packaging);

archives::Calib read_calibre(archives::Archive& archive, long n);
archives::Imbal read_packaging(archives::Archive& archive, long n);

// A row's numbers, blank read as 0.
float row_gross(const archives::Distin& row);
float row_tare(const archives::Distin& row);
inline float row_net(const archives::Distin& row) { return row_gross(row) - row_tare(row); }
long row_article(const archives::Distin& row);

}  // namespace qira::zezirera
