// The windows over numbered records (categories, carriers, payment terms):
// record n is item n, numbered from 1 without gaps. The number field leads
// to a record, a new one (0 or an empty answer: count + 1), the pick list
// (F9) or the page keys; the window goes on until ESC on the number.
#pragma once

#include <functional>
#include <string_view>

namespace qira::setupdesk {

struct RecordChoice {
    long record = 0;       // to show; 0 asks again, -1 closes the window
    bool refused = false;  // beep: a number beyond the next free one
};

// What the number field's exit code and text lead to. `current` is the
// record last shown (0: none yet); `pick` shows the pick list and gives the
// record chosen or -1.
RecordChoice choose_record(int exit_code, std::string_view typed, long count, long current,
                           const std::function<long()>& pick);

// The window's loop: `ask(count, current)` gives the next record (0 asks
// again, -1 ends), `edit(n, count)` shows and edits record n and gives the
// record to show next (0: the number again). The count is read again at
// every turn, so it is always the stored one.
void browse_records(const std::function<long()>& count, const std::function<long(long, long)>& ask,
                    const std::function<long(long, long)>& edit);

}  // namespace qira::setupdesk
