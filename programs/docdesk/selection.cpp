// Document selection: the selection screen with the last document's panel,
// the number prompt with paging, and the choice of a stored or a new
// document (370 to 450, VIFAT).
#include <algorithm>
#include <cmath>

#include "archives/numtext.h"
#include "documents/document_types.h"
#include "documents/searches.h"
#include "programs/docdesk/docdesk.h"
#include "framework/dates.h"
#include "framework/numbers.h"

namespace qira::documents {

using framework::format_mask;

// 370: the top of the entry loop; the selection that follows clears the
// line table.
int DocDesk::r370() {
    trace.enter(370);
    return step::selection;
}

// 2010: the document in memory is dropped and the entry screen redrawn;
// nothing is written.
int DocDesk::r2010() {
    trace.enter(2010);
    r31000();
    r10001();
    return step::top;
}

// 400: the selection screen.
int DocDesk::r400() {
    trace.enter(400);
    clear_line_table(state_.lines);
    show_bar(state_.bars.selection);
    show(4, 123, format_mask("#####", static_cast<int>(state_.doc_count)), 0, 7);
    show(20, 2, format_mask("####", static_cast<int>(state_.tank_count)), 7, 1);
    last_document_panel();
    state_.tipfat = {};
    state_.datfat = {};
    state_.last_dates_read = false;  // read again at the next date check
    return step::prompt;
}

// The panel of the last document at column 120.
void DocDesk::last_document_panel() {
    std::string type, number = format_mask("#####", 0), date(8, ' '), party(4, ' '), alt(10, ' ');
    if (state_.doc_count >= 1) {
        std::string work_date = work.work_date;
        read_document(state_.doc_count);
        r36000(true);
        work.work_date = work_date;
        type = archives::fit(state_.tipfat.doc_type, 2);
        number = format_mask("#####", static_cast<float>(archives::read_number(state_.intfat.doc_number)));
        date = framework::DATBAR(state_.intfat.doc_date);
        long party_code = archives::whole(state_.intfat.doc_party);
        party = format_mask("####", static_cast<int>(party_code));
        alt = party_code == 0 ? "ANNULLATO " : archives::fit(state_.party.party_alt_code, 10);
    }
    show(6, 120, " [" + framework::DATBAR(work.work_date) + "]", 0, 7);
    show(7, 120, "___________", 0, 7);
    show(8, 120, " Ultimo Doc", 0, 7);
    show(9, 120, archives::fit(type, 2) + "  " + number, 0, 7);
    show(10, 120, archives::fit(date, 11), 0, 7);
    show(11, 120, archives::fit(party, 11), 0, 7);
    show(12, 120, archives::fit(alt, 11), 0, 7);
    show(13, 120, "___________", 0, 7);
}

// The dates of the highest-numbered FT, DD and NC, read without touching the
// header work area. The types are read a run of records at a time, from the
// end: a company whose last types are all invoices is read through. Done
// once after each selection screen, when a date is first checked.
void DocDesk::scan_last_dates() {
    if (state_.last_dates_read) return;
    state_.last_dates_read = true;
    state_.last_invoice_date.clear();
    state_.last_ddt_date.clear();
    state_.last_credit_date.clear();
    bool ft = false, dd = false, nc = false;
    for (int slot : {archives::Tipfat_slot, archives::Intfat_slot})
        if (!archive.is_open(slot)) archive.O(slot);
    archives::DataFile& types = archive.file(archives::Tipfat_slot);
    archives::DataFile& headers = archive.file(archives::Intfat_slot);
    const size_t width = types.record_length();
    constexpr long kRun = 1024;
    std::string run;
    archives::Record header_record;
    for (long last = state_.doc_count; last >= 1 && !(ft && dd && nc); last -= kRun) {
        const long first = std::max(1L, last - kRun + 1);
        types.get_run(first, last - first + 1, run);
        for (long n = last; n >= first && !(ft && dd && nc); --n) {
            const char* type = run.data() + static_cast<size_t>(n - first) * width;
            const std::string_view code(type, 2);
            bool* seen = code == "FT" ? &ft : code == "DD" ? &dd : code == "NC" ? &nc : nullptr;
            if (!seen || *seen) continue;
            headers.get(n, header_record);
            std::string date(header_record.text(14, 6));
            (code == "FT" ? state_.last_invoice_date : code == "DD" ? state_.last_ddt_date : state_.last_credit_date) =
                date;
            *seen = true;
        }
    }
}

// 410: the number prompt.
int DocDesk::r410() {
    trace.enter(410);
    if (state_.optional_doc_number != 0) {
        long n = state_.optional_doc_number;
        state_.optional_doc_number = 0;
        // The number from the command line is held to the same range as a
        // typed one, so that no document is entered past the end.
        if (n >= 1 && n <= state_.doc_count + 1) return r430(std::to_string(n));
        beep();
    }
    if (state_.current_doc < 1) state_.current_doc = state_.remembered_doc;
    state_.datfat.doc_consignee = {};
    read_progressive_numbers();
    state_.intfat.doc_variant.assign(1, ' ');
    state_.intfat.paid_note.clear();
    state_.intfat.ddt_kind.clear();

    for (;;) {
        std::string start = state_.prompt_start > 0 ? std::to_string(state_.prompt_start) : "";
        state_.prompt_start = 0;
        int exit = edit(2, 123, 5, start, 1);
        switch (exit) {
            case framework::kExitUp: {
                int sub = edit(4, 123, 5, std::to_string(state_.doc_count));
                if (sub != framework::kExitEsc) {
                    long count = archives::whole(edited());
                    if (count >= 0) {
                        archive.locked_update(archives::Indfat_slot, 1, [&](archives::Record& r) {
                            r.set_text(0, 5, archives::number_text(static_cast<float>(count)));
                        });
                        state_.doc_count = count;
                    } else {
                        beep();
                    }
                }
                show(4, 123, format_mask("#####", static_cast<int>(state_.doc_count)), 0, 7);
                continue;
            }
            case 3: return r420();
            case 4:
                state_.current_doc = -1;  // none chosen: the dialog takes the last one
                return step::print_dialog;
            case 7:
            case 8:
            case 9: {
                long chosen = search_document(exit);
                if (chosen < 1) return step::selection;
                return r430(std::to_string(chosen));
            }
            case framework::kExitEsc: return step::exit;
            case framework::kExitPageUp:
                if (state_.current_doc <= 1) continue;
                state_.remembered_doc = state_.current_doc;
                state_.current_doc -= 1;
                return r430(std::to_string(state_.current_doc));
            case framework::kExitPageDown:
                if (state_.current_doc >= state_.doc_count) continue;
                state_.remembered_doc = state_.current_doc;
                state_.current_doc = state_.current_doc < 1 ? 1 : state_.current_doc + 1;
                return r430(std::to_string(state_.current_doc));
            default: return r430(edited());
        }
    }
}

// F7 and F8: the customers' balances (non-zero ones with F7), then the
// documents of the chosen customer; F9: every document. The chosen document's
// record number, or -1.
long DocDesk::search_document(int exit) {
    SearchContext context(archive);
    context.customer_count = state_.customer_count;
    context.supplier_count = state_.supplier_count;
    context.doc_count = state_.doc_count;
    context.terminal = terminal_hooks();
    context.terminal_suffix = terminal_suffix();
    long chosen = exit == 9 ? RICFAT(context) : RICSAL(context, exit);
    open_party_type_ = 0;  // the search leaves the party archive on the customers
    if (!context.message.empty()) notice("RICERCA", context.message);
    console.screen().mark_all_dirty();
    return chosen;
}

// 420: the work date of this run (DATA.DAT is not written).
int DocDesk::r420() {
    trace.enter(420);
    std::string year = year_code;
    // The prompt and its field go over the frame of the box beside the date
    // panel: what they cover is put back when the date is taken or left,
    // and the work date shown in its panel.
    console::ScreenBuffer& buffer = screen.screen();
    const console::CellBlock under = buffer.read_rect(6, 111, 6, 130);
    auto put_back = [&] {
        buffer.write_rect(6, 111, under);
        show(6, 120, " [" + framework::DATBAR(work.work_date) + "]", 0, 7);
    };
    show(6, 111, "[        ]", 0, 7);
    for (;;) {
        int exit = edit(6, 123, 6, "");
        if (exit == framework::kExitEsc) {
            put_back();
            return step::selection;
        }
        std::string date = archives::trim(edited());
        if (date.size() != 6 || framework::r21000(date) != 0 || date.substr(4) != year) {
            beep();
            continue;
        }
        work.work_date = date;
        put_back();
        return step::selection;
    }
}

// 430: the number chosen. Empty or 0 is a new document at the end; anything
// outside 1 to last + 1, or not a whole number, beeps and starts over.
int DocDesk::r430(std::string_view typed) {
    trace.enter(430);
    double value = archives::read_number(typed);
    if (value == 0) value = static_cast<double>(state_.doc_count + 1);
    if (value < 1 || value > static_cast<double>(state_.doc_count + 1) || value != std::floor(value)) {
        beep();
        return step::top;
    }
    state_.current_doc = static_cast<long>(value);
    if (state_.current_doc == state_.doc_count + 1) {
        state_.new_document = true;
        state_.loaded_type.clear();
        state_.intfat.withholding_rate = {};
        state_.intfat.vat_chargeability.assign(1, 'I');
    } else {
        state_.new_document = false;
    }
    state_.quote_conversion = false;
    state_.header_entry.transformed = state_.header_entry.renumbered = false;
    return step::show;
}

// 440: the chosen number on the cleared entry screen, then the load.
int DocDesk::r440() {
    trace.enter(440);
    show(3, 2, std::string(17, ' '), 1, 7);
    state_.first_line_record = archives::document_line_record(state_.current_doc, 1);
    state_.last_line_record = archives::document_line_record(state_.current_doc, archives::lines_per_document);
    r31000();
    r10001();
    show(2, 123, format_mask("#####", static_cast<int>(state_.current_doc)), 15, 7);
    show(4, 123, format_mask("#####", static_cast<int>(state_.doc_count)), 0, 7);
    return r450();
}

// 450: a new document goes straight to the header; a stored one is read,
// shown with its lines and totals.
int DocDesk::r450() {
    trace.enter(450);
    HeaderSteps::start_document(state_);
    if (state_.new_document) {
        r31000();
        return step::header;
    }
    read_document(state_.current_doc);
    r36000(false);
    r37000(false);
    VIFAT();
    return step::header;
}

void DocDesk::VIFAT() {
    show(20, 7,
         format_mask("####", static_cast<int>(state_.current_doc)) + "  " +
             format_mask("#######", static_cast<int>(state_.first_line_record)) +
             format_mask("#######", static_cast<int>(state_.last_line_record)),
         8, 7);
    show(19, 10, "1", 1, 12);
    show(19, 17, format_mask("###", 1) + " /  " + format_mask("###", 1), 1, 12);
    show(20, 2, format_mask("####", static_cast<int>(state_.tank_count)), 7, 1);
}

}  // namespace qira::documents
