// The open data files of a program: the current codes, one record buffer
// per slot and the open routine O_n of every catalogue slot.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archives/catalogue.h"
#include "archives/datafile.h"
#include "archives/record.h"

namespace qira::archives {

class Archive {
public:
    explicit Archive(Codes codes = {});

    // The codes names are built from. A program that switches company or
    // year sets them again and reopens its files.
    Codes& codes() { return codes_; }
    const Codes& codes() const { return codes_; }

    // The stem of slots 2, 22, 33, 34, 38 and 303, set before they are opened.
    void set_stem(int slot, std::string stem);
    // The stems of slots 2, 22, 33 and 34 for a party type (1 customers,
    // 2 suppliers, 3 agents).
    void set_party_type(int party_type);

    // O_n: closes slot n when open (slot 91 keeps a file already open),
    // builds the name from the catalogue and the codes and opens it,
    // creating it when missing; a delivered table (delivered_tables.h)
    // opens its delivered_table. A failed open throws DataFileError and
    // leaves the slot closed.
    void O(int n);
    // Slot 71 (302) under the work name of the pomace (citrus) compaction,
    // the citrus one with the terminal's suffix: every read and write of
    // the slot goes there until O(n) runs again.
    void O_71_X();
    void O_302_X(std::string_view terminal);
    void close(int n);
    void close_all();
    // Opens slot n again under its name when the file there is no longer
    // the one it holds (a rebuild was renamed over it); whether it did.
    bool reopen_if_replaced(int n);
    bool is_open(int n) const;

    // Slot n's buffer: the record last read or packed, of the slot's length.
    Record& buffer(int n);
    // GET: record k of slot n into its buffer. PUT: the buffer as record k.
    void get(int n, long k);
    void put(int n, long k);
    // A counter step on record k of slot n under the record's lock: the
    // record is read into the buffer, `change` works on the buffer (L_n,
    // the new number, W_n) and the buffer is written back.
    template <typename F>
    void locked_update(int n, long k, F&& change) {
        Slot& s = slot(n);
        s.file.locked_update(k, [&](Record& r) {
            s.buffer = r;
            change(s.buffer);
            r = s.buffer;
        });
    }
    // `action` runs while record k of slot n is locked (a run that
    // rebuilds or empties the files a counter guards).
    template <typename F>
    void while_locked(int n, long k, F&& action) {
        slot(n).file.while_locked(k, std::forward<F>(action));
    }
    // The open file of slot n, for its count.
    DataFile& file(int n);
    // The name slot n was opened with, as built (before mapping).
    const std::string& name(int n) const;

private:
    struct Slot {
        DataFile file;
        Record buffer;
        std::string stem;
        std::string name;
    };
    Slot& slot(int n);
    const Slot* find(int n) const;  // nullptr while the slot was never used
    void open_named(int n, const std::string& name);

    Codes codes_;
    std::vector<std::unique_ptr<Slot>> slots_;
};

}  // namespace qira::archives
