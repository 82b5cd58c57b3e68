// What the delivery form does with the file: the save, the cancellation,
// the compaction, and the step table of the form.
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/legend.h"
#include "framework/windows.h"
#include "citrus/delivery_list.h"
#include "citrus/delivery_store.h"
#include "programs/ZAVEZA/zaveza.h"
#include "parties/citrus_files.h"

namespace qira::zaveza {

// The numbers in the tags are the key codes tested in the field methods: r200 uses the grower bar,
// r100 the browse bar, r260 and r280 the search bar, r300 the product bar. A key added here also
// needs its case there.
KeyBars delivery_key_bars() {
    KeyBars b;
    using framework::function_tags;
    b.grower = function_tags({{2, "Buono Cons"}, {5, "Annulla"}, {6, "Mov Fornit"}, {7, "Ric CodFis"}, {8, "Ric Nome"},
                              {9, "Ric Altern"}},
                             "Pag");
    b.search = function_tags({{9, "Ricerca"}});
    b.browse = function_tags({{5, "Compatta"}, {6, "Ric Valori"}, {7, "Ric Altern"}, {8, "Ric Fornit"}, {9, "Ricerca"}});
    b.product = function_tags({{8, "Ric Destin"}, {9, "Ric Specie"}});
    return b;
}

// Asks one question in a window of its own. ESC gives no value, so callers can tell it from an
// empty answer. Letters come back in upper case, and callers compare with capitals only.
std::optional<std::string> Zaveza::ask(int top, int left, int bottom, int right, std::string_view title,
                                       std::string_view prompt, int width, std::string_view proposal) {
    framework::SavedScreen saved =
        framework::FINAPRI(screen.screen(), framework::message_window(top, left, bottom, right), title);
    show(top + 2, left + 2, prompt, 0, 11);
    field.upper_case = 1;
    // The input starts right after the prompt: with left 10 and the 15 characters of "Procedo
    // [S/N]: " it stands in column 27.
    const int code = edit(top + 2, left + 2 + static_cast<int>(prompt.size()), -width, std::string(proposal));
    field.upper_case = 0;
    // Closed before the code is looked at, so the screen is restored after ESC as well.
    framework::FINCHIU(screen.screen(), std::move(saved));
    if (code == framework::kExitEsc) return std::nullopt;
    return archives::trim(edited());
}

// Changes an existing delivery or adds a new one, and ends at the deliveries either way. A refusal
// arrives as an exception and is shown to the user; what was typed in the form is then given up.
int Zaveza::save_delivery() {
    trace.enter("SALVA");
    try {
        if (existing_) {
            // The record as opened goes along with the new contents and the number.
            citrus::save_changed_delivery(archive, n_, delivery_, opened_);
            return kDeliveries;
        }
        // The receipt counter, the delivery and the count, whole or not at all.
        citrus::SavedDelivery saved;
        save_whole([&] { saved = citrus::save_new_delivery(archive, delivery_, proposal_); });
        // The final number and receipt come from the save and can differ from those on the form:
        // opened as 121, it may be filed as 122. The user is told only when one of them differs.
        if (saved.number != n_ || saved.receipt != archives::trim(delivery_.receipt_number))
            notice("CONFERIMENTO", "Conferimento registrato con il numero " + std::to_string(saved.number) +
                                       ", bolletta " + saved.receipt);
        // Set before the hand-over, so n_ names the delivery that was really written.
        n_ = saved.number;
        hand_over_citrus("citrustools", 1, saved.number);
    } catch (const citrus::DeliveryRefused& refused) {
        notice("ATTENZIONE", refused.what());
    }
    return kDeliveries;
}

// Replaces the delivery with an empty record under the same number. The count is not lowered and
// later deliveries keep their numbers; closing the gap is left to COMPATTA.
int Zaveza::cancel_delivery() {
    trace.enter("ANNULLA");
    if (!existing_) {
        beep();
        return kGrower;
    }
    const std::optional<std::string> answer =
        ask(10, 10, 14, 60, "ANNULLA MOVIMENTO", "Vuoi annullare il movimento [SI/NO]: ", 2, "NO");
    // ESC leaves the form, while any answer other than SI beeps and goes back to the grower field
    // with the delivery still open.
    if (!answer) return kDeliveries;
    if (*answer != "SI") {
        beep();
        return kGrower;
    }
    try {
        citrus::save_changed_delivery(archive, n_, archives::Movagr{}, opened_);
    } catch (const citrus::DeliveryRefused& refused) {
        notice("ATTENZIONE", refused.what());
    }
    return kDeliveries;
}

int Zaveza::COMPATTA() {
    trace.enter("COMPATTA");
    const std::optional<std::string> answer = ask(10, 10, 14, 60, "COMPATTAZIONE", "Procedo [S/N]: ", 1, "N");
    // Anything but S, ESC included, leaves the file untouched.
    if (!answer || *answer != "S") return kDeliveries;
    partydesk::compact_deliveries(archive, terminal_number);
    archive.O(archives::Movagr_slot);
    return kDeliveries;
}

// Runs one step and returns the number of the next, so the order of the form lies in these return
// values and in the `back` and `next` arguments. The steps thrown as a Jump by in_form are numbers
// of this same table.
int Zaveza::run_step(int step) {
    archives::Movagr& d = delivery_;
    switch (step) {
        case kMainMenu: return MENUX();
        case kArchives: return ARCHIVI();
        case kDeliveries: return r90();
        case kNumber: return r100();
        case kOpen: return r110();
        case kGrower: return r200();
        case kType: return r210();
        // The text, date and number fields share one method each and get the member by reference,
        // so the edit changes delivery_ directly.
        case kReceipt: return text_field(14, 23, 5, d.receipt_number, kType, kReceiptDate);
        case kReceiptDate: return date_field(15, d.receipt_date, kReceipt, kDdt);
        case kDdt: return text_field(18, 23, 5, d.ddt_number, kReceiptDate, kDdtDate);
        case kDdtDate: return date_field(19, d.ddt_date, kDdt, kCrate);
        case kCrate: return r260();
        case kTransport: return r270();
        case kCarrier: return r280();
        case kProduct: return r300();
        case kQuality: return text_field(23, 74, 5, d.quality, kProduct, kCrates);
        // The 0 after the mask means no upper limit, and the step after it must be the case's own
        // label, or a refused value would lead to another field.
        case kCrates: return number_field(23, 81, 4, d.crates_delivered, "####", 0, kCrates, kQuality, kReturned);
        case kReturned: return number_field(23, 87, 4, d.crates_returned, "####", 0, kReturned, kCrates, kGross);
        case kGross: return number_field(29, 34, 7, d.gross_kg, "#######", 0, kGross, kReturned, kTare);
        case kTare: return number_field(30, 34, 7, d.tare_kg, "#######", 0, kTare, kGross, kWaste);
        // Percentages stop at 99, so waste alone cannot take the whole weight.
        case kWaste: return number_field(33, 24, 8, d.waste_percent, "##.#####", 99, kWaste, kTare, kAllowance);
        case kAllowance:
            return number_field(34, 24, 8, d.allowance_percent, "##.#####", 99, kAllowance, kWaste, kPrice);
        case kPrice: return number_field(29, 65, 8, d.price_per_kg, "#.######", 0, kPrice, kAllowance, kVat);
        case kVat: return r510();
        // An unknown step falls back to the main menu.
        default: return kMainMenu;
    }
}

}  // namespace qira::zaveza
