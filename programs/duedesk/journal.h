// The save journal of one terminal: the instalment record and the total
// changes of its postings, written before any of them, each change marked
// as it is made; a save stopped half way is finished at the next start, so
// no posting is lost and none is made twice.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "programs/duedesk/postings.h"

namespace qira::duedesk {

struct TotalChange {
    int slot = 0;
    long k = 0;
    std::string name;
    double delta = 0;
    bool blank = false;
    bool done = false;
    std::string after;  // the text written, once made
};

struct SaveJournal {
    int side = 1;
    long record = 0;
    std::string bytes;  // the instalment record as it is written
    std::vector<TotalChange> changes;
};

// The total changes of taking `before` off and putting `now` on (the rule
// of repost); none when they are the same.
std::vector<TotalChange> posting_changes(Side side, const PostedAmount& before, const PostedAmount& now);

// Written whole under a work name and renamed over the journal;
// std::runtime_error (in Italian) when it cannot be. A journal that cannot
// be read whole is refused the same way.
void save_journal(const std::string& path, const SaveJournal& journal);
std::optional<SaveJournal> load_journal(const std::string& path);

// The steps of the journal not yet made: the record written (slot 38 open
// on the journal's side), then each change under its record's lock (slots
// 43 and 2 open), the journal saved after each; the journal removed at the
// end.
void run_journal(archives::Archive& archive, SaveJournal& journal, const std::string& path);

}  // namespace qira::duedesk
