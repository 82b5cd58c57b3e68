// X6300 and 6300: the note lines, one after the other. Each line goes to the
// file as soon as it is accepted, independently of the settings' save; F8
// and F9 put their fixed texts in all eight and save.
#include "programs/setupdesk/setupdesk.h"

namespace qira::setupdesk {

int SetupDesk::r6300(int line) {
    trace.enter(6300);
    show_bar(bars_.notes);
    for (int k = line; k <= kNoteLines;) {
        std::string& stored = notes_[static_cast<size_t>(k - 1)];
        const int code = edit(kNoteFirstRow + k - 1, kNoteCol, -kNoteWidth, stored);
        if (clicked_.kind != ClickKind::none) return click_step(step::note_lines);
        switch (code) {
            case framework::kExitUp:
                if (k == 1) return step::field + kNotePositionField;
                --k;
                continue;
            case 8:
            case 9:
                notes_ = code == 8 ? single_supply_text() : cash_payment_text();
                save_whole([&] { write_note_lines(archive, notes_); });
                return step::save;
            case framework::kExitEsc:
                return settle_changes() ? step::exit : step::note_lines;
            default:
                break;
        }
        // F2 saves with the line just typed written first.
        write_note_line(archive, k, edited());
        stored = edited();
        stored.resize(kNoteWidth, ' ');
        if (code == 2) return step::save;
        ++k;
    }
    return step::save;
}

}  // namespace qira::setupdesk
