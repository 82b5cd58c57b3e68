// F9 "Togli X" on the invoiced mark: the delivery notes of a period made
// invoiceable again. Only the mark of each DD dated in the range is
// blanked, field by field under its record's lock; nothing else is written.
#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "framework/dates.h"
#include "framework/windows.h"
#include "programs/docdesk/docdesk.h"

namespace qira::documents {

// The date-range prompt on the program's own field editor.
class DeskDateScreen : public framework::DateRangeScreen {
public:
    explicit DeskDateScreen(DocDesk& desk) : desk_(desk) {}
    int edit_numeric(int row, int col, int width, std::string& text) override {
        const int exit = desk_.edit(row, col, width, text);
        text = archives::trim(desk_.edited());
        return exit;
    }
    void show(int row, int col, std::string_view text, int foreground, int background) override {
        desk_.show(row, col, text, foreground, background);
    }
    void beep() override { desk_.beep(); }

private:
    DocDesk& desk_;
};

int DocDesk::clear_invoiced_marks() {
    trace.enter("TOGLIX");
    framework::SavedScreen saved =
        framework::FINAPRI(screen.screen(), framework::message_window(9, 30, 14, 55), "DDT NON FATTURATI");
    framework::DateRange range;
    range.row = 11;
    range.col = 32;
    range.foreground = 0;
    range.background = 11;
    DeskDateScreen prompt(*this);
    const int exit = framework::DADA(prompt, range, work.work_date);
    framework::FINCHIU(screen.screen(), std::move(saved));
    if (exit == framework::kExitEsc || exit == framework::kExitUp) return step::restart;
    archive.get(archives::Indfat_slot, 1);
    archives::Indfat counters;
    archives::L_11(archive.buffer(archives::Indfat_slot), counters);
    const long documents = archives::whole(counters.doc_count);
    // Every mark of the range, or none.
    save_whole([&] {
        for (long d = 1; d <= documents; ++d) {
            archive.get(archives::Tipfat_slot, d);
            archives::Tipfat tipfat;
            archives::L_9(archive.buffer(archives::Tipfat_slot), tipfat);
            if (archives::trim(tipfat.doc_type) != "DD") continue;
            archive.get(archives::Intfat_slot, d);
            archives::Intfat intfat;
            archives::L_12(archive.buffer(archives::Intfat_slot), intfat);
            const float date = framework::DATNUM(intfat.doc_date);
            if (date < range.from_sort || date > range.to_sort) continue;
            archives::change_field(archive, archives::Tipfat_slot, d, "invoiced_mark", [](std::string_view) { return " "; });
        }
    });
    return step::restart;
}

}  // namespace qira::documents
