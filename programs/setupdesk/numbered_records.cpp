/*
 * Decides which numbered record a window shows next. browse_records alternates between asking for
 * a number and editing a record, and choose_record turns the key or text of the number field into
 * the answer its loop expects.
 */
#include "programs/setupdesk/numbered_records.h"

#include "archives/numtext.h"
#include "framework/field_editor.h"

namespace qira::setupdesk {

RecordChoice choose_record(int exit_code, std::string_view typed, long count, long current,
                           const std::function<long()>& pick) {
    switch (exit_code) {
        case framework::kExitEsc: return {-1};
        // A pick list left without a choice gives -1, which would close the window; raised to 0,
        // it asks again.
        case 9: return {count > 0 ? std::max(0L, pick()) : 0};
        case framework::kExitPageUp: return {current <= 1 ? 0 : current - 1};
        case framework::kExitPageDown: return {count == 0 || current >= count ? 0 : current + 1};
        default: break;
    }
    const double number = archives::read_number(typed);
    if (number == 0) return {count + 1};
    // With 7 records, 8 opens a new one and 9 is refused; 3.5 is cut to 3.
    if (number >= 1 && number <= static_cast<double>(count + 1)) return {static_cast<long>(number)};
    return {0, true};
}

void browse_records(const std::function<long()>& count, const std::function<long(long, long)>& ask,
                    const std::function<long(long, long)>& edit) {
    long current = 0;
    for (long next = 0; next >= 0;) {
        const long n = count();
        if (next == 0) {
            next = ask(n, current);
            continue;
        }
        // Kept when edit returns 0, so the page keys on the number field continue from this
        // record.
        current = next;
        next = edit(current, n);
    }
}

}  // namespace qira::setupdesk
