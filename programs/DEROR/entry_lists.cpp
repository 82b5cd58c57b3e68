// The lists of 40 dated entries per party (advances to suppliers and
// carriers, spent pomace given back): typed from the first empty entry, each
// entry written field by field under the record's lock once its last value
// is confirmed. A full list says so before its first entry is typed over.
#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "programs/DEROR/deror.h"
#include "programs/DEROR/shared_records.h"

namespace qira::deror {

using namespace archives;

namespace {

constexpr int entries = 40;

std::string page_bar() {
    std::string tags;
    for (int k = 1; k <= 9; ++k) tags += std::to_string(k) + std::string(10, ' ') + "|";
    return tags + fit("Pag+-", 10) + "|" + std::string(10, ' ');
}

}  // namespace

// Loads all the entries into texts, then walks them with k (entry) and c (column). Needs the date
// column and at least one value column, since c becomes 1 after the date without a test.
void Deror::edit_entry_list(int slot, long party, const std::vector<EntryColumn>& columns,
                            const std::function<std::string(const std::vector<std::string>&)>& propose_last) {
    show_bar(page_bar());
    archive.get(slot, party);
    const Record record = archive.buffer(slot);
    // The entries' texts, column by column.
    std::vector<std::vector<std::string>> texts(static_cast<size_t>(entries));
    for (int k = 0; k < entries; ++k)
        for (const EntryColumn& c : columns) {
            const FieldLayout& f = field_layout(slot, c.field);
            // The entries of a field lie back to back: with offset 100 and width 6, entry 3 starts
            // at 118.
            texts[static_cast<size_t>(k)].push_back(
                trim(nul_to_blank(record.text(f.offset + static_cast<size_t>(k) * f.width, f.width))));
        }
    // Stops at the first entry without a date. Dated entries after such a gap are reached in turn,
    // with their stored values offered.
    int k = 0;
    while (k < entries && read_number(texts[static_cast<size_t>(k)][0]) > 0) ++k;
    if (k == entries) {
        notice("ELENCO", "elenco pieno: si riscrive dal primo");
        k = 0;
    }
    size_t c = 0;
    while (k < entries) {
        const int row = 3 + k;
        std::vector<std::string>& entry = texts[static_cast<size_t>(k)];
        const EntryColumn& column = columns[c];
        if (c == 0) {
            // An entry without a date is offered the work date. Up on the first entry has nowhere
            // to go, so it is treated as a date typed.
            const int code =
                edit_date(row, column.column, read_number(entry[0]) > 0 ? entry[0] : work.work_date, 0, 15);
            if (code == framework::kExitEsc) break;
            if (code == framework::kExitUp && k > 0) {
                // Shows the entry's own text again, because what was typed over it is not taken.
                show(row, column.column, framework::DATBAR(entry[0]), 7, 11);
                --k;
                continue;
            }
            const std::string typed = edited();
            if (framework::r21000(typed) != 0) {
                beep();
                continue;
            }
            entry[0] = typed;
            c = 1;
            continue;
        }
        const bool last = c + 1 == columns.size();
        // A stored zero is offered as an empty field. propose_last sees the entry with the date
        // and values just typed, and is asked only when the last column has nothing of its own.
        std::string initial = read_single(entry[c]) != 0 ? entry[c] : std::string();
        if (last && initial.empty() && propose_last) initial = propose_last(entry);
        const int code = edit(row, column.column, column.width, initial);
        if (code == framework::kExitEsc) break;
        if (code == framework::kExitUp) {
            // c is at least 1 here, so from the first value this goes back to the date.
            --c;
            continue;
        }
        const float value = read_single(edited());
        entry[c] = number_text_blank(value);
        show(row, column.column, framework::format_mask(column.mask, value), 0, 15);
        if (!last) {
            ++c;
            continue;
        }
        // Until this point the entry has changed only in memory, so ESC before the last value
        // leaves the stored one as it was.
        for (size_t n = 0; n < columns.size(); ++n) store_entry(archive, slot, party, columns[n].field, k, entry[n]);
        ++k;
        c = 0;
    }
}

}  // namespace qira::deror
