// F4 on the type field of a stored document: its type changed in memory,
// to be stored by the save like every other change (ESC before the save
// leaves the document as it was). An order or a delivery note turned into
// an invoice takes the next invoice number, taken under the counter lock by
// the save; an order's invoice is dated today and names the order on its
// first free line.
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_types.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "programs/docdesk/docdesk.h"

namespace qira::documents {

void DocDesk::transform() {
    trace.enter("TRASFORMA");
    const std::string old_type = archives::trim(state_.tipfat.doc_type);
    framework::SavedScreen saved =
        framework::FINAPRI(screen.screen(), framework::message_window(2, 21, 6, 43), "");
    const std::string prompt = "Trasformo " + archives::fit(old_type, 2) + " in: ";
    show(4, 23, prompt, 0, 11);
    std::string typed;
    for (;;) {
        if (edit(4, 23 + static_cast<int>(prompt.size()), -2, old_type) == framework::kExitEsc) {
            framework::FINCHIU(screen.screen(), std::move(saved));
            return;
        }
        typed = archives::trim(edited());
        // A type of the other party archive would keep a customer's code in
        // a supplier's document.
        if (typed.size() == 2 && find_document_type(typed) &&
            party_archive_of(typed) == party_archive_of(old_type))
            break;
        beep();
    }
    framework::FINCHIU(screen.screen(), std::move(saved));
    state_.tipfat.doc_type = typed;
    state_.header_entry.transformed = typed != archives::trim(state_.loaded_type);
    show(2, 8, archives::fit(typed, 2), 0, 7);
    if (typed != "FT" || (old_type != "OC" && old_type != "DD")) return;

    archive.get(archives::Indfat_slot, 1);
    archives::Indfat counters;
    archives::L_11(archive.buffer(archives::Indfat_slot), counters);
    const long number = archives::whole(counters.last_invoice_no) + 1;
    state_.header_entry.proposed_number = number;
    state_.header_entry.renumbered = true;
    const std::string order_number = archives::fit(state_.intfat.doc_number, 7);
    const std::string order_date = state_.intfat.doc_date;
    state_.intfat.doc_number = std::to_string(number);
    show(2, 19, framework::format_mask("#####", static_cast<int>(number)), 0, 7);
    if (old_type != "OC") return;
    state_.intfat.doc_date = work.work_date;
    show(4, 8, framework::DATBAR(work.work_date), 0, 7);
    // A text line the user wrote is kept: the reference goes into the first
    // slot that holds nothing.
    for (LineSlot& l : state_.lines) {
        if (archives::whole(l.fattur.line_article) != 0 || l.fattur.line_qty.value != 0 ||
            !archives::trim(l.fattur.line_description).empty())
            continue;
        l.fattur.line_description = "Rif. Ordine " + order_number + " del " + framework::DATBAR(order_date);
        // Seen at once on the grid, which shows the first page of a
        // document just loaded (screen rows 22 to 46).
        const int slot = static_cast<int>(&l - state_.lines.data()) + 1;
        if (slot <= 25) r37500(slot, 21 + slot);
        return;
    }
    notice("TRASFORMA", "Nessuna riga libera per il riferimento all'ordine");
}

}  // namespace qira::documents
