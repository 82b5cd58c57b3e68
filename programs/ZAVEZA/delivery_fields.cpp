// The fields of the delivery form, grower to VAT rate, each editing its
// value and passing on to the next; F1 goes back to the one before.
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "citrus/delivery_list.h"
#include "citrus/delivery_store.h"
#include "programs/ZAVEZA/zaveza.h"

namespace qira::zaveza {

using archives::trim;

namespace {

std::string text_of(const archives::Num& field) { return trim(archives::nul_to_blank(field.text)); }
// Keeps the trimmed text and the number read from it together, so the two halves of the field
// agree.
archives::Num num_of(std::string_view text) { return {trim(text), archives::read_single(text)}; }
// The initial text of a number field: empty for 0.
std::string initial_number(const archives::Num& field) {
    // The test reads the text and not the stored value, so a field holding blanks or "0" opens
    // empty and the user need not delete a zero first.
    return archives::read_single(field.text) != 0 ? text_of(field) : std::string();
}

}  // namespace

// `typed` when it is from `least` to `most`; beeps on another and gives
// none.
std::optional<long> Zaveza::whole_in_range(long typed, long least, long most) {
    if (typed < least || typed > most) {
        beep();
        return std::nullopt;
    }
    return typed;
}

// The first field of the form, and the one from which other deliveries are reached. Keys that
// change n_ return kOpen, so the record is read again; a refused key returns kGrower and asks
// again.
int Zaveza::r200() {
    trace.enter(200);
    show_bar(bars_.grower);
    const int code = form_edit(3, 2, 5, initial_number(delivery_.grower), 1);
    switch (code) {
        case 2:
            // The number n_ can be handed over only when the delivery is already on file; a new
            // one has no record yet.
            if (existing_) hand_over_citrus("citrustools", 1, n_);
            else beep();
            return kGrower;
        case 5: return cancel_delivery();
        case 6: {
            const long chosen = r6300(archives::whole(edited()));
            // A choice outside 1 to count_ leaves n_ alone, and the current delivery is then
            // simply opened again.
            if (chosen >= 1 && chosen <= count_) n_ = chosen;
            return kOpen;
        }
        case 7:
        case 8:
        case 9: {
            const int chosen = r6000(code);
            if (chosen < 1) return kGrower;
            return take_grower(chosen);
        }
        case framework::kExitPageUp:
            if (n_ >= 2) { --n_; return kOpen; }
            return kGrower;
        case framework::kExitPageDown:
            // On the last existing delivery this key stays where it is. On a new one it acts like
            // Enter and takes the typed grower.
            if (n_ < count_) { ++n_; return kOpen; }
            if (existing_) return kGrower;
            break;
        case framework::kExitEnter:
        // No field comes before the grower, so going up is treated as Enter.
        case framework::kExitUp: break;
        default: beep(); return kGrower;
    }
    return take_grower(archives::whole(edited()));
}

// Shared by typing and by the search lists, so both pass the same range check. The grower must be
// stored before LE_CLI runs, because LE_CLI reads the number from delivery_.
int Zaveza::take_grower(long typed) {
    const auto grower = whole_in_range(typed, 1, supplier_count);
    if (!grower) return kGrower;
    delivery_.grower = num_of(std::to_string(*grower));
    value(3, 2, citrus::code_text(*grower, 5));
    LE_CLI();
    return kType;
}

int Zaveza::r210() {
    trace.enter(210);
    show_bar("");
    // The three choices are all 11 characters wide, the width of the blanks that wipe them after
    // the edit.
    for (int k = 0; k < 3; ++k) show(16 + k, 3, k == 0 ? "1 Industria" : k == 1 ? "2 Commercio" : "3 Altro    ", 0, 11);
    const int code = form_edit(14, 3, 1, text_of(delivery_.delivery_type));
    for (int k = 0; k < 3; ++k) show(16 + k, 3, std::string(11, ' '), 7, 0);
    if (code == framework::kExitUp) return kGrower;
    const auto type = whole_in_range(archives::whole(edited()), 1, 3);
    if (!type) return kType;
    delivery_.delivery_type = num_of(std::to_string(*type));
    value(14, 3, std::to_string(*type));
    show_delivery_type();
    // The proposed receipt depends on the type, so choosing a type again on a new delivery
    // replaces the receipt number, even one typed by hand. An existing delivery keeps its own. The
    // proposal is also kept in proposal_, because the save needs it beside the number in the form.
    if (!existing_) {
        proposal_ = citrus::propose_receipt(archive, static_cast<int>(*type));
        delivery_.receipt_number = proposal_;
        value(14, 23, archives::fit(proposal_, 5));
    }
    return kReceipt;
}

// Edits `text` in place and returns the step to go to. Going back drops what was typed. The width
// is passed to the editor as a negative number, as for the other text fields, but used as a
// positive one to pad the display.
int Zaveza::text_field(int row, int column, int width, std::string& text, int back, int next) {
    const int code = form_edit(row, column, -width, trim(archives::nul_to_blank(text)));
    if (code == framework::kExitUp) return back;
    text = trim(edited());
    value(row, column, archives::fit(text, static_cast<size_t>(width)));
    return next;
}

int Zaveza::date_field(int row, std::string& date, int back, int next) {
    const std::string stored = trim(archives::nul_to_blank(date));
    // An empty or zero date starts from the working date, so Enter alone accepts it.
    const std::string initial = archives::whole(stored) > 0 ? stored : work.work_date;
    const int code = in_form([&] { return edit_date(row, 23, initial, 15, 8); });
    if (code == framework::kExitUp) {
        // The editor may have shown the working date as its initial text, so the stored date is
        // drawn again before going back.
        show_date(row, date);
        return back;
    }
    const std::string typed = edited();
    // A refused date is not stored; the same field is asked again, and its step is found from the
    // row.
    if (framework::r21000(typed) != 0) {
        beep();
        return date_step(row);
    }
    date = typed;
    show_date(row, date);
    return next;
}

// Works because the form has just two date fields, on rows 15 and 19. A third would need its own
// case here.
int Zaveza::date_step(int row) const { return row == 15 ? kReceiptDate : kDdtDate; }

int Zaveza::r260() {
    trace.enter(260);
    show_bar(bars_.search);
    const int code = form_edit(14, 49, 5, initial_number(delivery_.crate_type));
    if (code == framework::kExitUp) return kDdtDate;
    long typed = archives::whole(edited());
    // Key 9 replaces the typed number with one picked from the list. Leaving the list without a
    // choice asks the field again.
    if (code == 9) {
        typed = r6500();
        if (typed < 1) return kCrate;
    } else if (code != framework::kExitEnter) {
        beep();
        return kCrate;
    }
    // The upper limit is read from the file at each edit. 0 is allowed and means no crate, stored
    // as an empty field.
    const auto crate = whole_in_range(typed, 0, stored_crate_type_count());
    if (!crate) return kCrate;
    delivery_.crate_type = *crate > 0 ? num_of(std::to_string(*crate)) : archives::Num{};
    // This also reloads crate_, whose weight show_quantities uses, so it has to follow the change
    // of crate_type.
    show_crate();
    return kTransport;
}

int Zaveza::r270() {
    trace.enter(270);
    show_bar("");
    std::string initial = trim(archives::nul_to_blank(delivery_.transport));
    // An empty value, or one starting with a character below 'A' such as a digit or blank, opens
    // as P.
    if (initial.empty() || initial[0] < 'A') initial = "P";
    field.upper_case = 1;
    const int code = form_edit(17, 49, -1, initial);
    if (code == framework::kExitUp) return kCrate;
    const std::string typed = trim(edited());
    if (typed != "P" && typed != "C" && typed != "T") {
        beep();
        return kTransport;
    }
    delivery_.transport = typed;
    value(17, 49, typed);
    // Only T asks for a carrier. For P and C the carrier is cleared, so that one chosen earlier
    // under T is not saved with the delivery.
    if (typed == "T") return kCarrier;
    delivery_.carrier = {};
    show_carrier();
    return kProduct;
}

int Zaveza::r280() {
    trace.enter(280);
    show_bar(bars_.search);
    const int code = form_edit(19, 49, 5, initial_number(delivery_.carrier));
    if (code == framework::kExitUp) return kTransport;
    long typed = archives::whole(edited());
    if (code == 9) {
        typed = r6510();
        if (typed < 1) return kCarrier;
    } else if (code != framework::kExitEnter) {
        beep();
        return kCarrier;
    }
    // 0 is accepted here as well: T can be saved without a carrier number.
    const auto carrier = whole_in_range(typed, 0, carrier_count);
    if (!carrier) return kCarrier;
    delivery_.carrier = *carrier > 0 ? num_of(std::to_string(*carrier)) : archives::Num{};
    show_carrier();
    return kProduct;
}

int Zaveza::r300() {
    trace.enter(300);
    show_bar(bars_.product);
    const int code = form_edit(23, 3, 5, initial_number(delivery_.product));
    // Going up leads to the transport and not to the carrier, since the carrier field is passed
    // over unless the transport is T.
    if (code == framework::kExitUp) return kTransport;
    long typed = archives::whole(edited());
    // Two keys open a list here, and r6400 is told which one.
    if (code == 8 || code == 9) {
        typed = r6400(code);
        if (typed < 1) return kProduct;
    } else if (code != framework::kExitEnter) {
        beep();
        return kProduct;
    }
    const auto product = whole_in_range(typed, 0, article_count);
    if (!product) return kProduct;
    delivery_.product = *product > 0 ? num_of(std::to_string(*product)) : archives::Num{};
    show_product();
    return kQuality;
}

// A number field shown through `mask`; at most `most` when it is above 0.
int Zaveza::number_field(int row, int column, int width, archives::Num& number, std::string_view mask, float most,
                         int here, int back, int next) {
    // `here` is the field's own step, returned when the value is too high; `back` and `next` are
    // its neighbours.
    show_bar("");
    const int code = form_edit(row, column, width, initial_number(number));
    if (code == framework::kExitUp) return back;
    const float typed = archives::read_single(edited());
    // With `most` at 99, as for waste and allowance, 99.5 is refused and 99 accepted. With 0 there
    // is no upper limit.
    if (most > 0 && typed > most) {
        beep();
        return here;
    }
    // An emptied field is stored as an empty number, while a typed "0" keeps its text.
    number = trim(edited()).empty() ? archives::Num{} : num_of(edited());
    value(row, column, framework::format_mask(mask, typed));
    // Must come after the number is stored, because the totals are worked out from delivery_ and
    // not from the screen.
    show_quantities();
    return next;
}

// The last field: leaving it forwards saves the delivery without a further question. ESC and
// clicks never get past form_edit, so they do not save.
int Zaveza::r510() {
    trace.enter(510);
    show_bar("");
    const int code = form_edit(31, 70, -3, text_of(delivery_.vat_rate));
    if (code == framework::kExitUp) return kPrice;
    delivery_.vat_rate = num_of(edited());
    show_quantities();
    return save_delivery();
}

}  // namespace qira::zaveza
