// Choosing a record, editing it and saving it; the code list and a code's
// explanation.
#include <fstream>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "oilregister/operation_codes.h"
#include "oilregister/upload_fields.h"
#include "platform/console/console.h"
#include "platform/outside/outside.h"
#include "programs/ruledesk/code_texts.h"
#include "programs/ruledesk/ruledesk.h"

namespace qira::ruledesk {

using archives::fit;
using archives::trim;
using framework::format_mask;
namespace oil = oilregister;

// Each step returns the number of the next one, so the order of the dialogue lives in the return
// values. The usual path is screen, choose, show, code, description, required, admitted, save and
// back to screen.
int RuleDesk::run_step(int step) {
    switch (step) {
        case step::screen:
            r10000();
            r10010();
            return step::choose;
        case step::choose: return r100();
        case step::show: return r120();
        case step::code: return r200();
        case step::description: return r205();
        case step::required: return list_entry(0);
        case step::admitted: return list_entry(1);
        default: return r230();
    }
}

// The reference points into shown_, so changing an entry changes the record being edited. Nothing
// reaches the archive before r230.
std::array<archives::Num, 30>& RuleDesk::entries(int list) {
    return list == 0 ? shown_.mandatory_fields : shown_.optional_fields;
}

// 100: the record number; 0 opens a new record after the last.
int RuleDesk::r100() {
    trace.enter(100);
    // Counted again on each visit, because a save may have appended a record since.
    count_ = oil::code_count(archive);
    show(3, 17, format_mask("####", static_cast<int>(count_)), 0, 7);
    for (;;) {
        show_bar(bar_number_);
        const int exit = edit(3, 11, 4, "", 1);
        switch (exit) {
            case 9:
                if (count_ > 0) {
                    const int chosen = r6000();
                    if (chosen > 0) {
                        record_ = chosen;
                        new_record_ = false;
                        return step::show;
                    }
                }
                continue;
            case framework::kExitEsc: return framework::kExitStep;
            case framework::kExitPageUp:
                // Paging back also works from a new record: with 12 codes, 13 goes to 12. At 1, or
                // at 0 before any record was chosen, the key does nothing.
                if (record_ <= 1 || record_ > count_ + 1) continue;
                --record_;
                new_record_ = false;
                return step::show;
            case framework::kExitPageDown:
                if (record_ < 1 || record_ >= count_) continue;
                ++record_;
                new_record_ = false;
                return step::show;
            case framework::kExitTab:
            case framework::kExitPlus: continue;
            default: {
                const double v = archives::read_number(edited());
                // Only whole numbers from 0 to N + 1 pass. With 12 codes, 0 and 13 both open
                // record 13 as new, while 14 and 2.5 beep. The range is tested first, so the cast
                // to long sees only values that fit.
                if (v < 0 || v > count_ + 1 || v != static_cast<long>(v)) {
                    beep();
                    continue;
                }
                record_ = v == 0 ? count_ + 1 : static_cast<long>(v);
                new_record_ = record_ == count_ + 1;
                return step::show;
            }
        }
    }
}

// 120: record r read and shown (a new record starts blank).
int RuleDesk::r120() {
    trace.enter(120);
    show(3, 11, format_mask("####", static_cast<int>(record_)), 0, 7);
    // Reading the record afresh drops edits that were not saved, which is how Esc and the page
    // keys discard them.
    shown_ = new_record_ ? archives::Codope{} : oil::read_code(archive, record_);
    VISCOD();
    return step::code;
}

void RuleDesk::VISCOD() {
    trace.enter("VISCOD");
    show(3, 44, fit(shown_.operation_code, 5), 0, 7);
    show(5, 44, fit(shown_.operation_description, 50), 0, 7);
    for (int list = 0; list < 2; ++list)
        for (int i = 1; i <= oil::kEntries; ++i) show_entry(list, i);
}

void RuleDesk::show_entry(int list, int i) {
    // Entry i stands on row 11 + i, its explanation six columns further right. These positions
    // must match the dots drawn by r10010.
    const int column = list == 0 ? 3 : 62;
    const std::string& text = entries(list)[i - 1].text;
    show(11 + i, column, fit(text, 5), 0, 7);
    show(11 + i, column + 6, oil::field_explanation(oil::field_entry_number(text)), 0, 7);
}

// 200: the code. F5 takes the previous record's fields into this one.
int RuleDesk::r200() {
    trace.enter(200);
    for (;;) {
        show_bar(bar_code_);
        const int exit = edit(3, 44, -5, shown_.operation_code, 1);
        switch (exit) {
            case 5:
                // The whole record is copied, code included, but record_ and new_record_ stay, so
                // a save still goes to the current record. The copied code belongs to the previous
                // record, so it normally has to be changed to pass the duplicate check below.
                if (record_ > 1) {
                    shown_ = oil::read_code(archive, record_ - 1);
                    VISCOD();
                }
                continue;
            case 9:
                // The typed code is taken over without the duplicate check so that the explanation
                // shows it; the check comes when the field is confirmed.
                shown_.operation_code = edited();
                SPIEGA();
                continue;
            case framework::kExitEsc: return step::screen;
            case framework::kExitPageUp:
                if (record_ <= 1) continue;
                --record_;
                new_record_ = false;
                return step::show;
            case framework::kExitPageDown:
                if (record_ >= count_) continue;
                ++record_;
                new_record_ = false;
                return step::show;
            case framework::kExitUp:
            case framework::kExitTab:
            case framework::kExitPlus: continue;
            default: {
                const std::string code = edited();
                // The current record is passed along so that an unchanged code does not count as
                // its own duplicate; a new record has none to leave out and passes 0.
                if (const long other = oil::find_code(archive, code, new_record_ ? 0 : record_)) {
                    notice("ATTENZIONE", "Codice gia' presente nel record " + std::to_string(other));
                    continue;
                }
                shown_.operation_code = code;
                show(3, 44, fit(code, 5), 0, 7);
                return step::description;
            }
        }
    }
}

// 205: the description.
int RuleDesk::r205() {
    trace.enter(205);
    show_bar(bar_none_);
    const int exit = edit(5, 44, -50, shown_.operation_description);
    if (exit == framework::kExitEsc) return step::screen;
    // Going up returns before edited() is read, so text typed here is not kept.
    if (exit == framework::kExitUp) return step::code;
    shown_.operation_description = edited();
    entry_ = 1;
    return step::required;
}

// 210 and 220: entry i of a list. F2 deletes it, F3 inserts a blank one.
int RuleDesk::list_entry(int list) {
    trace.enter(list == 0 ? 210 : 220);
    std::array<archives::Num, 30>& e = entries(list);
    const int i = entry_;
    show_bar(bar_lists_);
    const int exit = edit(11 + i, list == 0 ? 3 : 62, -5, trim(e[i - 1].text));
    const int here = list == 0 ? step::required : step::admitted;
    switch (exit) {
        case framework::kExitEsc: return step::screen;
        case framework::kExitUp:
            // Up from the first entry leaves the list. entry_ is still 1 then, so going from the
            // admitted list to the required one lands on its first entry, not its last.
            if (i > 1) {
                --entry_;
                return here;
            }
            return list == 0 ? step::code : step::required;
        case 2:
            // The later entries move up one place and the last becomes blank: A, B, C with the
            // second deleted gives A, C.
            for (int k = i; k < oil::kEntries; ++k) e[k - 1] = e[k];
            e[oil::kEntries - 1] = {};
            VISCOD();
            return here;
        case 3:
            // The copy runs from the end downwards, since going upwards would spread one entry
            // over all that follow. The last entry is pushed out and lost.
            for (int k = oil::kEntries; k > i; --k) e[k - 1] = e[k - 2];
            e[i - 1] = {};
            VISCOD();
            return here;
        default:
            // Keys without a case of their own confirm the entry. After a rejected one the same
            // step runs again and starts from the stored text.
            if (!oil::valid_field_entry(edited())) {
                beep();
                return here;
            }
            // The text and its numeric value are set together so that they cannot disagree.
            e[i - 1] = archives::Num{trim(edited()), static_cast<float>(archives::read_number(edited()))};
            show_entry(list, i);
            if (i < oil::kEntries) {
                ++entry_;
                return here;
            }
            // Reset so that the admitted list starts at its top. Saving is reached only by
            // confirming the last admitted entry.
            entry_ = 1;
            return list == 0 ? step::admitted : step::save;
    }
}

// The record saved; a new one is appended after the last at this moment.
int RuleDesk::r230() {
    trace.enter("SALVA");
    // Record 0 asks for a new record. Duplicates are checked again here, and if one is found
    // shown_ keeps the edits and the user returns to the code.
    const oil::SaveOutcome saved = oil::save_code(archive, new_record_ ? 0 : record_, shown_);
    if (saved.duplicate_of) {
        notice("ATTENZIONE", "Codice gia' presente nel record " + std::to_string(saved.duplicate_of));
        return step::code;
    }
    // The number comes from the save, since the appended record need not be the N + 1 counted
    // earlier.
    record_ = saved.record;
    new_record_ = false;
    return step::screen;
}

// 6000: every code, sorted; the chosen record's number or -1.
int RuleDesk::r6000() {
    trace.enter(6000);
    std::vector<std::string> rows;
    for (long k = 1; k <= count_; ++k) rows.push_back(code_list_row(oil::read_code(archive, k), k));
    framework::WindowDescriptor w = framework::window_at(1, 1, 50, 0);
    w.style = 1;
    w.title_position = 1;
    w.text_colour = console::make_attr(0, 7);
    w.frame_colour = console::make_attr(1, 7);
    w.title_colour = console::make_attr(1, 7);
    return framework::SCELTA(console, rows, 1, 1, w, code_list_title(), 0, console::make_attr(15, 1));
}

// SPIEGA: the code's explanation written into this terminal's print file
// and shown in the text editor.
void RuleDesk::SPIEGA() {
    trace.enter("SPIEGA");
    // One file per terminal, for instance LASER3 for terminal 3, so that two terminals do not
    // overwrite each other's text.
    const std::string file = "LASER" + trim(terminal_number);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << console::cp437_text_to_utf8(explanation_text(shown_), true);  // for the editor
        // Closing flushes the buffer, so a write that fails only at that point is still seen by
        // the test below. It also completes the file before the editor opens it.
        out.close();
        if (!out) {
            notice("ATTENZIONE", "Impossibile scrivere " + file);
            return;
        }
    }
    const process::Outcome shown = outside::edit_text_file(file, terminal_hooks());
    if (!shown.ok) notice("ATTENZIONE", shown.message);
}

}  // namespace qira::ruledesk
