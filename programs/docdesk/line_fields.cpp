// The fields of a line around its price (595 to 610, 670, 675): the
// description, the densities of an oil line, the unit, the product type,
// the tank and the lot, then packages, calibre and the text lines written
// below an oil line. A refused value beeps and leaves its field open.
#include <vector>

#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_types.h"
#include "documents/line_pricing.h"
#include "documents/line_slots.h"
#include "documents/picklists.h"
#include "framework/field_editor.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "programs/docdesk/docdesk.h"
#include "programs/docdesk/line_entry.h"
#include "stock/tank_marks.h"

namespace qira::documents {

namespace {

using framework::format_mask;

// Each field step opens an editor on a value of the current line, writes the confirmed text back
// into that line and returns the label of the step to run next. Up returns the label of an earlier
// field and ESC goes through leave, both before the typed text is stored. The settings choose the
// route: the densities come only for fuels with an article, and product type, tank and lot may be
// skipped on the way to the price. The steps share the slot from current() and the article in e_,
// which supplies their defaults. Confirming the calibre places the generated text lines and ends
// the line.
constexpr std::string_view kDdtReference = "~ Rif. DDT -xxx del xx.xx.xx";
// Three references take 53 characters (three times 17 plus two spaces), which fits the 59 of the
// description field. A longer template would not.
constexpr std::string_view kDdtReferences = "-xxx del xx.xx.xx -xxx del xx.xx.xx -xxx del xx.xx.xx";

// The keywords of a description that the e-invoice writer recognises.
constexpr std::string_view kSpecialDescriptions =
    "CHARGE1           -Prestazione di servizi soggetta al Reverse Charge\n"
    "CHARGE2           -Operazione esente da imposta di bollo e senza addebito dell'IVA\n"
    "\n"
    "IDDOCU nnnnn      -numero del documento\n"
    "IDDATA aaaa-mm-gg -data del documento\n"
    "IDITEM xxxxx      -id sdi";

// The type is compared by its first two characters, so whatever follows them does not matter.
bool is_quote_or_order(std::string_view type) {
    return type.starts_with("PX") || type.starts_with("OF") || type.starts_with("OC");
}

}  // namespace

// --- description (595) -------------------------------------------------------

int LineSteps::r595() {
    // Opens a three-row window around the line, edits the description in it and closes it again on
    // each pass of the loop. The text typed reaches the line only on the way out at the bottom;
    // the keys that reopen the field start again from the stored description.
    desk_.trace.enter(595);
    LineSlot& l = current();
    const int row = screen_row();
    for (;;) {
        bar(s_.bars.ddt_reference);
        auto& cells = desk_.screen.screen();
        // On the grid's first row the window's upper line falls on the grid
        // heading: the heading is put back over it, so that its captions
        // stay while the description is typed.
        std::vector<console::Cell> heading;
        // Grid row 1 is screen row 22, so only there is row - 1 the heading row 21. Columns 16 to
        // 77 are those of the window and must change together with it. On other rows the vector
        // stays empty and the loop that puts cells back does nothing.
        if (row - 1 == kHeadingRow)
            for (int c = 16; c <= 77; ++c) heading.push_back(cells.get(row - 1, c));
        framework::SavedScreen saved = framework::FINAPRI(cells, framework::message_window(row - 1, 16, row + 1, 77), "");
        for (size_t i = 0; i < heading.size(); ++i) cells.set(row - 1, 16 + static_cast<int>(i), heading[i]);
        desk_.field.editing_foreground = 0;
        desk_.field.editing_background = 11;
        const int exit = edit(row, 17, -59, archives::trim_right(l.fattur.line_description));
        // The editor's colours belong to the whole desk, so they are set back as soon as the edit
        // returns. The other fields would otherwise be edited in the window's colours.
        desk_.field.editing_foreground = 9;
        desk_.field.editing_background = 14;
        // The window is closed before the exit is looked at, so that no branch below can leave it
        // open. The saved screen is moved away here, and a further pass opens a new one.
        framework::FINCHIU(desk_.screen.screen(), std::move(saved));
        switch (exit) {
            case framework::kExitUp:
                // The code on the line becomes the previous one, so that passing through the
                // article field without changing it does not count as a changed article, which
                // would take unit and price from it again. A negative code is recorded as 0.
                e_.previous_article = std::max(0L, current_article());
                return article;
            case 2: l.fattur.line_description = std::string(kDdtReference); continue;
            case 3: l.fattur.line_description = std::string(kDdtReferences); continue;
            case 9: special_descriptions(); continue;
            case framework::kExitEsc: return leave(step::restart);
            default: break;
        }
        l.fattur.line_description = desk_.edited();
        break;
    }
    // The grid has room for 41 characters, columns 17 to 57, before the unit at 59. The line
    // itself keeps the full text of up to 59.
    show(row, 17, archives::fit(l.fattur.line_description, 41));
    // The alternative code is drawn over the end of the description: a blank and 8 characters fill
    // columns 49 to 57, leaving 32 characters of description in view. It has to come after the
    // description is shown, or it would be overwritten.
    if (desk_.settings.par_code_on_invoice == "S" && current_article() > 0)
        show(row, 49, " " + archives::fit(e_.article.art_alt_code2, 8), 15, 1);
    if (desk_.settings.par_mod_oil_packing == "S" || desk_.settings.par_mod_pomace == "S")
        show(row, 62, archives::fit(l.fatdor.line_oil_kind, 3));
    if (desk_.settings.par_mod_fuels == "S" && current_article() > 0) return density15;
    return unit;
}

// The box spans rows 22 to 29 with its text from row 23, which leaves exactly the six lines of
// kSpecialDescriptions, the blank one included. A line added there needs a taller window. Nothing
// is picked here: the user reads a keyword and types it into the description.
void LineSteps::special_descriptions() {
    framework::MessageLayout layout;
    layout.row = 23;
    layout.column = 2;
    desk_.message_box(framework::message_window(22, 1, 29, 90), "OPERAZIONI PARTICOLARI", kSpecialDescriptions,
                      layout);
}

// --- densities (A600, B600) --------------------------------------------------

int LineSteps::A600() {
    // The density is edited at a fixed place on screen row 19, above the grid, and not on the
    // line's own row. The reference writes straight into the line's slot. Up goes back to the
    // article and not to the description.
    archives::Num& density = current().fatdor.line_density15;
    const int exit = edit(19, 122, 9, archives::trim(density.text));
    if (exit == framework::kExitUp) return article;
    if (exit == framework::kExitEsc) return leave(step::restart);
    density = archives::number_field(archives::read_single(edited()));
    show(19, 122, format_mask("###.#####", density.value), 0, 7);
    return density_ambient;
}

// Works like A600 one row lower, except that Up returns to the first density. Both values are
// stored as read, with no range check.
int LineSteps::B600() {
    archives::Num& density = current().fatdor.line_density_ambient;
    const int exit = edit(20, 122, 9, archives::trim(density.text));
    if (exit == framework::kExitUp) return density15;
    if (exit == framework::kExitEsc) return leave(step::restart);
    density = archives::number_field(archives::read_single(edited()));
    show(20, 122, format_mask("###.#####", density.value), 0, 7);
    return unit;
}

// --- unit (610), product type (605), tank (607), lot (608) -------------------

int LineSteps::r610() {
    desk_.trace.enter(610);
    LineSlot& l = current();
    std::string& unit_text = l.fattur.line_unit;
    // A changed article brings its unit only if the line has none or one that starts below 'A',
    // such as a blank, a digit or the ".." that a percentage deduction writes. A unit starting
    // with a letter is kept. The cast keeps bytes above 127 from being negative where char is
    // signed, which would make them count as below 'A'.
    if (article_changed() && (unit_text.empty() || static_cast<unsigned char>(unit_text[0]) < 'A'))
        unit_text = e_.article.art_unit;
    bar(s_.bars.empty);
    const int exit = edit(screen_row(), 59, -2, archives::trim_right(unit_text));
    if (exit == framework::kExitUp) return article;
    if (exit == framework::kExitEsc) return leave(step::restart);
    unit_text = desk_.edited();
    show(screen_row(), 59, archives::fit(unit_text, 2));
    // The sizes are asked after the unit is stored and shown, and only while the document is new.
    // Without a hook the step is passed over without a beep.
    if (e_.article.art_has_sizes == "S" && s_.new_document && current_article() > 0 && e_.hooks.sizes)
        e_.hooks.sizes(e_.line);
    // The order of these tests is the route. Fuels come first and go straight to the lot, even if
    // oil packing or pomace is on too. With only lots on invoices set, the path is unit, tank,
    // lot. The Up keys of r607 and r608 repeat these conditions in reverse and must be changed
    // with them.
    if (!lot_or_tank_fields()) return default_price;
    if (desk_.settings.par_mod_fuels == "S") return lot;
    if (desk_.settings.par_mod_oil_packing == "S" || desk_.settings.par_mod_pomace == "S") return product_type;
    return tank;
}

// Whether the product type, tank and lot fields are asked at all.
bool LineSteps::lot_or_tank_fields() const {
    const archives::Param& p = desk_.settings;
    return p.par_mod_fuels == "S" || p.par_mod_oil_packing == "S" || p.par_mod_pomace == "S" ||
           p.par_lot_on_invoice == "S" || p.par_journals == "S";
}

int LineSteps::r605() {
    desk_.trace.enter(605);
    LineSlot& l = current();
    std::string& type = l.fatdor.line_oil_kind;
    bar(s_.bars.empty);
    // These rules run in order on each arrival and the last that applies wins. A type starting
    // with S or C survives the article's code, pomace then replaces the S, and a quote or order
    // ends with three blanks whatever came before. On an existing document the stored type is left
    // alone.
    if (s_.new_document) {
        const std::string code = archives::fit(e_.article.art_register_code, 3);
        if (current_article() > 0 && !type.starts_with('S') && !type.starts_with('C')) type = code;
        if (desk_.settings.par_mod_pomace == "S" && type.starts_with('S')) type = code;
        if (is_quote_or_order(s_.tipfat.doc_type)) type = "   ";
    }
    const int exit = edit(screen_row(), 62, -3, archives::trim_right(type));
    if (exit == framework::kExitUp) return unit;
    if (exit == framework::kExitEsc) return leave(step::restart);
    type = desk_.edited();
    show(screen_row(), 62, archives::fit(type, 3));
    // A type starting with C without a lot opens the lot choice at once. An empty answer means
    // none was chosen and leaves the lot as it was.
    if (type.starts_with('C') && archives::trim(l.fatdor.line_lot).empty() &&
        desk_.settings.par_auto_lot_search == "S" && e_.hooks.lot) {
        const std::string chosen = e_.hooks.lot(e_.line);
        if (!chosen.empty()) l.fatdor.line_lot = chosen;
    }
    return tank;
}

// A number can be typed, chosen in the tank view (8) or picked from a list (9). The two choices
// only fill in the typed text, so they pass the same checks below as a typed number. A negative
// choice reopens the field.
int LineSteps::r607() {
    desk_.trace.enter(607);
    LineSlot& l = current();
    const int row = screen_row();
    for (;;) {
        bar(s_.bars.tank);
        int exit = edit(row, 66, 4, archives::trim(l.fatdor.line_tank));
        std::string typed = edited();
        if (exit == framework::kExitUp)
            return desk_.settings.par_mod_oil_packing == "S" || desk_.settings.par_mod_pomace == "S" ? product_type
                                                                                                      : unit;
        if (exit == framework::kExitEsc) return leave(step::restart);
        if (exit == 8) {
            if (!e_.hooks.VCIST) {
                beep();
                continue;
            }
            // The tank view works on the document's number and date: keep them.
            const std::string number = s_.intfat.doc_number, date = s_.intfat.doc_date;
            const long chosen = e_.hooks.VCIST();
            s_.intfat.doc_number = number;
            s_.intfat.doc_date = date;
            if (chosen < 0) continue;
            typed = std::to_string(chosen);
        } else if (exit == 9) {
            const int chosen = r6350(desk_.screen, desk_.archive, s_.tank_count);
            if (chosen < 0) continue;
            typed = std::to_string(chosen);
        }
        const long tank_number = archives::whole(typed);
        // Valid numbers run from 0 to the tank count, with 0 meaning no tank. A line whose type
        // starts with C may have only 0. With 12 tanks, 13 beeps, and so does 5 on such a line.
        if (tank_number < 0 || tank_number > s_.tank_count ||
            (tank_number > 0 && l.fatdor.line_oil_kind.starts_with('C'))) {
            beep();
            continue;
        }
        if (tank_number > 0) {
            stock::StockContext context = desk_.stock_context();
            const std::string category(1, e_.article.art_oil_category.empty() ? ' ' : e_.article.art_oil_category[0]);
            // Oil the document takes from the tank must be there; a load may
            // go into an empty tank, which the save marks with its oil.
            const documents::DocumentType* type = documents::find_document_type(s_.tipfat.doc_type);
            // A document type that is not found, or that does not unload stock, is checked as
            // receiving. Only an unloading one is checked as drawing from the tank.
            const stock::TankUse use = type && type->stock == documents::StockMove::unload ? stock::TankUse::draw
                                                                                             : stock::TankUse::receive;
            if (stock::CON_CIS(context, tank_number, category, e_.article.art_organic,
                               e_.article.art_cold_extracted, use) != 0) {
                beep();
                continue;
            }
        }
        // No tank is stored as empty text and not as "0", and four blanks clear the number shown
        // before.
        l.fatdor.line_tank = tank_number > 0 ? std::to_string(tank_number) : "";
        show(row, 66, tank_number > 0 ? format_mask("####", static_cast<int>(tank_number)) : std::string(4, ' '));
        return lot;
    }
}

int LineSteps::r608() {
    desk_.trace.enter(608);
    LineSlot& l = current();
    const int row = screen_row();
    // For fuels an empty lot starts from the article's alternative code, cut to the 12 characters
    // of the field. It is only a proposal: the edit below can change it.
    if (desk_.settings.par_mod_fuels == "S" && archives::trim(l.fatdor.line_lot).empty() && current_article() > 0)
        l.fatdor.line_lot = archives::fit(e_.article.art_alt_code2, 12);
    for (;;) {
        bar(s_.bars.lots);
        const int exit = edit(row, 71, -12, archives::trim_right(l.fatdor.line_lot));
        if (exit == framework::kExitUp) return desk_.settings.par_mod_fuels == "S" ? unit : tank;
        if (exit == framework::kExitEsc) return leave(step::restart);
        if (exit == 9) {
            if (!e_.hooks.lot) {
                beep();
                continue;
            }
            const std::string chosen = e_.hooks.lot(e_.line);
            // The chosen lot is stored and the field opens again on it, so it still has to be
            // confirmed and pass the check on the type.
            if (!chosen.empty()) l.fatdor.line_lot = chosen;
            continue;
        }
        const std::string typed = desk_.edited();
        // A line whose type starts with S takes no lot: only blank text gets past this point. The
        // refused text is not stored.
        if (l.fatdor.line_oil_kind.starts_with('S') && !archives::trim(typed).empty()) {
            beep();
            continue;
        }
        l.fatdor.line_lot = typed;
        show(row, 71, archives::fit(typed, 12));
        return default_price;
    }
}

// --- packages (670), calibre (675) and the generated text lines --------------

int LineSteps::r670() {
    LineSlot& l = current();
    bar(s_.bars.price);
    const int exit = edit(screen_row(), 121, 4, archives::trim(l.fatdor.line_packages));
    if (exit == framework::kExitUp) return discount3;
    if (exit == framework::kExitEsc) return leave(step::restart);
    // From here on the local name hides the step label packages, so this method could not return
    // that label below this line.
    const float packages = archives::read_single(edited());
    // Zero is kept as empty text, so the field opens blank next time and the grid shows four
    // spaces.
    l.fatdor.line_packages = packages == 0 ? "" : archives::number_text(packages);
    show(screen_row(), 121, packages == 0 ? std::string(4, ' ') : format_mask("####", packages));
    return calibre;
}

int LineSteps::r675() {
    desk_.trace.enter(675);
    LineSlot& l = current();
    const int exit = edit(screen_row(), 126, 5, archives::trim(l.fatdor.line_calibre));
    if (exit == framework::kExitUp) return packages;
    if (exit == framework::kExitEsc) return leave(step::restart);
    const float calibre_value = archives::read_single(edited());
    l.fatdor.line_calibre = calibre_value == 0 ? "" : archives::number_text(calibre_value);
    show(screen_row(), 126, calibre_value == 0 ? std::string(5, ' ') : format_mask("#####", calibre_value));

    int after = e_.line;
    bool moved = false;
    // The texts are built only now because they depend on the line's fields and its article. Each
    // is placed after the slot the previous one got, which keeps their order: if the first lands
    // in slot 8, the second is placed after 8. When no place is left the loop beeps and stops, and
    // the lines already placed remain.
    for (const std::string& text : generated_text_lines(desk_.settings, s_.tipfat.doc_type, l, e_.article)) {
        const int placed = place_text_line(s_.lines, after, text);
        if (placed == 0) {
            beep();
            break;
        }
        after = placed;
        moved = true;
    }
    // Placed lines change the grid below the current row, so the whole page is drawn again, once
    // for all of them.
    if (moved) show_page(e_.page);
    return line_end;
}

}  // namespace qira::documents
