// The intake form: choosing, paging, creating, editing and cancelling the
// season's movements, their saving with the shared numbers, and the load
// bill and compaction started from it.
#include <optional>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "programs/DEROR/compaction.h"
#include "programs/DEROR/deror.h"
#include "programs/DEROR/load_bill.h"
#include "programs/DEROR/movement_store.h"
#include "programs/DEROR/shared_records.h"
#include "stock/counters.h"

namespace qira::deror {

using namespace archives;

namespace {

// Keeps the text for the record and the value for calculation in step. A float holds whole numbers
// exactly only up to 16777216.
Num number_field(long value) { return {number_text_blank(static_cast<float>(value)), static_cast<float>(value)}; }

std::string mask(std::string_view digits, long value) {
    return framework::format_mask(digits, static_cast<int>(value));
}

// A date field's text for the editor: empty for no date.
std::string date_text(std::string_view ddmmyy) {
    return read_number(ddmmyy) > 0 ? trim(ddmmyy) : std::string();
}

}  // namespace

// Each handler returns the step to run next. The form does not follow its numbers: after the DDT
// number (230) come transport (270) and, for "V" only, the carrier (280), then type (240), gross
// (250), tare (260), reason (290) and the notes. After the last note the movement is saved and the
// form starts again at 90.
int Deror::run_step(int step) {
    switch (step) {
        case kMainMenu: return MENUX();
        case kPrintMenu: return STAMPE();
        case kAccountsMenu: return MCONT();
        case kParameters: return PARAME();
        case kReset: return AZZERA();
        case kMovementList: return STMOV();
        case kSheetHeadings: return r35000();
        case kCarrierAccount: return CONT_V();
        case kSupplierSummary: return STRIF(PartyKind::supplier);
        case kCarrierSummary: return STRIF(PartyKind::carrier);
        case kTypeSummary: return RITIP();
        case kIntakeRegister: return REGCAR();
        case kProcessing: return LAVOR();
        case kSupplierAccount: return CONT_F();
        case kProcessingRegister: return REGLAV();
        case kIntake: return r90();
        case kMovementNumber: return r100();
        case kShowMovement: return r110();
        case kSupplier: return r200();
        case kEntryDate: return r205();
        case kBillNumber: return r210();
        case kDdtDate: return r220();
        case kDdtNumber: return r230();
        case kTransport: return r270();
        case kCarrier: return r280();
        case kPomaceType: return r240();
        case kGross: return r250();
        case kTare: return r260();
        case kReason: return r290();
        case kNote1: return r300();
        case kNote2: return r310();
        default: return kMainMenu;
    }
}

void Deror::entered(int row, int column, std::string_view text) { show(row, column, text, 0, 15); }

// ESC leaves by exception, so callers test only the other keys. A caller with a window open must
// catch the jump, close the window and throw it on. Text fields of the form pass a negative width,
// numeric ones a positive width.
int Deror::form_edit(int row, int column, int width, const std::string& initial, int navigation_mode) {
    const int code = edit(row, column, width, initial, navigation_mode);
    if (code == framework::kExitEsc) throw framework::Jump{kIntake};
    return code;
}

// Only the ESC key is dealt with here; whether the date is valid is left to the caller.
int Deror::form_edit_date(int row, int column, const std::string& initial) {
    const int code = edit_date(row, column, initial, 0, 15);
    if (code == framework::kExitEsc) throw framework::Jump{kIntake};
    return code;
}

std::optional<std::string> Deror::ask(int top, int left, int bottom, int right, std::string_view title,
                                      std::string_view prompt, int width, std::string_view proposal) {
    framework::SavedScreen saved =
        framework::FINAPRI(screen.screen(), framework::message_window(top, left, bottom, right), title);
    show(top + 2, left + 2, prompt, 11, 0);
    field.upper_case = 1;
    // The answer is typed right after the prompt: with left 10 and the 15 characters of "Procedo
    // [S/N]: ", at column 27.
    const int code = edit(top + 2, left + 2 + static_cast<int>(prompt.size()), -width, std::string(proposal));
    // Put back before either return, or the next field of the form would still turn letters into
    // upper case.
    field.upper_case = 0;
    framework::FINCHIU(screen.screen(), std::move(saved));
    if (code == framework::kExitEsc) return std::nullopt;
    return trim(edited());
}

// 90, 95: the screen drawn again and the movement count shown.
int Deror::r90() {
    trace.enter(90);
    r10000();
    count_ = movement_count(archive);
    r95();
    return kMovementNumber;
}

// 100: the movement number.
int Deror::r100() {
    trace.enter(100);
    show_bar(bars_.movement_number);
    count_ = movement_count(archive);
    r95();
    const int code = edit(2, 113, 5, "", 1);
    long typed = stock::whole(edited());
    switch (code) {
        case framework::kExitUp: {
            // Up opens the count itself for correction. A refused value is answered with the
            // permitted range, whose top is the number of records in MOVS, and the count is read
            // again either way.
            if (edit(4, 113, 5, std::to_string(count_)) == framework::kExitEsc) return kMovementNumber;
            if (!correct_movement_count(archive, stock::whole(edited()))) {
                beep();
                const long stored = archive.file(archives::Movs_slot).count();
                notice("MOVIMENTI", "Numero movimenti da 0 a " + std::to_string(stored));
            }
            count_ = movement_count(archive);
            r95();
            return kMovementNumber;
        }
        case 2:
        case framework::kExitEsc: return kMainMenu;
        // Compaction closes the gaps, so movements may get lower numbers: if 3 is dropped, 4
        // becomes 3. The form therefore starts again with the new count.
        case 5: COMPATTA(); return kIntake;
        case 7:
        case 8:
        case 9: {
            value(2, 113, "     ");
            const int chosen = r6200(code);
            if (chosen < 1) return kMovementNumber;
            typed = chosen;
            break;
        }
        case framework::kExitPageUp:
        case framework::kExitPageDown:
            // Pages from the movement shown last, not from the number typed.
            if (const int next = page(code); next >= 0) return next ? next : kMovementNumber;
            break;
        default: break;
    }
    // An empty number means a new movement. With a count of 57 it becomes 58, the highest number
    // accepted; 59 is refused.
    if (typed == 0) typed = count_ + 1;
    if (typed < 1 || typed > count_ + 1) {
        beep();
        return kMovementNumber;
    }
    current_ = typed;
    return kShowMovement;
}

// The previous or next movement: the step to go on with, 0 to ask the
// field again, -1 when the key acts as Enter (Page Down on a new movement).
int Deror::page(int exit_code) {
    // With a count of 57, Page Down goes from 56 to 57, gives 0 on 57 and -1 on the new movement
    // 58. Paging goes through 110, which loads the movement again, so unsaved entries on the form
    // are lost.
    if (exit_code == framework::kExitPageUp) {
        if (current_ <= 1) return 0;
        --current_;
        return kShowMovement;
    }
    if (current_ < count_) {
        ++current_;
        return kShowMovement;
    }
    return current_ == count_ ? 0 : -1;
}

// 110: the movement read and shown; a new one starts empty.
int Deror::r110() {
    trace.enter(110);
    value(2, 113, mask("#####", current_));
    // Another terminal may have compacted MOVS since the last read; without this the number could
    // be looked up in the replaced file.
    archive.reopen_if_replaced(archives::Movs_slot);
    Movs fields;
    // A new movement has no record yet, so the empty fields go through the same loading as stored
    // ones.
    if (!is_new()) {
        archive.get(archives::Movs_slot, current_);
        L_71(archive.buffer(archives::Movs_slot), fields);
    }
    movement_ = load_movement(archive, fields);
    // Kept as they were before any editing: the save and the cancellation need them to take the
    // old total off the right supplier.
    earlier_supplier_ = movement_.supplier;
    earlier_total_ = movement_.amounts.total;
    r23000();
    return kSupplier;
}

// 200: the supplier, and the keys of the whole movement.
int Deror::r200() {
    trace.enter(200);
    show_bar(bars_.supplier);
    const int code = edit(3, 2, 5, movement_.supplier > 0 ? std::to_string(movement_.supplier) : "", 1);
    long typed = stock::whole(edited());
    if (code == 2) {
        // The bill and the cancellation work on a stored movement, so both keys are refused on a
        // new one.
        if (is_new()) beep();
        else BOLSAN();
        return kSupplier;
    }
    if (code == 5) {
        if (is_new()) beep();
        else cancel_movement();
        return kSupplier;
    }
    if (code == 7) {
        const int chosen = r6300(typed);
        // With nothing chosen current_ stays, and 110 loads the same movement again.
        if (chosen > 0) current_ = chosen;
        return kShowMovement;
    }
    // The list also opens when no number was typed, whatever the key, so this test comes before
    // paging.
    if (typed <= 0 || code == 8 || code == 9) {
        const int chosen = r6000(code == 8 ? 8 : 9);
        if (chosen < 1) return kSupplier;
        typed = chosen;
    } else if (code == framework::kExitPageUp || code == framework::kExitPageDown) {
        // Page Down on a new movement gives -1 and goes on to the range check with the number
        // typed, as Enter would.
        if (const int next = page(code); next >= 0) return next ? next : kSupplier;
    } else if (code == framework::kExitEsc) {
        throw framework::Jump{kIntake};
    }
    if (typed < 1 || typed > supplier_count_) {
        beep();
        return kSupplier;
    }
    // The field is set first, because read_supplier takes the number from it. VISFOR follows, as
    // it shows the records just read.
    movement_.fields.pom_supplier = number_field(typed);
    entered(3, 2, mask("#####", typed));
    read_supplier();
    VISFOR();
    return kEntryDate;
}

// 205: the entry date, inside the season.
int Deror::r205() {
    trace.enter(205);
    show_bar(bars_.empty);
    const std::string& stored = movement_.fields.pom_entry_date;
    // A movement without an entry date is offered the work date.
    const int code = form_edit_date(10, 2, read_number(stored) > 0 ? trim(stored) : work.work_date);
    if (code == framework::kExitUp) return kSupplier;
    const std::string date = edited();
    if (date.empty() || framework::r21000(date) != 0) {
        beep();
        return kEntryDate;
    }
    if (!season_.contains(date)) {
        beep();
        notice("DATA", "Data fuori dalla campagna " + framework::DATBAR(season_.start_date) + " - 31/08/" +
                           season_.code.substr(2));
        return kEntryDate;
    }
    // Read again for each entry, since the register may have been printed from another terminal
    // meanwhile.
    archive.get(archives::Pars_slot, 1);
    L_72(archive.buffer(archives::Pars_slot), pars_);
    const long last_print = stock::whole(pars_.load_register_last_print.text);
    if (last_print > 0) {
        char printed[8];
        // Restores the leading zero lost in the number: 50923 becomes "050923". The remainder
        // keeps the value to six digits, which fit the buffer.
        std::snprintf(printed, sizeof printed, "%06ld", last_print % 1000000);
        // Compared through DATNUM because the texts do not sort by time: 311223 is the earlier
        // date but the larger number than 010124. The user is only warned and the date is
        // accepted.
        if (framework::DATNUM(date) <= framework::DATNUM(printed))
            notice("ATTENZIONE", "Data non successiva all'ultima stampa definitiva del registro (" +
                                     framework::DATBAR(printed) + ")");
    }
    movement_.fields.pom_entry_date = date;
    return kBillNumber;
}

// 210: the bill number; a new movement is offered the next one.
int Deror::r210() {
    trace.enter(210);
    std::string& bill = movement_.fields.pom_bill_number;
    if (is_new()) {
        archive.get(archives::Pars_slot, 1);
        L_72(archive.buffer(archives::Pars_slot), pars_);
        const std::string suffix = trim(pars_.last_bill_suffix);
        // With last number 41 and suffix "A" this offers "42/A", without a suffix "42". It is only
        // a proposal: nothing is reserved in PARS here.
        bill = std::to_string(stock::whole(pars_.last_bill_number.text) + 1) + (suffix.empty() ? "" : "/" + suffix);
    }
    const int code = form_edit(12, 2, -10, bill);
    if (code == framework::kExitUp) return kEntryDate;
    bill = edited();
    entered(12, 2, fit(bill, 10));
    // A bill number already in use brings a warning that names the other movement, but does not
    // stop the entry.
    if (const long other = movement_with_bill(archive, bill, current_); other > 0)
        notice("ATTENZIONE", "Bolletta " + trim(bill) + " gia' usata nel movimento " + std::to_string(other));
    return kDdtDate;
}

// 220: the DDT date, the entry date when none.
int Deror::r220() {
    trace.enter(220);
    const std::string& stored = movement_.fields.pom_ddt_date;
    const int code =
        form_edit_date(10, 14, read_number(stored) > 0 ? trim(stored) : date_text(movement_.fields.pom_entry_date));
    if (code == framework::kExitUp) return kBillNumber;
    const std::string date = edited();
    // Checked as a date only; the season's limits apply to the entry date, not to this one.
    if (framework::r21000(date) != 0) {
        beep();
        return kDdtDate;
    }
    movement_.fields.pom_ddt_date = date;
    return kDdtNumber;
}

// 230: the DDT number.
int Deror::r230() {
    trace.enter(230);
    const int code = form_edit(12, 14, -10, movement_.fields.pom_ddt_number);
    if (code == framework::kExitUp) return kDdtDate;
    movement_.fields.pom_ddt_number = edited();
    entered(12, 14, fit(edited(), 10));
    return kTransport;
}

// 270: who transports; the sender and the addressee have no carrier.
int Deror::r270() {
    trace.enter(270);
    framework::SavedScreen saved =
        framework::FINAPRI(screen.screen(), framework::message_window(10, 35, 14, 57), "TRASPORTO A MEZZO");
    show(11, 36, "M = Mittente", 0, 11);
    show(12, 36, "D = Destinatario", 0, 11);
    show(13, 36, "V = Vettore", 0, 11);
    int code = 0;
    // The jump for ESC would pass over the closing below, so the window is closed here first and
    // would otherwise stay on the screen.
    try {
        code = form_edit(10, 33, -1, movement_.fields.pom_transport_by);
    } catch (const framework::Jump&) {
        framework::FINCHIU(screen.screen(), std::move(saved));
        throw;
    }
    framework::FINCHIU(screen.screen(), std::move(saved));
    if (code == framework::kExitUp) return kDdtNumber;
    const std::string letter = trim(edited());
    if (letter != "M" && letter != "D" && letter != "V") {
        beep();
        return kTransport;
    }
    movement_.fields.pom_transport_by = letter;
    entered(10, 33, letter);
    if (letter == "V") return kCarrier;
    // A carrier chosen earlier is removed from both the stored field and the working number before
    // VISVET, which tests the latter to blank the carrier's lines. The carrier field itself is
    // skipped.
    movement_.fields.pom_carrier = Num{};
    movement_.carrier = 0;
    entered(9, 35, "    ");
    VISVET(true);
    return kPomaceType;
}

// 280: the carrier.
int Deror::r280() {
    trace.enter(280);
    show_bar(bars_.search);
    const int code = form_edit(9, 35, 4, movement_.carrier > 0 ? std::to_string(movement_.carrier) : "");
    show_bar(bars_.empty);
    if (code == framework::kExitUp) return kTransport;
    long typed = stock::whole(edited());
    if (code == 9) {
        const int chosen = r6100();
        if (chosen < 1) return kCarrier;
        typed = chosen;
    }
    // 0 is accepted and leaves the movement without a carrier, even for "V".
    if (typed < 0 || typed > carrier_count_) {
        beep();
        return kCarrier;
    }
    movement_.fields.pom_carrier = typed > 0 ? number_field(typed) : Num{};
    entered(9, 35, mask("####", typed));
    // Must come before VISVET, which shows the carrier's record and prices the movement again.
    read_carrier();
    VISVET(true);
    return kPomaceType;
}

// 240: the pomace type.
int Deror::r240() {
    trace.enter(240);
    framework::SavedScreen saved =
        framework::FINAPRI(screen.screen(), framework::message_window(16, 20, 23, 50), "TIPO DEROR");
    const char* types[] = {"1 = Centrifuga",    "2 = Centrifuga a due fasi", "3 = Tradizionale",
                           "4 = Tradizionale con umidita'", "5 = Polverino", "6 = Polverino con umidita'"};
    for (int k = 0; k < 6; ++k) show(17 + k, 21, types[k], 0, 11);
    int code = 0;
    // As for the transport window, the list of types is closed on ESC before the jump goes on.
    try {
        code = form_edit(16, 18, 1, movement_.type > 0 ? std::to_string(movement_.type) : "");
    } catch (const framework::Jump&) {
        framework::FINCHIU(screen.screen(), std::move(saved));
        throw;
    }
    framework::FINCHIU(screen.screen(), std::move(saved));
    // Goes back to the carrier only where it was asked; for "M" and "D" the field before this one
    // is the transport.
    if (code == framework::kExitUp) return movement_.fields.pom_transport_by == "V" ? kCarrier : kTransport;
    const long type = stock::whole(edited());
    if (type < 1 || type > 6) {
        beep();
        return kPomaceType;
    }
    movement_.fields.pom_type = {std::to_string(type), static_cast<float>(type)};
    // The working number is set together with the field, because the screen and the next edit read
    // it. Pricing waits for the gross weight, the next field.
    movement_.type = static_cast<int>(type);
    entered(16, 18, std::to_string(type));
    value(16, 20, pomace_type_name(static_cast<int>(type)));
    return kGross;
}

// 250: the gross weight, above 0.
int Deror::r250() {
    trace.enter(250);
    const int code = form_edit(18, 18, 8, movement_.gross > 0 ? number_text(movement_.gross) : "");
    if (code == framework::kExitUp) return kPomaceType;
    const float gross = read_single(edited());
    if (gross <= 0) {
        beep();
        return kGross;
    }
    // Stored before price_movement runs, so that the movement is priced with the weight just
    // typed.
    movement_.fields.pom_gross_kg = {number_text_blank(gross), gross};
    price_movement(movement_);
    entered(18, 18, framework::format_mask("########", gross));
    return kTare;
}

// 260: the tare, from 0 to the gross weight; then net weight and amounts.
int Deror::r260() {
    trace.enter(260);
    const int code = form_edit(19, 18, 8, movement_.tare > 0 ? number_text(movement_.tare) : "");
    if (code == framework::kExitUp) return kGross;
    const float tare = read_single(edited());
    // The tare may equal the gross weight but not exceed it: with a gross of 12000, 12000 is
    // accepted and 12001 refused.
    if (tare < 0 || tare > movement_.gross) {
        beep();
        return kTare;
    }
    movement_.fields.pom_tare_kg = {number_text_blank(tare), tare};
    price_movement(movement_);
    entered(19, 18, framework::format_mask("########", tare));
    // Net weight and amounts are shown only after price_movement, since they change with the tare.
    highlight(20, 18, framework::format_mask("########", movement_.net));
    CALCM_show();
    return kReason;
}

// 290: the reason, "G1" unless given.
int Deror::r290() {
    trace.enter(290);
    std::string& reason = movement_.fields.pom_reason;
    // reason refers to the movement's own field, so the proposal stays there even when the user
    // leaves with Up.
    if (trim(reason).empty()) reason = "G1";
    const int code = form_edit(25, 6, -2, reason);
    if (code == framework::kExitUp) return kTare;
    reason = edited();
    entered(25, 6, fit(reason, 2));
    return kNote1;
}

// 300: the first note; the own plant's note is offered for reason "Z".
int Deror::r300() {
    trace.enter(300);
    std::string& note = movement_.fields.pom_note1;
    // Offered only for a blank note, so a text already written is not replaced.
    if (trim(note).empty() && trim(movement_.fields.pom_reason) == "Z")
        note = "PRESA IN CARICO DI DEROR PROVENIENTE DAL PROPRIO STABILIMENTO " + trim(settings.par_plant_code);
    const int code = form_edit(24, 14, -88, note);
    if (code == framework::kExitUp) return kReason;
    note = edited();
    entered(24, 14, fit(note, 88));
    return kNote2;
}

// 310: the second note; then the movement is saved.
int Deror::r310() {
    trace.enter(310);
    const int code = form_edit(25, 14, -88, movement_.fields.pom_note2);
    if (code == framework::kExitUp) return kNote1;
    movement_.fields.pom_note2 = edited();
    entered(25, 14, fit(edited(), 88));
    save_movement_shown();
    r400();
    return kIntake;
}

// The save: a new movement takes its number, code and bill number under
// the locks; the debit totals move by what the movement changed.
void Deror::save_movement_shown() {
    trace.enter("SALVA");
    // Priced once more before the save, because the total goes into the supplier's debit.
    price_movement(movement_);
    // The movement, its numbers and the debits it moves, whole or not at all.
    save_whole([&] {
        if (is_new()) {
            const NewMovement taken = save_new_movement(archive, movement_.fields);
            if (!taken.refusal.empty()) {
                notice("ATTENZIONE", taken.refusal);
                // Leaves the whole save by exception, so the debits are not touched for a movement
                // that was refused.
                throw framework::Jump{kIntake};
            }
            // The number is the one given at the save, which need not be the one shown during
            // entry, so number and code are shown again.
            current_ = taken.number;
            count_ = movement_count(archive);
            value(2, 113, mask("#####", current_));
            highlight(5, 104, mask("#####", taken.code));
            r95();
        } else {
            save_movement(archive, current_, movement_.fields);
        }
        // Gets the new state first, then the old one. A movement changed from supplier 12 with 100
        // to supplier 15 with 130 passes 15, 130, 12, 100.
        settle_debits(archive, movement_.supplier, movement_.amounts.total, earlier_supplier_, earlier_total_);
    });
    // Updated only once the whole save has succeeded. A further save then starts from what is
    // stored and does not count the same change twice.
    earlier_supplier_ = movement_.supplier;
    earlier_total_ = movement_.amounts.total;
}

// 400: the load bill of the movement just saved, on request.
void Deror::r400() {
    trace.enter(400);
    show_bar(bars_.empty);
    for (;;) {
        const std::optional<std::string> answer = ask(28, 10, 32, 62, "STAMPA BOLLETTA DI CARICO",
                                                      "Stampo la Bolletta di Carico della Deror [S/N]: ", 1, "N");
        // ESC and "N" both end without a bill; an answer other than these or "S" is asked again.
        if (!answer || *answer == "N") return;
        if (*answer == "S") {
            BOLSAN();
            return;
        }
        beep();
    }
}

// F5 on the supplier: the movement emptied but for its reason and code;
// its total leaves its supplier's debit.
void Deror::cancel_movement() {
    trace.enter("ANNULLA");
    const std::optional<std::string> answer =
        ask(10, 10, 14, 60, "ANNULLA MOVIMENTO", "Vuoi annullare il movimento [SI/NO]: ", 2, "NO");
    // The proposal is "NO", so Enter alone cancels nothing; "SI" has to be typed in full.
    if (!answer || *answer != "SI") return;
    save_whole([&] {
        save_movement(archive, current_, cancelled(movement_.fields));
        // Supplier 0 and total 0 stand for the new state. The old one comes from the values kept
        // at loading, not from what has since been typed on the form.
        settle_debits(archive, 0, 0, earlier_supplier_, earlier_total_);
    });
    // The form starts again, so that the movement still in memory is not edited and saved over the
    // cancelled one.
    throw framework::Jump{kIntake};
}

void Deror::COMPATTA() {
    trace.enter("COMPATTA");
    const std::optional<std::string> answer = ask(10, 10, 14, 60, "COMPATTAZIONE", "Procedo [S/N]: ", 1, "N");
    if (!answer || *answer != "S") return;
    // When no dated movement is found the error stays empty, so the user gets no message. The
    // count is read again after a failure too.
    const Compaction done = compact_movements(archive, terminal_number);
    if (!done.error.empty()) notice("COMPATTAZIONE", done.error);
    count_ = movement_count(archive);
}

void Deror::BOLSAN() {
    trace.enter("BOLSAN");
    // The heading is passed in and kept, so that the next bill of this run starts from it. The
    // bill is printed from the movement in memory, not read again from MOVS.
    bill_heading_ = transport_heading(movement_.fields.pom_transport_by, bill_heading_);
    LoadBillFiles files;
    files.suffix = terminal_number;
    files.viewer_command = settings.par_pdf_command;
    const process::Outcome printed = print_load_bill(files, company, movement_, bill_heading_);
    if (!printed.ok) notice("BOLLETTA DI CARICO", printed.message);
}

// 23000: every field of the movement in its place.
void Deror::r23000() {
    const Movs& f = movement_.fields;
    const long code = stock::whole(f.pom_movement_code.text);
    highlight(5, 104, code > 0 ? mask("#####", code) : std::string(5, ' '));
    entered(10, 2, framework::DATBAR(f.pom_entry_date));
    entered(12, 2, fit(f.pom_bill_number, 10));
    entered(10, 14, framework::DATBAR(f.pom_ddt_date));
    entered(12, 14, fit(f.pom_ddt_number, 10));
    entered(16, 18, fit(trim(f.pom_type.text), 1));
    value(16, 20, pomace_type_name(movement_.type));
    entered(18, 18, framework::format_mask("########", movement_.gross));
    entered(19, 18, framework::format_mask("########", movement_.tare));
    highlight(20, 18, framework::format_mask("########", movement_.net));
    entered(10, 33, fit(f.pom_transport_by, 1));
    entered(9, 35, mask("####", movement_.carrier));
    entered(3, 2, mask("#####", movement_.supplier));
    entered(25, 6, fit(f.pom_reason, 2));
    entered(24, 14, fit(f.pom_note1, 88));
    entered(25, 14, fit(f.pom_note2, 88));
    // Comes last because it goes on to the supplier, whose checks may open a question; by then the
    // rest of the form is filled in.
    VISVET(false);
}

void Deror::read_supplier() {
    movement_.supplier = stock::whole(movement_.fields.pom_supplier.text);
    // Emptied first, so that supplier 0 does not keep the previous supplier's data.
    movement_.supplier_record = Party{};
    movement_.supplier_extra = PartyAdditional{};
    if (movement_.supplier > 0) {
        archive.get(archives::Party_slot, movement_.supplier);
        L_2(archive.buffer(archives::Party_slot), movement_.supplier_record);
        archive.get(archives::PartyAdditional_slot, movement_.supplier);
        L_22(archive.buffer(archives::PartyAdditional_slot), movement_.supplier_extra);
    }
    // The amounts are worked out again, since they may have been made for another supplier.
    price_movement(movement_);
}

// Does not price the movement; VISVET, called next in the carrier step, does. The record is
// emptied first, so carrier 0 leaves no old data.
void Deror::read_carrier() {
    movement_.carrier = stock::whole(movement_.fields.pom_carrier.text);
    movement_.carrier_record = Vettor{};
    if (movement_.carrier > 0) {
        archive.get(archives::Vettor_slot, movement_.carrier);
        L_23(archive.buffer(archives::Vettor_slot), movement_.carrier_record);
    }
}

// The carrier's data, the price per kg and the amounts; then, unless only
// the carrier is refreshed, the supplier.
void Deror::VISVET(bool chained) {
    const Vettor& v = movement_.carrier_record;
    if (movement_.carrier <= 0) {
        // Blanks are written over the places, or the previous carrier's text would stay on the
        // screen.
        value(9, 40, std::string(25, ' '));
        for (int row : {10, 11, 12}) value(row, 35, std::string(30, ' '));
        value(12, 26, std::string(8, ' '));
    } else {
        value(9, 40, fit(v.carrier_tax_code, 16));
        value(10, 35, fit(v.carrier_name, 30));
        value(11, 35, fit(v.carrier_address, 30));
        value(12, 35, fit(v.carrier_town, 30));
        value(12, 26, framework::format_mask("#####.##", v.carrier_trip_price.value));
    }
    price_movement(movement_);
    value(20, 29, framework::format_mask("###.####", movement_.price));
    CALCM_show();
    // The transport and carrier steps pass true, so the supplier's questions are not put again for
    // a change that does not concern it.
    if (!chained) VISFOR();
}

// Shows the amounts as last worked out and calculates nothing, so price_movement has to run before
// it.
void Deror::CALCM_show() {
    value(20, 40, framework::format_mask("###,###.##", movement_.amounts.taxable));
    value(20, 60, framework::format_mask("###,###.##", movement_.amounts.vat));
    highlight(20, 73, framework::format_mask("###,###.##", movement_.amounts.total));
}

// The supplier's data, and the checks of its registry code and exclusion.
void Deror::VISFOR() {
    const Party& p = movement_.supplier_record;
    if (movement_.supplier <= 0) {
        value(3, 10, std::string(30, ' '));
        value(3, 42, std::string(30, ' '));
        value(3, 74, std::string(16, ' '));
        value(3, 91, std::string(10, ' '));
        value(5, 10, std::string(30, ' '));
        value(5, 42, std::string(5, ' '));
        value(5, 48, std::string(30, ' '));
        value(5, 79, std::string(11, ' '));
        value(5, 91, " ");
        // Leaves before the checks below, which would write to the record of a supplier that is
        // not there.
        return;
    }
    value(3, 10, fit(nul_to_blank(p.party_name), 30));
    value(3, 42, fit(nul_to_blank(p.party_address), 30));
    value(3, 74, fit(nul_to_blank(p.party_tax_code), 16));
    value(3, 91, fit(nul_to_blank(movement_.supplier_extra.registry_code.text), 10));
    value(5, 10, fit(nul_to_blank(p.party_name2), 30));
    value(5, 42, fit(nul_to_blank(p.party_cap), 5));
    value(5, 48, fit(nul_to_blank(p.party_town), 30));
    value(5, 79, fit(nul_to_blank(p.party_vat_no), 11));
    value(5, 91, fit(nul_to_blank(p.party_registry_mark), 1));
    // Put whenever the supplier is shown: after "N" the code is still 0, so the question returns
    // the next time.
    if (stock::whole(movement_.supplier_extra.registry_code.text) == 0) ATTE1();
    if (trim(movement_.supplier_record.party_registry_mark) == "E") ATTE2();
}

// The supplier's registry code made when it has none: "20", the year,
// and the supplier number + 7000.
void Deror::ATTE1() {
    for (;;) {
        const std::optional<std::string> answer =
            ask(10, 10, 14, 60, "ATTENZIONE", "Manca il Codice Sian. Lo creo [S/N]: ", 1, "S");
        // ESC gives no answer and the question is put again; only "N" and "S" end it.
        if (answer && *answer == "N") return;
        if (answer && *answer == "S") break;
    }
    // With year_code "24" and supplier 35 the code is "20247035".
    const std::string code = "20" + year_code + std::to_string(movement_.supplier + 7000);
    // Written to the supplier's record at once, even if the movement is never saved. The text
    // returned goes into memory, so the test in VISFOR no longer finds the code missing.
    movement_.supplier_extra.registry_code.text =
        change_field(archive, 22, movement_.supplier, "registry_code", [&](std::string_view) { return code; });
    value(3, 91, fit(code, 10));
}

// A supplier kept out of the registry upload taken back into it.
void Deror::ATTE2() {
    for (;;) {
        const std::optional<std::string> answer =
            ask(10, 10, 14, 60, "ATTENZIONE", "Il Fornitore e' Escluso. Lo cambio [S/N]: ", 1, "S");
        if (answer && *answer == "N") return;
        if (answer && *answer == "S") break;
    }
    // A single blank replaces the "E", stored at once and kept in memory too, so the question does
    // not return for this supplier.
    movement_.supplier_record.party_registry_mark =
        change_field(archive, 2, movement_.supplier, "party_registry_mark", [](std::string_view) { return std::string(" "); });
    value(5, 91, " ");
}

}  // namespace qira::deror
