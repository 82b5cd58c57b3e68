// The viewers of the upload work files (DATTEL, DATANA): one record at a
// time, its fields beside their captions, changed or copied to a new
// record field by field, and (where the edition has it) the copy of the
// file into C:\TELE.
#include <filesystem>

#include "archives/datafile.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "oilregister/register_program.h"
#include "platform/paths/paths.h"

namespace qira::oilregister {

using archives::fit;
using archives::trim;

namespace {

// The cast keeps bytes from 128 up out of the control range where char is signed, so accented
// letters pass; an empty text passes too.
bool plain_text(std::string_view text, char separator) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 32 || c == 127 || c == ';' || c == separator) return false;
    return true;
}

}  // namespace

// Checks the file's size, counts its records, then loops: draw the shown record, wait for a key,
// act on it. The lambdas share count, shown and record by reference, so a save in edit_record is
// what the next show_record draws.
void RegisterProgram::view_upload_file(const UploadFileView& view) {
    trace.enter(view.routine);
    const std::filesystem::path path = paths::resolve(view.file_name);
    const size_t length = view.layout->length;
    std::error_code error;
    // A missing file counts as 0 bytes and passes the test below as an empty file; a failed size
    // query sets error and is refused.
    const auto size = std::filesystem::exists(path, error) ? std::filesystem::file_size(path, error) : 0;
    // With a part record at the end, record numbers would no longer match byte positions, so
    // nothing is opened. This return comes before the window is drawn, so there is no screen to
    // restore.
    if (error || size % length != 0) {
        notice("ATTENZIONE", "Il file " + view.file_name + " non e' composto di record da " + std::to_string(length) +
                                 " byte: non si puo' mostrare");
        return;
    }
    archives::DataFile file(path, length);
    framework::WindowDescriptor w = framework::form_window(1, 1, view.bottom, 120);
    framework::SavedScreen under = framework::FINAPRI(screen.screen(), w, "File: " + view.file_name);
    const auto& fields = view.layout->fields;
    // A field without a width given by the view shows its own width, at most 79 columns: a field
    // of 100 shows 79, one of 16 shows 16.
    auto shown_width = [&](size_t i) {
        return i < view.shown_widths.size() ? view.shown_widths[i] : std::min<size_t>(fields[i].width, 79);
    };
    for (size_t i = 0; i < fields.size(); ++i) show(view.first_row + static_cast<int>(i), 2, view.captions[i], 0, 7);
    for (const std::string& box : view.boxes) {
        screen.box_coordinates = box;
        framework::r10700(screen);
    }
    if (view.copy) show(view.send_name_row, view.send_name_column, view.send_name, 0, 7);
    for (const auto& [place, text] : view.key_texts) show(place.first, place.second, text, 0, 7);
    // The count: the leading records whose first field is not blank.
    long count = 0;
    const long records = file.count();
    archives::Record record;
    // Stops at the first blank one, even if filled records follow: with 5 records and the third
    // blank, count is 2 and a new record goes to 3.
    while (count < records) {
        file.get(count + 1, record);
        if (trim(archives::nul_to_blank(std::string(record.text(0, fields[0].width)))).empty()) break;
        ++count;
    }
    // 0 means that no record is shown; otherwise shown stays within 1 to count.
    long shown = count > 0 ? 1 : 0;
    auto show_record = [&] {
        show(view.count_row, view.count_column,
             "Record: " + std::string(4, ' ') + " [" + framework::format_mask("####", static_cast<int>(count)) + "]",
             0, 7);
        if (shown > 0) {
            file.get(shown, record);
        } else {
            // An empty file gets a record of blanks, so that a new record starts from blank
            // fields.
            record = archives::Record(std::string(length, ' '));
        }
        for (size_t i = 0; i < fields.size(); ++i)
            show(view.first_row + static_cast<int>(i), 41,
                 fit(archives::nul_to_blank(std::string(record.text(fields[i].offset, fields[i].width))),
                     shown_width(i)),
                 0, 7);
    };
    // F1 (as_new false) or F2 (true): the record edited field by field and,
    // when it passes the record check, written.
    auto edit_record = [&](bool as_new) {
        // The edits go to a copy: leaving with Esc or failing the check touches neither the file
        // nor the record on show.
        archives::Record changed = record;
        show_bar(bars_.empty);
        // The index moves only in the body: Up goes back one field, a refused text asks for the
        // same field again, and an accepted one advances.
        for (size_t i = 0; i < fields.size();) {
            const archives::FieldLayout& f = fields[i];
            const std::string value = archives::nul_to_blank(std::string(changed.text(f.offset, f.width)));
            const size_t width = shown_width(i);
            const int row = view.edit_in_place ? view.first_row + static_cast<int>(i) : view.edit_row;
            if (!view.edit_in_place) show(row, view.edit_column, std::string(79, ' '), 0, 7);
            const int exit = edit(row, view.edit_in_place ? 41 : view.edit_column, -static_cast<int>(width),
                                  value.substr(0, width));
            if (exit == framework::kExitEsc) return;
            if (exit == framework::kExitUp) {
                if (i > 0) --i;
                continue;
            }
            if (!plain_text(edited(), view.last_separator)) {
                beep();
                continue;
            }
            // The part a long field keeps beyond what the screen shows.
            std::string typed = fit(edited(), width);
            // For a field of 100 shown in 79, the last 21 characters come from the old value;
            // without them the save would blank them.
            if (f.width > width) typed += value.substr(width);
            changed.set_text(f.offset, f.width, typed);
            show(view.first_row + static_cast<int>(i), 41, fit(typed, width), 0, 7);
            ++i;
        }
        if (!view.edit_in_place) show(view.edit_row, view.edit_column, std::string(79, ' '), 0, 7);
        // The check takes the whole record, so it runs only after the last field; one problem is
        // enough to drop the changes, and the first is the one shown.
        const std::vector<std::string> problems = view.check(changed.bytes());
        if (!problems.empty()) {
            notice("RECORD NON SALVATO", problems.front());
            return;
        }
        const long at = as_new ? count + 1 : shown;
        file.put(at, changed);
        if (as_new) count = at;
        shown = at;
    };
    for (;;) {
        show_record();
        show_bar(bars_.viewer);
        const int exit = edit(view.number_row, view.number_column, 4, shown > 0 ? std::to_string(shown) : "", 1);
        if (exit == framework::kExitEsc) break;
        // The code that steps back a field inside edit_record here starts a change of the shown
        // record; with none shown it does nothing.
        if (exit == framework::kExitUp) {
            if (shown > 0) edit_record(false);
            continue;
        }
        if (exit == 2) {
            edit_record(true);
            continue;
        }
        // An empty text from the copy function means success; any other is shown as the reason of
        // the failure.
        if (exit == 9 && view.copy) {
            const std::string problem = view.copy();
            if (!problem.empty()) notice("COPIA IN C:\\TELE NON RIUSCITA", problem);
            continue;
        }
        if (exit == framework::kExitPageUp) {
            if (shown > 1) --shown;
            continue;
        }
        if (exit == framework::kExitPageDown) {
            if (shown < count) ++shown;
            continue;
        }
        if (exit != framework::kExitEnter) continue;
        const long n = archives::whole(edited());
        // Refusing numbers outside 1 to count keeps shown on a counted record; in an empty file
        // every number is refused.
        if (n < 1 || n > count) {
            beep();
            continue;
        }
        shown = n;
    }
    framework::FINCHIU(screen.screen(), std::move(under));
}

}  // namespace qira::oilregister
