// The upper header steps: type check, delivery-voucher mark, number, suffix,
// date, paid section and invoiced mark. A refused value beeps and leaves its
// field open; nothing is written here but a stored document's index number.
#include "programs/docdesk/header_entry.h"

#include <cctype>

#include "archives/numtext.h"
#include "archives/record.h"
#include "archives/undo_journal.h"
#include "documents/cancel.h"
#include "documents/document_types.h"
#include "documents/record_fields.h"
#include "programs/docdesk/docdesk.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/windows.h"

namespace qira::documents {

namespace {

using archives::whole;

constexpr int kHeaders = archives::Intfat_slot;

// Compares whole strings and respects case. Callers pass trimmed text, so "" in the list stands
// for a field left blank.
bool one_of(std::string_view value, std::initializer_list<std::string_view> allowed) {
    for (std::string_view a : allowed)
        if (value == a) return true;
    return false;
}


}  // namespace

HeaderSteps::HeaderSteps(DocDesk& desk) : desk_(desk) {}

// Each step names its successor until one returns kLeft. That value must come from leave(), which
// sets leave_to_ first; returned directly, it would hand back an old target.
int HeaderSteps::run(int from) {
    for (int label = from; label != kLeft;) label = step(label);
    return leave_to_;
}

// Header labels and the entry loop's steps are separate sets of numbers. A step returns a label as
// it is, but an entry step only through here; otherwise run() would take it for a label.
int HeaderSteps::leave(int entry_step) {
    leave_to_ = entry_step;
    return kLeft;
}

// Each step returns the next label inside the header, or leave(step) for
// the entry loop's step that follows the header.
int HeaderSteps::step(int label) {
    switch (label) {
        case type_entered: return r_type_entered();
        case voucher_mark: return r504();
        case number: return r505();
        case suffix: return r506();
        case date: return r510();
        case paid_code: return r517();
        case paid_note: return r518();
        case invoiced_mark: return r515();
        case party: return r520();
        case supplier: return r525();
        case party_load: return r530();
        case reason: return r535();
        case principal: return XCOM();
        case plant: return r537();
        case ter_mark: return XCOT();
        case label_mark: return XETI();
        case vintage: return XANN();
        case consignee_check: return XDEST();
        case consignee: return XDEST10();
        case withholding: return XRIT();
        case withholding_base: return XRIT1();
        case party_reload: return A540();
        case vat_chargeability: return B540();
        case payment_term: return r540();
        case agent1: return agent(1);
        case agent2: return agent(2);
        case agent3: return agent(3);
        case destination: return r547();
        case reference: return r548();
        case destination_window: return show_destination();
        // A label unknown here starts the entry over instead of looping.
        default: return leave(step::restart);
    }
}

// Loads the three structures from records of blanks, so each field takes the value a blank record
// gives. The type is copied out beforehand because loading overwrites it. Two fields then get
// their starting values.
void HeaderSteps::clear_new_header(archives::Tipfat& tipfat, archives::Intfat& intfat, archives::Datfat& datfat) {
    const std::string type = tipfat.doc_type;
    archives::L_9(archives::Record(std::string(archives::Tipfat_length, ' ')), tipfat);
    archives::L_12(archives::Record(std::string(archives::Intfat_length, ' ')), intfat);
    archives::L_14(archives::Record(std::string(archives::Datfat_length, ' ')), datfat);
    tipfat.doc_type = type;
    intfat.vat_chargeability = "I";
    intfat.doc_variant = " ";
}

int HeaderSteps::edit(int row, int col, int width, std::string initial, int navigation_mode) {
    return desk_.edit(row, col, width, std::move(initial), navigation_mode);
}

// Trimmed, for codes and numbers. Steps that keep free text call desk_.edited() directly, so its
// blanks survive.
std::string HeaderSteps::edited() const { return archives::trim(desk_.edited()); }

void HeaderSteps::show(int row, int col, std::string_view text, int foreground, int background) {
    desk_.show(row, col, text, foreground, background);
}

void HeaderSteps::bar(const std::string& tags) { desk_.show_bar(tags); }

void HeaderSteps::beep() { desk_.beep(); }

// A message the user must see before going on: a small window, a key.
void HeaderSteps::notice(const std::string& message) {
    // The window grows with the message but stops at column 128, inside the 130 of the screen: 20
    // characters end it at 34, and from 114 on it stays at 128.
    const int right = static_cast<int>(std::min<size_t>(14 + message.size(), 128));
    desk_.message_box(framework::message_window(10, 10, 14, right), "", message);
}

// Returns a step of the entry loop, not a header label, so its result must not be fed to run().
int HeaderSteps::cancel_document() {
    DocDeskState& s = desk_.state_;
    // A new document has nothing stored to empty.
    if (s.new_document) {
        beep();
        return step::header;
    }
    if (ask_yes(desk_.screen, desk_.field, 42, "Annullo il Documento [S/N]: ")) {
        // Kept in the save's journal: a cancellation cut short is taken
        // back whole, as a save is.
        archives::UndoJournal journal(desk_.save_journal());
        // The commit is inside the try as well, so a failure in either call leads to the rollback.
        try {
            AZZFAT(desk_.archive, s.current_doc, s.tipfat.doc_type);
            journal.commit();
        } catch (const std::runtime_error& e) {
            // The first error is put into words before the rollback, which can fail too; its
            // message is then added and the user sees both in one notice.
            std::string text = std::string("Documento non annullato: ") + e.what();
            try {
                journal.rollback();
            } catch (const std::runtime_error& u) {
                text += std::string(" - ripristino non riuscito, sara' ripreso al prossimo avvio: ") + u.what();
            }
            desk_.notice("ERRORE DI SCRITTURA", text);
        }
        desk_.open_party_type_ = 0;  // slot 2 is on the cancelled document's archive
    }
    // Reached after a refused question, a finished cancellation and a failed one alike. The
    // document is read anew in each case.
    return step::restart;
}

// Enter on the type field (500).
int HeaderSteps::r_type_entered() {
    // Decides whether the record is kept, refilled or converted before looking the type up. The
    // order of the branches matters: the quote case has to precede the general mismatch, which
    // would refuse it.
    DocDeskState& s = desk_.state_;
    // The codes are capitals; a code typed in small letters is the same code.
    std::string typed = edited();
    for (char& c : typed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!s.new_document && s.loaded_type.empty()) {
        // A cancelled record is filled again as a new document, from a
        // clean header: what the cancellation left in the record (the
        // rounding, the consignee) is no part of it.
        s.loaded_type = typed;
        // new_document and refilled go together here: the document is treated as new, but r505
        // does not propose a number from the counters.
        s.new_document = true;
        s.header_entry.refilled = true;
        clear_new_header(s.tipfat, s.intfat, s.datfat);
    } else if (s.header_entry.transformed && typed == archives::trim(s.tipfat.doc_type)) {
        // transformed with F4
    } else if (s.loaded_type == "PX" && (typed == "FT" || typed == "SC")) {
        // A quote turned into an invoice or an unloading: a new document in
        // the quote's record, its number typed by the user.
        s.loaded_type.clear();
        // With PX loaded and FT typed, the loaded type is emptied, so the following steps no
        // longer see a stored quote.
        s.new_document = true;
        s.header_entry.refilled = true;
        s.quote_conversion = true;
    } else if (!s.loaded_type.empty() && s.loaded_type != typed) {
        // Otherwise a stored document keeps its type: with FT loaded, DD is refused.
        beep();
        return leave(step::header);
    }
    if (!find_document_type(typed)) {
        beep();
        return leave(step::header);
    }
    // 503
    s.tipfat.doc_type = typed;
    show(2, 8, archives::fit(typed, 2));
    // Only a DD has the voucher mark to ask; the other types go straight to the number.
    return typed == "DD" ? voucher_mark : number;
}

// Comes before the number because the mark chooses the counter: r505 passes ddt_kind == "B" to
// series_counter.
int HeaderSteps::r504() {
    DocDeskState& s = desk_.state_;
    for (;;) {
        const int exit = edit(2, 12, -1, s.intfat.ddt_kind);
        if (exit == framework::kExitUp) return leave(step::header);
        if (exit == framework::kExitEsc) return leave(step::restart);
        const std::string mark = edited();
        if (!one_of(mark, {"", "B"})) {
            beep();
            continue;
        }
        s.intfat.ddt_kind = mark;
        show(2, 12, archives::fit(mark, 1));
        if (mark == "B") show(3, 2, "buono di consegna", 14, 12);
        return number;
    }
}

// Prepares the proposal and the labels once, then keeps the number field open while keys run their
// helpers. Returning `number` runs the preparation again, while `continue` only reopens the field.
int HeaderSteps::r505() {
    DocDeskState& s = desk_.state_;
    s.header_entry.no_vat = false;
    const long linked_company = archives::whole(desk_.company.shared_articles_company.value);
    // The linked company chooses the bar, and above 0 it also enables F3.
    const std::string& number_bar = linked_company >= 1 && linked_company <= 998 ? s.bars.number_producers
                                    : linked_company == 999                      ? s.bars.number_company
                                                                                 : s.bars.number;
    const DocumentType* type = find_document_type(s.tipfat.doc_type);
    // Stored and refilled documents keep the number they have.
    if (s.new_document && !s.header_entry.refilled && type) {
        const long counter = series_counter(type->series, s.counters, s.intfat.ddt_kind == "B");
        if (type->series == NumberSeries::always_zero)
            s.intfat.doc_number = "0";
        else if (type->series == NumberSeries::typed_blank)
            s.intfat.doc_number.clear();
        else if (counter >= 0) {
            // A counter at 41 proposes 42. The proposal is also noted apart, as the user may type
            // over the field. A negative counter proposes nothing.
            s.intfat.doc_number = archives::number_text(static_cast<float>(counter + 1));
            s.header_entry.proposed_number = counter + 1;
        }
    }
    if (s.tipfat.doc_type == "DD") show(4, 20, "Fattur: ", 1, 7);
    if (s.tipfat.doc_type == "FT") show(4, 20, "Da DDT: ", 1, 7);
    show(1, 33, type ? type->party_label() : "CLIENTE  ", 1, 7);
    if (s.tipfat.doc_type == "FT" && whole(s.intfat.doc_number) <= 0 && s.doc_count >= 1) {
        archives::Intfat last;
        // Reads the last header into a separate structure, so the current one is untouched. The
        // archive buffer, however, now holds record doc_count, and anyone writing the current
        // document must get it again first.
        desk_.archive.get(kHeaders, s.doc_count);
        archives::L_12(desk_.archive.buffer(kHeaders), last);
        s.intfat.doc_number = archives::number_text(static_cast<float>(whole(last.doc_number) + 1));
    }

    for (;;) {
        bar(number_bar);
        const int exit = edit(2, 19, 5, archives::trim(s.intfat.doc_number));
        // `continue` in a case reopens the number field; `break` goes on to take the number. F3
        // without a linked company and F4 on a type other than DD therefore behave like Enter.
        switch (exit) {
            case framework::kExitUp: return leave(step::header);
            case framework::kExitEsc: return leave(step::restart);
            case 2: {
                // ESC here gives up the index only and starts the number step again.
                if (edit(2, 77, 5, archives::trim(s.intfat.doc_linked_number.text)) == framework::kExitEsc)
                    return number;
                const float index = static_cast<float>(archives::read_number(edited()));
                // Text and value are set together from the same number, so they cannot differ.
                s.intfat.doc_linked_number = {archives::number_text(index), index};
                show(2, 77, framework::format_mask("#####", index), 8, 7);
                // A stored document takes the new index at once; a new one
                // keeps it for its save, so no half header is written.
                if (!s.new_document) {
                    // Read, change one field, write: the other fields of the stored record stay as
                    // they are, whatever has been typed in the header so far.
                    desk_.archive.get(kHeaders, s.current_doc);
                    set_field(desk_.archive.buffer(kHeaders), kHeaders, "doc_linked_number",
                              s.intfat.doc_linked_number.text);
                    desk_.archive.put(kHeaders, s.current_doc);
                }
                continue;
            }
            case 3:
                // SCRIVIDO returns the entry step to go on with, so it passes through leave().
                if (linked_company > 0) return leave(desk_.SCRIVIDO());
                break;
            case 4:
                if (s.tipfat.doc_type == "DD") {
                    desk_.PASSAP_E();
                    return leave(step::restart);
                }
                break;
            case 5:
                if (desk_.settings.par_unload_components == "S")
                    SCOMPO(desk_.screen, desk_.field, desk_.archive, s.lines);
                // Runs whether or not the setting asks for the components.
                desk_.r45000();
                return leave(step::restart);
            case 9: {
                // Asks until the mark is blank or R. ESC leaves the old variant, and in both cases
                // the number is asked next.
                for (;;) {
                    const int sub = edit(1, 2, -1, s.intfat.doc_variant);
                    if (sub == framework::kExitEsc) break;
                    const std::string mark = edited();
                    if (!one_of(mark, {"", "R"})) {
                        beep();
                        continue;
                    }
                    s.intfat.doc_variant = mark.empty() ? " " : mark;
                    show(1, 2, archives::fit(mark, 1), 8, 7);
                    break;
                }
                continue;
            }
            default: break;
        }
        const long typed = whole(edited());
        // A number left empty (a supplier's document without the sender's
        // number yet) stays blank.
        const bool blank = archives::trim(edited()).empty();
        // Emptiness is tested on the text, since the number alone could not tell an empty field
        // from a typed 0: the first is stored as "", the second as "0".
        s.intfat.doc_number = blank ? std::string() : archives::number_text(static_cast<float>(typed));
        show(2, 19, blank ? std::string(5, ' ') : framework::format_mask("#####", static_cast<int>(typed)));
        return suffix;
    }
}

// F1 goes back to the entry loop's header step, not to the number.
int HeaderSteps::r506() {
    DocDeskState& s = desk_.state_;
    // New invoices and DDs start from the suffix of their own counter; other types and stored
    // documents show the one they carry.
    if (s.new_document && s.tipfat.doc_type == "FT") s.tipfat.number_suffix = s.counters.invoice_suffix;
    if (s.new_document && s.tipfat.doc_type == "DD") s.tipfat.number_suffix = s.counters.ddt_suffix;
    show(2, 25, archives::fit(s.tipfat.number_suffix, 5));
    const int exit = edit(2, 25, -5, archives::trim(s.tipfat.number_suffix));
    if (exit == framework::kExitUp) return leave(step::header);
    if (exit == framework::kExitEsc) return leave(step::restart);
    // Taken untrimmed, so blanks typed in the suffix are kept.
    s.tipfat.number_suffix = desk_.edited();
    show(2, 25, archives::fit(s.tipfat.number_suffix, 5));
    // A new document has its reason and plant reset here, before those steps run: RD and RC start
    // with "C?", the others empty. A stored document keeps its own.
    if (s.new_document) {
        s.datfat.doc_reason = s.tipfat.doc_type == "RD" || s.tipfat.doc_type == "RC" ? "C?" : "";
        s.datfat.doc_plant.clear();
    }
    return date;
}

// F1 returns to the number, passing over the suffix.
int HeaderSteps::r510() {
    DocDeskState& s = desk_.state_;
    // A document without a date is offered the work date; one already dated keeps its own.
    if (whole(s.intfat.doc_date) == 0) s.intfat.doc_date = desk_.work.work_date;
    for (;;) {
        bar(s.bars.empty);
        show(4, 8, std::string(8, ' '));
        const int exit = edit(4, 9, 6, archives::trim(s.intfat.doc_date));
        if (exit == framework::kExitUp) return number;
        if (exit == framework::kExitEsc) return leave(step::restart);
        std::string typed = edited();
        // The length is tested first, so r21000 only sees six characters; a result other than 0
        // refuses the date.
        if (typed.size() != 6 || framework::r21000(typed) != 0) {
            beep();
            continue;
        }
        // Stored before the comparison with the last date, so a date refused there is still in the
        // field when it reopens.
        s.intfat.doc_date = typed;
        show(4, 8, framework::DATBAR(typed));
        const std::string& type = s.tipfat.doc_type;
        // The last dates are collected again on each attempt, ahead of the pointers that choose
        // among them.
        if (s.new_document) desk_.scan_last_dates();
        // Only FT, DD and NC have a last date to respect; for the rest the pointer is null and the
        // comparison is skipped.
        const std::string* last = type == "FT"   ? &s.last_invoice_date
                                  : type == "DD" ? &s.last_ddt_date
                                  : type == "NC" ? &s.last_credit_date
                                                 : nullptr;
        // Compared through DATNUM, because typed dates do not sort as text. An earlier day is
        // refused; the same day passes.
        if (s.new_document && last && whole(*last) > 0 && framework::DATNUM(typed) < framework::DATNUM(*last)) {
            beep();
            continue;
        }
        return paid_code;
    }
}

// Shared by one-character marks. `back` and `next` are header labels, returned as they are. A
// blank is taken even though `allowed` does not list it.
int HeaderSteps::mark_field(int row, int col, std::string& stored,
                            std::initializer_list<std::string_view> allowed, int back, int next) {
    for (;;) {
        const int exit = edit(row, col, -1, stored);
        if (exit == framework::kExitUp) return back;
        if (exit == framework::kExitEsc) return leave(step::restart);
        const std::string mark = edited();
        if (!mark.empty() && !one_of(mark, allowed)) {
            beep();
            continue;
        }
        // An empty mark is stored as one blank but compared as "", since edited() trims it.
        stored = mark.empty() ? " " : mark;
        show(row, col, archives::fit(mark, 1));
        return next;
    }
}

// The letters are those the mask prints as [XABCPS]; a new code has to be added in both places.
int HeaderSteps::r517() {
    return mark_field(9, 13, desk_.state_.tipfat.paid_status, {"X", "A", "B", "C", "P", "S"}, date,
                      paid_note);
}

// `width` is given as a positive number and negated for the editor, where below 0 means text. No
// content is refused, so there is no loop.
int HeaderSteps::text_field(int row, int col, int width, std::string& stored, int back, int next) {
    const int exit = edit(row, col, -width, archives::trim(stored));
    if (exit == framework::kExitUp) return back;
    if (exit == framework::kExitEsc) return leave(step::restart);
    stored = desk_.edited();
    show(row, col, archives::fit(stored, static_cast<size_t>(width)));
    return next;
}

// Column 17 and width 13 match the 13 dots that MASTESTA draws on row 9.
int HeaderSteps::r518() {
    DocDeskState& s = desk_.state_;
    bar(s.bars.empty);
    return text_field(9, 17, 13, s.intfat.paid_note, paid_code, invoiced_mark);
}

// Has its own loop instead of using mark_field because of F9, whose helper returns an entry step
// and so leaves the header. F1 goes to the paid code, passing over the note.
int HeaderSteps::r515() {
    DocDeskState& s = desk_.state_;
    for (;;) {
        bar(s.bars.invoiced_mark);
        const int exit = edit(4, 28, -1, s.tipfat.invoiced_mark);
        if (exit == framework::kExitUp) return paid_code;
        if (exit == framework::kExitEsc) return leave(step::restart);
        if (exit == 9) return leave(desk_.clear_invoiced_marks());
        const std::string mark = edited();
        if (!one_of(mark, {"", "X", "B"})) {
            beep();
            continue;
        }
        s.tipfat.invoiced_mark = mark.empty() ? " " : mark;
        show(4, 28, archives::fit(mark, 1));
        return party;
    }
}

}  // namespace qira::documents
