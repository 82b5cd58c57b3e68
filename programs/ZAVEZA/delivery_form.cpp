// The delivery form: the number asked (100), the delivery shown (110,
// 22000) and its fields from the grower (200) to the VAT rate (510), then
// the save. ESC on a field leaves the delivery unsaved (90).
#include <cstdio>
#include <iterator>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "citrus/delivery_list.h"
#include "citrus/delivery_store.h"
#include "citrus/valuation.h"
#include "programs/ZAVEZA/zaveza.h"

namespace qira::zaveza {

using archives::trim;

namespace {

// The click zones of the form's fields (row, column, length) and the step
// each leads to.
struct Zone {
    // The row and column must match those given to the edit of the same field, or a click would
    // land beside it.
    int row, column, length, step;
};
// The order matters: the editor reports a zone by its place counted from 1, so zone 2 is the
// second entry and leads to kReceipt.
constexpr Zone zones[] = {
    {14, 3, 13, kType},      {14, 23, 5, kReceipt},   {15, 23, 8, kReceiptDate}, {18, 23, 5, kDdt},
    {19, 23, 8, kDdtDate},   {14, 49, 36, kCrate},    {17, 49, 29, kTransport},  {19, 49, 36, kCarrier},
    {23, 3, 62, kProduct},   {23, 74, 5, kQuality},   {23, 81, 4, kCrates},      {23, 87, 4, kReturned},
    {29, 34, 7, kGross},     {30, 34, 7, kTare},      {33, 24, 8, kWaste},       {34, 24, 8, kAllowance},
    {29, 65, 8, kPrice},     {31, 70, 3, kVat},
};

std::string number_of(const archives::Num& field) { return trim(archives::nul_to_blank(field.text)); }

// Each name is nine characters wide, blanks included, so a shorter one fully covers the one shown
// before.
std::string type_name(std::string_view type) {
    if (type == "1") return "INDUSTRIA";
    if (type == "2") return "COMMERCIO";
    if (type == "3") return "ALTRI    ";
    return std::string(9, ' ');
}

}  // namespace

// Gives the editor the click zones and the callback for a hit. The callback holds `this`, so the
// object must stay in place for as long as the field can call it.
void Zaveza::MODEF() {
    for (size_t k = 0; k < std::size(zones); ++k) {
        char text[16];
        // Fixed widths for each part: the first zone becomes "14.  3. 13.", 11 characters, which
        // fits the buffer.
        std::snprintf(text, sizeof text, "%2d.%3d.%3d.", zones[k].row, zones[k].column, zones[k].length);
        field.zones[k] = text;
    }
    field.CHAINP = [this] {
        const int zone = field.clicked_zone;
        // A zone number outside the table gives 0, which in_form reads as no click.
        clicked_step_ = zone >= 1 && zone <= static_cast<int>(std::size(zones)) ? zones[zone - 1].step : 0;
    };
}

// The way into the editor for the form's fields. Plain edit, as used for the delivery number,
// skips the handling of ESC and clicks done in in_form.
int Zaveza::form_edit(int row, int column, int width, const std::string& initial, int navigation_mode) {
    return in_form([&] { return edit(row, column, width, initial, navigation_mode); });
}

// Returns only for the ordinary keys. ESC and a click on a zone leave by throwing a Jump with the
// next step, so the rest of the calling field method does not run and the text typed there is not
// stored.
int Zaveza::in_form(const std::function<int()>& edit_field) {
    // Clicks work only on an existing delivery; a new one has to go through its fields in order.
    field.zone_flag = existing_ ? 1 : 0;
    // Cleared before each edit, or an earlier click would send this field away too.
    clicked_step_ = 0;
    const int code = edit_field();
    field.zone_flag = 0;
    if (code == framework::kExitEsc) throw framework::Jump{kDeliveries};
    // The editor clears its hit mark before it calls CHAINP, so the step
    // the click chose is what tells that a zone was hit.
    if (clicked_step_ != 0) {
        show_bar("");
        throw framework::Jump{clicked_step_};
    }
    return code;
}

void Zaveza::value(int row, int column, std::string_view text) { show(row, column, text, 15, 8); }

int Zaveza::r90() {
    trace.enter(90);
    r10000();
    return kNumber;
}

// Asks for the delivery number and sets n_ before returning kOpen. The count is read again each
// time, because the limits below rest on it.
int Zaveza::r100() {
    trace.enter(100);
    count_ = stored_delivery_count();
    show_count();
    show_bar(bars_.browse);
    const int code = edit(2, 113, 5, "", 1);
    switch (code) {
        case framework::kExitEsc: return kMainMenu;
        case framework::kExitUp: return AZZERA();
        case 5: return COMPATTA();
        case 6:
        case 7:
        case 8:
        case 9: {
            show(2, 113, "     ", 15, 8);
            const int chosen = r6200(code);
            if (chosen <= 0) return kNumber;
            // A list that returns 0 or less made no choice, and n_ stays as it was.
            n_ = chosen;
            return kOpen;
        }
        case framework::kExitPageUp:
            if (n_ >= 2) { --n_; return kOpen; }
            return kNumber;
        case framework::kExitPageDown:
            // With 120 deliveries, 119 moves on to 120 and 120 stays put. From 121, the new one,
            // the key falls through and takes the typed number like Enter.
            if (n_ >= 1 && n_ < count_) { ++n_; return kOpen; }
            if (n_ != count_ + 1) return kNumber;
            break;
        case framework::kExitEnter: break;
        default: beep(); return kNumber;
    }
    const long typed = archives::whole(edited());
    // An empty field or 0 means a new delivery: with 120 on file, n becomes 121.
    const long n = typed == 0 ? count_ + 1 : typed;
    // One past the count is still allowed, as the new delivery, unless that would exceed the
    // maximum.
    if (n < 1 || n > count_ + 1 || n > citrus::kMostDeliveries) {
        if (n > citrus::kMostDeliveries) notice("ATTENZIONE", "Numero massimo conferimenti raggiunto");
        beep();
        return kNumber;
    }
    n_ = n;
    return kOpen;
}

int Zaveza::r110() {
    trace.enter(110);
    show(2, 113, framework::format_mask("#####", static_cast<int>(n_)), 15, 8);
    // Has to come before the read, so that the record is taken from the present file if it was
    // replaced in the meantime.
    archive.reopen_if_replaced(archives::Movagr_slot);
    archive.get(archives::Movagr_slot, n_);
    // The record as it was read is kept beside delivery_, which the fields change. Saving and
    // cancelling pass it on with the new contents.
    opened_ = archive.buffer(archives::Movagr_slot);
    archives::L_302(opened_, delivery_);
    // n_ equal to count_ + 1 is the new delivery; this flag decides between adding and changing at
    // the save.
    existing_ = n_ <= count_;
    proposal_.clear();
    r22000();
    return kGrower;
}

void Zaveza::r22000() {
    trace.enter(22000);
    const long grower = archives::whole(delivery_.grower.text);
    value(3, 2, citrus::code_text(grower, 5));
    // Emptied first, so a delivery without a grower does not keep the one of the delivery shown
    // before.
    grower_ = {};
    if (grower > 0) LE_CLI();
    show_delivery();
}

// Expects a grower number in delivery_.grower and fills grower_ from its record.
void Zaveza::LE_CLI() {
    trace.enter("LE_CLI");
    const long grower = archives::whole(delivery_.grower.text);
    archive.get(archives::Party_slot, grower);
    archives::L_2(archive.buffer(archives::Party_slot), grower_);
    archives::PartyAdditional extra;
    archive.get(archives::PartyAdditional_slot, grower);
    archives::L_22(archive.buffer(archives::PartyAdditional_slot), extra);
    // NULs become blanks before the text is cut or padded to its width, so unwritten fields print
    // as spaces and a short name covers a longer one.
    const auto field = [](std::string_view text, size_t width) { return archives::fit(archives::nul_to_blank(text), width); };
    value(3, 9, field(grower_.party_name, 40));
    value(3, 59, field(grower_.party_tax_code, 16));
    value(3, 76, field(grower_.party_vat_no, 11));
    value(5, 9, field(grower_.party_address, 40));
    value(5, 50, field(grower_.party_town, 40));
}

void Zaveza::show_delivery_type() {
    const std::string type = trim(archives::nul_to_blank(delivery_.delivery_type.text));
    value(14, 3, archives::fit(type, 1));
    value(14, 5, type_name(type));
}

// The crate has to be drawn before the quantities: show_crate loads the weight that
// show_quantities uses.
void Zaveza::show_delivery() {
    const archives::Movagr& d = delivery_;
    show_delivery_type();
    value(14, 23, archives::fit(archives::nul_to_blank(d.receipt_number), 5));
    show_date(15, d.receipt_date);
    value(18, 23, archives::fit(archives::nul_to_blank(d.ddt_number), 5));
    show_date(19, d.ddt_date);
    show_crate();
    value(17, 49, archives::fit(archives::nul_to_blank(d.transport), 1));
    show_carrier();
    show_product();
    value(23, 74, archives::fit(archives::nul_to_blank(d.quality), 5));
    value(23, 81, framework::format_mask("####", d.crates_delivered.value));
    value(23, 87, framework::format_mask("####", d.crates_returned.value));
    show_quantities();
}

void Zaveza::show_date(int row, std::string_view ddmmyy) {
    const std::string date = trim(archives::nul_to_blank(ddmmyy));
    // Without a date, eight blanks wipe the one shown before.
    value(row, 23, date.empty() ? std::string(8, ' ') : framework::DATBAR(date));
}

void Zaveza::show_crate() {
    const long crate = archives::whole(delivery_.crate_type.text);
    // Emptied before the test, so that crate 0 does not keep the weight of the last crate shown.
    crate_ = {};
    value(14, 49, citrus::code_text(crate, 5));
    if (crate > 0) {
        archive.get(archives::Cestel_slot, crate);
        archives::L_310(archive.buffer(archives::Cestel_slot), crate_);
    }
    value(14, 55, crate > 0 ? archives::fit(archives::nul_to_blank(crate_.description), 30) : std::string(30, ' '));
    value(14, 94, crate > 0 ? framework::format_mask("##.###", crate_.crate_kg.value) : std::string(6, ' '));
}

// The record stays local, since only its name is shown; for number 0 nothing is read and the name
// is blanked.
void Zaveza::show_carrier() {
    const long carrier = archives::whole(delivery_.carrier.text);
    value(19, 49, citrus::code_text(carrier, 5));
    archives::Vettor record;
    if (carrier > 0) {
        archive.get(archives::Vettor_slot, carrier);
        archives::L_23(archive.buffer(archives::Vettor_slot), record);
    }
    value(19, 55, carrier > 0 ? archives::fit(archives::nul_to_blank(record.carrier_name), 30) : std::string(30, ' '));
}

void Zaveza::show_product() {
    const long product = archives::whole(delivery_.product.text);
    value(23, 3, citrus::code_text(product, 5));
    archives::Artico record;
    if (product > 0) {
        archive.get(archives::Artico_slot, product);
        archives::L_6(archive.buffer(archives::Artico_slot), record);
    }
    value(23, 10, product > 0 ? archives::fit(archives::nul_to_blank(record.art_description), 55) : std::string(55, ' '));
}

// Works everything out again from delivery_ and crate_ at each call, so it can follow a change to
// any one field. It stores nothing back into the delivery.
void Zaveza::show_quantities() {
    citrus::DeliveryInputs in = citrus::delivery_inputs(delivery_, crate_.crate_kg.value);
    in.type = 1;  // the form values what it shows, also before the type is chosen
    const citrus::Valuation v = citrus::CALCOLO(in);
    const citrus::ValuationTexts t = citrus::valuation_texts(in, v);
    value(29, 34, t.gross);
    value(30, 34, t.tare);
    show(31, 34, t.crate_kg, 1, 7);
    // The weight before waste and allowance: gross 1000, tare 20 and crates 80 show 900.
    show(32, 34, framework::format_mask("#######", v.gross - v.tare - static_cast<float>(v.crate_kg)), 0, 10);
    value(33, 24, t.waste_percent);
    value(33, 34, t.waste_kg);
    value(34, 24, t.allowance_percent);
    value(34, 34, t.allowance_kg);
    show(35, 34, t.net, 0, 11);
    // The net weight appears a second time beside the price, because the taxable amount on this
    // row starts from it.
    show(29, 56, t.net, 0, 11);
    value(29, 65, framework::format_mask("#.######", in.price));
    value(29, 75, t.taxable);
    value(31, 70, archives::fit(number_of(delivery_.vat_rate), 3));
    value(31, 75, t.vat);
    show(33, 75, t.total, 15, 12);
}

}  // namespace qira::zaveza
