// The price half of a line (620 to 665): the default price and the keys of
// the price field, the three discounts and the line amount, and the VAT:
// a code of the VAT table, a rate (with hundredths), a price that includes
// VAT, or an exemption nature with its legal reference.
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_totals.h"
#include "documents/line_pricing.h"
#include "documents/line_slots.h"
#include "documents/picklists.h"
#include "framework/field_editor.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "platform/outside/outside.h"
#include "programs/docdesk/docdesk.h"
#include "programs/docdesk/line_entry.h"

namespace qira::documents {

namespace {

using framework::format_mask;

// The steps run from the default price through the price and three discounts to one of three VAT
// entries, then to the exemption reference or straight to the packages. Each edits the current
// line in place and returns the next label. The price and VAT rate are linked: a rate entry that
// marks the price as including VAT makes separate_vat rework the line, after which price and
// amount are shown again. Helpers from the pricing code do the arithmetic and judge the input,
// while the steps handle keys, windows and display. A refused entry beeps and reopens its field.
constexpr std::string_view kPriceMask = "#,###,###.##";

// Zero becomes as many blanks as the mask is wide, so that it wipes a figure shown earlier: two
// for "##", three for "#.#".
std::string percent_text(std::string_view mask, float value) {
    return value == 0 ? std::string(mask.size(), ' ') : format_mask(mask, value);
}

}  // namespace

int LineSteps::r620() {
    desk_.trace.enter(620);
    LineSlot& l = current();
    // A default is taken only for a changed article on a line whose price is still 0, so a price
    // already there survives a return to this step. The namespace has to be written out because
    // the step label default_price hides the function inside this class.
    if (article_changed() && l.fattur.line_price.value == 0 && current_article() > 0)
        l.fattur.line_price = archives::number_field(documents::default_price(e_.values, s_.tipfat.doc_type,
                                                        static_cast<int>(s_.party_values.price_list)));
    // Clears the 12 columns that kPriceMask fills, since the editor in the next step is only 10
    // wide.
    show(screen_row(), 84, std::string(12, ' '));
    return price;
}

int LineSteps::r625() {
    LineSlot& l = current();
    const int row = screen_row();
    const int decimals = static_cast<int>(archives::whole(desk_.settings.par_price_decimals));
    // The text the field opens with is kept apart from the line, so a refused price comes back to
    // this text and not to what was typed. A zero price opens blank.
    std::string initial = l.fattur.line_price.value == 0 ? "" : archives::trim(l.fattur.line_price.text);
    for (;;) {
        bar(s_.bars.price);
        const int exit = edit(row, 84, 10, initial);
        if (exit == framework::kExitUp) return unit;
        if (exit == framework::kExitEsc) return leave(step::restart);
        float value = archives::read_single(edited());
        // The typed figure is divided using the line's quantity and only offered in the field. The
        // line keeps its old price until the result is confirmed.
        if (exit == 5) {
            initial = archives::number_text(divided_price(value, l.fattur.line_qty.value));
            continue;
        }
        if (exit == 9) {
            const int chosen = r6300(desk_.screen, s_.bars.confirm, e_.article, decimals, row);
            // Choices count from 1, hence the index chosen - 1 below. Anything lower means no
            // choice and starts the price again from its default step.
            if (chosen < 1) return default_price;
            value = e_.values.prices[static_cast<size_t>(chosen - 1)];
        } else if (exit == 8) {
            // The deduction is worked out from the percentage in the description and the lines of
            // the document. Its ".." replaces the unit both in the line and on screen. Going back
            // through default_price opens the field on the new price, which the user then
            // confirms.
            l.fattur.line_price = archives::number_field(percentage_deduction(l.fattur.line_description, s_.lines, e_.line));
            l.fattur.line_unit = "..";
            show(row, 59, "..");
            return default_price;
        }
        const std::optional<std::string> text = price_text(value, decimals);
        if (!text) {
            beep();
            continue;
        }
        // The number is read back from the formatted text, so that the text and the value of the
        // price agree to the decimals in use.
        l.fattur.line_price = {*text, archives::read_single(*text)};
        show(row, 84, format_mask(kPriceMask, l.fattur.line_price.value));
        return discount1;
    }
}

// 630, 640, 645: the three discounts; after the third, the line amount.
int LineSteps::discount(int which) {
    LineSlot& l = current();
    const int row = screen_row();
    // The reference points at the chosen discount in the slot, so the assignment below stores it
    // directly. The third lives in fatdor, the other two in fattur. Column, width and mask depend
    // on the same number: the first two take 2 columns at 97 and 100, the third takes 3 at 102
    // with one decimal.
    archives::Num& value = which == 1 ? l.fattur.line_discount1
                           : which == 2 ? l.fattur.line_discount2
                                        : l.fatdor.line_discount3;
    const int col = which == 1 ? 97 : which == 2 ? 100 : 102;
    const std::string_view mask = which == 3 ? "#.#" : "##";
    bar(which == 1 ? s_.bars.free_goods : s_.bars.price);
    const int exit = edit(row, col, which == 3 ? 3 : 2, value.value == 0 ? "" : archives::trim(value.text));
    if (exit == framework::kExitUp) return which == 1 ? price : which == 2 ? discount1 : discount2;
    if (exit == framework::kExitEsc) return leave(step::restart);
    value = archives::number_field(archives::read_single(edited()));
    show(row, col, percent_text(mask, value.value));
    // Only the first discount gives 99 this meaning. The new line gets a price worked out from
    // this line's price and quantity, so both must be entered by now. If no slot is free it beeps,
    // but the 99 stays and entry goes on to the second discount.
    if (which == 1 && value.value == 99) {
        // The free transfer: a line of its own below, never over another.
        const int placed = place_text_line(s_.lines, e_.line, kFreeTransferText);
        if (placed == 0) {
            beep();
        } else {
            s_.lines[static_cast<size_t>(placed - 1)].fattur.line_price =
                archives::number_field(free_transfer_price(l.fattur.line_price.value, l.fattur.line_qty.value));
            show_page(e_.page);
        }
    }
    if (which == 1) return discount2;
    if (which == 2) return discount3;
    // The amount is shown only after the third discount, when all that reduces it is known.
    show_amount();
    return vat_defaults;
}

void LineSteps::show_amount() {
    // The calculation also adds to a set of totals. A throwaway one is passed, so that showing a
    // line, perhaps several times, leaves the document's totals alone.
    DocumentTotals scratch;
    const float amount = compute_line_amount(current(), s_.tipfat.doc_type.starts_with("OF"), scratch);
    show(screen_row(), 106, format_mask("###,###.##", amount));
}

// 650: the VAT rate the line starts from.
int LineSteps::r650() {
    desk_.trace.enter(650);
    // A line without an article passes null, so its defaults cannot come from the article left in
    // e_. The namespace is needed because the step label vat_defaults hides the function here.
    documents::vat_defaults(current(), s_.party.party_vat_exemption, current_article() > 0 ? &e_.article : nullptr);
    page_indicator();
    bar(s_.bars.vat);
    // VAT codes take precedence over journals. With both on, r652 asks the code first and then
    // goes on to the window of r653.
    if (desk_.settings.par_vat_codes == "S") return vat_code;
    if (desk_.settings.par_journals == "S") return vat_window;
    return vat_rate;
}

// 652: the VAT code in its window; F9 picks it from the VAT table.
int LineSteps::r652() {
    LineSlot& l = current();
    const int row = screen_row();
    for (;;) {
        bar(s_.bars.search);
        framework::SavedScreen saved = framework::FINAPRI(
            desk_.screen.screen(), framework::message_window(row - 1, 63, row + 1, 80), "CODICE IVA");
        const int exit = edit(row, 117, -2, archives::trim(l.fatdor.line_vat_record));
        framework::FINCHIU(desk_.screen.screen(), std::move(saved));
        if (exit == framework::kExitUp) return discount3;
        if (exit == framework::kExitEsc) return leave(step::restart);
        // The picked code is stored and the field reopens on it, so the user still confirms it. A
        // choice of 0 or less leaves the code as it was.
        if (exit == 9) {
            const int chosen = r6500(desk_.screen, desk_.archive, l);
            if (chosen > 0) l.fatdor.line_vat_record = std::to_string(chosen);
            continue;
        }
        l.fatdor.line_vat_record = edited();
        return desk_.settings.par_journals == "S" ? vat_window : vat_rate;
    }
}

// 653, 655: rate and hundredths in a small window.
int LineSteps::r653() {
    LineSlot& l = current();
    const int row = screen_row();
    framework::SavedScreen saved =
        framework::FINAPRI(desk_.screen.screen(), framework::message_window(row - 1, 82, row + 1, 92), "");
    show(row, 84, "\xFA\xFA\xFA.\xFA\xFA", 0, 11);
    // While next is 0 the window stays open and field moves between the rate (1) and the
    // hundredths (2). Any other value ends the loop: -1 stands for ESC, the rest are step labels.
    // ESC is held back this way so that the window is closed before leave is called.
    int next = 0;
    for (int field = 1; next == 0;) {
        if (field == 1) {
            const int exit = edit(row, 84, -3, archives::trim(l.fattur.line_vat_code));
            if (exit == framework::kExitUp) next = discount3;
            else if (exit == framework::kExitEsc) next = -1;
            else {
                // An accepted rate is stored at once, before the hundredths are asked. Up from the
                // hundredths therefore returns to the new rate, while a refused one leaves the old
                // rate in place.
                const VatEntry entry = read_vat_entry(desk_.edited());
                if (entry.kind == VatEntry::Kind::refused) {
                    beep();
                    if (!entry.refusal.empty()) desk_.notice("ALIQUOTA IVA", entry.refusal);
                } else {
                    l.fattur.line_vat_code = entry.text;
                    field = 2;
                }
            }
        } else {
            const int exit = edit(row, 88, 2, l.fattur.line_vat_decimals.value == 0
                                                  ? ""
                                                  : archives::trim(l.fattur.line_vat_decimals.text));
            if (exit == framework::kExitUp) field = 1;
            else if (exit == framework::kExitEsc) next = -1;
            else {
                l.fattur.line_vat_decimals = archives::number_field(archives::read_single(edited()));
                next = exemption;
            }
        }
    }
    framework::FINCHIU(desk_.screen.screen(), std::move(saved));
    if (next == -1) return leave(step::restart);
    // A rate of 100 or more means that the price includes VAT. The test waits until the hundredths
    // are stored as well, and until the window is closed: it covers the price column, and closing
    // it would bring back the old figure over the new one.
    if (next == exemption && line_vat_rate(l) >= 100) {
        separate_vat(l, s_.tipfat.doc_type.starts_with("OF"));
        show(row, 84, format_mask(kPriceMask, l.fattur.line_price.value));
        show(row, 106, format_mask("###,###.##", archives::read_number(l.amount)));
    }
    // Reached on Up too, because the rate may have been stored before the user went back.
    show(row, 117, archives::fit(l.fattur.line_vat_code, 3));
    // Here exemption only says that the entry was confirmed. Whether the reference is really asked
    // is decided by after_vat.
    return next == exemption ? after_vat() : next;
}

// 660: the VAT rate or the exemption nature.
int LineSteps::r660() {
    desk_.trace.enter(660);
    LineSlot& l = current();
    const int row = screen_row();
    // A document marked as without VAT drops the rate and the hundredths on each arrival,
    // including what vat_defaults put there. The field is still opened afterwards, so a nature can
    // be entered.
    if (s_.header_entry.no_vat) {
        l.fattur.line_vat_code.clear();
        l.fattur.line_vat_decimals = archives::number_field(0);
    }
    for (;;) {
        bar(s_.bars.vat);
        const int exit = edit(row, 117, -3, archives::trim(l.fattur.line_vat_code));
        if (exit == framework::kExitUp) return discount3;
        if (exit == framework::kExitEsc) return leave(step::restart);
        if (exit == 9) {
            exemption_window();
            continue;
        }
        const VatEntry entry = read_vat_entry(desk_.edited());
        if (entry.kind == VatEntry::Kind::refused) {
            beep();
            if (!entry.refusal.empty()) desk_.notice("ALIQUOTA IVA", entry.refusal);
            continue;
        }
        l.fattur.line_vat_code = entry.text;
        // The rate is stored first because separate_vat works on the line. Price and amount are
        // then drawn again with their new figures.
        if (entry.includes_vat()) {
            separate_vat(l, s_.tipfat.doc_type.starts_with("OF"));
            show(row, 84, format_mask(kPriceMask, l.fattur.line_price.value));
            show(row, 106, format_mask("###,###.##", archives::read_number(l.amount)));
        }
        show(row, 117, archives::fit(l.fattur.line_vat_code, 3));
        return after_vat();
    }
}

// The natures of an operation without VAT, for the user to read.
void LineSteps::exemption_window() {
    // The window's height is fixed at rows 22 to 44 while its text comes from kExemptionRows, so a
    // longer table needs a taller window. Nothing is returned: the user types the nature into the
    // field.
    std::string text;
    for (std::string_view row : kExemptionRows) text.append(row).append("\n");
    framework::MessageLayout layout;
    layout.row = 23;
    layout.column = 2;
    desk_.message_box(framework::message_window(22, 1, 44, 97), "NON SOGGETTO A IVA", text, layout);
}

// Both ways of entering the rate end here, so the rule for asking the reference stands in one
// place.
int LineSteps::after_vat() { return needs_exemption_reference(current()) ? exemption : packages; }

// 665: the legal reference of the exemption; F9 opens the table of codes.
int LineSteps::r665() {
    LineSlot& l = current();
    for (;;) {
        bar(s_.bars.table);
        // The reference is edited on fixed row 15, above the grid, and not on the line's row.
        const int exit = edit(15, 95, -30, archives::trim_right(l.fatdor.line_exemption_ref));
        if (exit == framework::kExitEsc) return leave(step::restart);
        if (exit == 9) {
            // The table is a document opened outside the program and no code comes back from it,
            // so the field simply reopens. If it cannot be opened, the notice shows why and the
            // reference can still be typed.
            const process::Outcome opened = outside::open_document("CODESE.PDF");
            if (!opened.ok) desk_.notice("TABELLA ESENZIONI", opened.message);
            continue;
        }
        l.fatdor.line_exemption_ref = desk_.edited();
        return packages;
    }
}

}  // namespace qira::documents
