/*
 * Fills the zone texts and their targets in parallel, so that one index finds both, taking the
 * form fields first, then the note lines, the progressive counters and the article count.
 */
#include "programs/setupdesk/click_table.h"

#include <cstdio>
#include <cstdlib>

#include "programs/setupdesk/counters.h"
#include "programs/setupdesk/form_fields.h"

namespace qira::setupdesk {

// Row 39, column 92 and length 28 give "39.92 .28 .".
std::string zone_text(int row, int col, int length) {
    char text[40];
    std::snprintf(text, sizeof text, "%2d.%-3d.%-3d.", row, col, length);
    return text;
}

ClickTable MODEF() {
    ClickTable table;
    size_t n = 0;
    auto add = [&](int row, int col, int length, ClickTarget target) {
        table.zones[n] = zone_text(row, col, length);
        table.targets[n] = target;
        ++n;
    };
    for (const FormField& field : form_fields())
        if (field.number != kScheduleCheckField)
            add(field.row, field.col, std::abs(field.width), {ClickKind::field, field.number});
    for (int k = 0; k < kNoteLines; ++k) add(kNoteFirstRow + k, kNoteCol, kNoteWidth, {ClickKind::note_lines, 1});
    const auto steps = counter_steps();
    // The suffix steps get no entry but still count in i, since the counters editor starts at that
    // index: last_invoice_no keeps 2.
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i].progressive)
            add(steps[i].row, steps[i].col, std::abs(steps[i].width), {ClickKind::counter, static_cast<int>(i)});
    add(kArticleRow, kArticleCol, kArticleWidth, {ClickKind::article_count, 0});
    return table;
}

}  // namespace qira::setupdesk
