// What the crate-type and collection-centre forms share: a record chosen by
// its code (its record number, up to the count + 1 of a new one), shown,
// its fields edited, written when the last is confirmed.
#pragma once

#include <functional>

namespace qira::citrustools {

struct CodeForm {
    int code_row = 12, code_column = 25, count_column = 32;
    std::function<long()> count;              // the codes in use, as stored now
    std::function<int()> pick;                // the form's pick list: a code or -1
    std::function<void(long code)> load;      // reads and shows the record at code
    std::function<bool(long& code)> edit;     // its fields; false when left with ESC
    std::function<long(long code)> save;      // writes it (0: a new one); the code written
};

// How a page key on the code (or the first field) moves: to the record
// before or after, nowhere (the field is edited again), or it is no page
// move at all and counts as any other exit.
enum class PageStep { moved, again, none };
PageStep page_step(int exit, long& code, long count);

}  // namespace qira::citrustools
