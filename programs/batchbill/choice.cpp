// The customer search (F8 by name, F9 by alternative code) and the choice
// list of single notes (F9 at the confirmation). The list keeps each row's
// document record beside the row, so any record number is served.
#include <cstdint>

#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_headers.h"
#include "documents/picklists.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "programs/batchbill/batchbill.h"
#include "framework/multiselect.h"

namespace qira::batchbill {

namespace {

// Makes the text exactly `width` characters long, cutting or adding blanks, so that the columns of
// the list line up: five letters at width 8 get three blanks.
std::string cut(std::string_view text, size_t width) {
    std::string s(text.substr(0, std::min(width, text.size())));
    s.resize(width, ' ');
    return s;
}

}  // namespace

long BatchBill::r6000(int key) {
    trace.enter(6000);
    const std::vector<std::string> rows = documents::party_pick_rows(archive, customer_count_, key);
    framework::WindowDescriptor window = framework::window_at(1, 1, 50, 0);
    window.style = 1;
    window.title_position = 1;
    window.shadow_colour = 7;
    window.text_colour = window.frame_colour = window.title_colour = 240;
    // The result goes back unchanged as the customer code. MULTIS differs here: it translates its
    // rows through a list of record numbers.
    return framework::SCELTA(console, rows, 1, 1, window, "", 0, 207);
}

void BatchBill::MULTIS() {
    trace.enter("MULTIS");
    RunParameters listed = run_;
    // The trial parameters carry no earlier choice, so qualifies() tests each note as if none had
    // been picked and the list can offer them all again.
    listed.chosen.clear();
    // One flag for each document record, all 0. The lower bound of 0 matters because a negative
    // count would become a huge size.
    run_.chosen.assign(static_cast<size_t>(std::max(document_count_, 0L)), 0);
    chosen_count_ = 0;
    std::vector<std::string> rows;
    std::vector<long> records;
    for (long n = 1; n <= document_count_; ++n) {
        archives::Intfat i;
        archives::Tipfat t;
        archives::Datfat d;
        documents::read_headers(archive, n, i, t, d);
        if (!qualifies(n, i, t, d, customer_, listed)) continue;
        std::string name(40, ' ');
        // The name is read only when one customer was selected; with 0, meaning all customers, the
        // column stays blank.
        if (customer_ > 0) {
            archive.get(archives::Party_slot, customer_);
            archives::Party p;
            archives::L_2(archive.buffer(archives::Party_slot), p);
            name = cut(p.party_name, 40);
        }
        const std::string number = archives::trim(i.doc_number) + archives::trim(t.doc_type_flag);
        rows.push_back(name + "\xB3" + t.doc_type + " " + cut(t.invoiced_mark, 1) + cut(t.paid_status, 1) +
                       framework::format_mask("#####", static_cast<float>(archives::read_number(number))) + " " +
                       framework::DATBAR(i.doc_date) + "\xB3  " + framework::format_mask("####", static_cast<int>(n)));
        // Must be added together with the row, since the marks are later matched to the records by
        // position.
        records.push_back(n);
    }
    // With nothing to list, the earlier choice is already cleared: all flags are 0 and the count
    // is 0.
    if (rows.empty()) {
        beep();
        return;
    }
    std::vector<std::int16_t> marks(rows.size(), 0);
    framework::WindowDescriptor window = framework::window_at(1, 1, 44, 0);
    window.title_position = 1;
    window.shadow = 2;
    window.shadow_colour = 7;
    window.text_colour = 240;
    window.frame_colour = 191;
    window.title_colour = 177;
    multiselect::SCELTAM(console, rows, marks, 1, window, cut("Cliente", 40) + "\xB3" + cut("Documento", 19) + "\xB3Prog",
                         0, 225, 207, "\xA9");
    for (size_t k = 0; k < rows.size(); ++k) {
        if (marks[k] == 0) continue;
        // Records count from 1 and flags from 0: a mark on the row of record 57 sets chosen[56].
        run_.chosen[static_cast<size_t>(records[k] - 1)] = 1;
        ++chosen_count_;
    }
}

}  // namespace qira::batchbill
