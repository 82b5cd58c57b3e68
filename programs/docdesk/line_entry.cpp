// The line grid (550 to 590, 700): paging, the quantity and article fields
// with their keys, inserting and deleting lines, the ways an article is
// chosen and the article's stock panel.
#include "programs/docdesk/line_entry.h"

#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/article_search.h"
#include "documents/document_types.h"
#include "documents/line_pricing.h"
#include "documents/line_slots.h"
#include "documents/picklists.h"
#include "documents/searches.h"
#include "framework/field_editor.h"
#include "framework/numbers.h"
#include "programs/docdesk/docdesk.h"
#include "programs/docdesk/header_entry.h"
#include "stock/oil_kinds.h"

namespace qira::documents {

namespace {

using framework::format_mask;

constexpr int kLines = archives::lines_per_document;
constexpr int kPageRows = 25;
constexpr int kArticles = archives::Artico_slot;


// Compares only the start of the type, so a longer type beginning with one of these pairs counts
// too. r588 asks this before it refuses a quantity greater than the stock.
bool unloads_checked(std::string_view type) {
    for (std::string_view t : {"DD", "FT", "RI", "SC"})
        if (type.starts_with(t)) return true;
    return false;
}

}  // namespace

LineSteps::LineSteps(DocDesk& desk) : desk_(desk), s_(desk.state_), e_(desk.state_.line_entry) {}

// Each step returns the label of the step to run next. The loop ends when a step returns kLeft,
// and the entry step that leave() stored is then handed to the caller.
int LineSteps::run(int from) {
    for (int label = from; label != kLeft;) label = step(label);
    return leave_to_;
}

// Stores the destination before returning the stop label, so a step has to pass this result
// straight back to run(). Calling it without returning its value would let the line steps go on.
int LineSteps::leave(int entry_step) {
    leave_to_ = entry_step;
    return kLeft;
}

int LineSteps::step(int label) {
    switch (label) {
        case start: return r550();
        case next_line: return r565();
        case quantity: return r570();
        case article: return r580();
        case article_load: return r588();
        case description: return r595();
        case density15: return A600();
        case density_ambient: return B600();
        case unit: return r610();
        case product_type: return r605();
        case tank: return r607();
        case lot: return r608();
        case default_price: return r620();
        case price: return r625();
        case discount1: return discount(1);
        case discount2: return discount(2);
        case discount3: return discount(3);
        case vat_defaults: return r650();
        case vat_code: return r652();
        case vat_window: return r653();
        case vat_rate: return r660();
        case exemption: return r665();
        case packages: return r670();
        case calibre: return r675();
        case line_end: return r700();
        // A label with no step of its own ends line entry and starts the document entry over, so
        // the loop cannot spin on it.
        default: return leave(step::restart);
    }
}

// --- shared helpers ---------------------------------------------------------

LineSlot& LineSteps::current() { return s_.lines[static_cast<size_t>(e_.line - 1)]; }

long LineSteps::current_article() const {
    return archives::whole(s_.lines[static_cast<size_t>(e_.line - 1)].fattur.line_article);
}

// Compares with the code the line held when the cursor arrived. Retyping that code is no change,
// which is how r588 keeps a description already edited by hand.
bool LineSteps::article_changed() const { return current_article() != e_.previous_article; }

int LineSteps::screen_row() const { return kHeadingRow + e_.row; }

int LineSteps::edit(int row, int col, int width, std::string initial, int navigation_mode) {
    return desk_.edit(row, col, width, std::move(initial), navigation_mode);
}

std::string LineSteps::edited() const { return archives::trim(desk_.edited()); }

void LineSteps::show(int row, int col, std::string_view text, int foreground, int background) {
    desk_.show(row, col, text, foreground, background);
}

void LineSteps::bar(const std::string& tags) { desk_.show_bar(tags); }

void LineSteps::beep() { desk_.beep(); }

// The cursor arrives on `line`: the article it holds is the one a typed code
// is compared with.
void LineSteps::arrive(int line) {
    // The line number is set first because current_article() reads through it. A negative code is
    // taken as 0, so an empty line compares equal to a typed code of zero.
    e_.line = line;
    e_.previous_article = std::max(0L, current_article());
}

void LineSteps::show_page(int page) {
    e_.page = page;
    desk_.r39000((page - 1) * kPageRows + 1, page * kPageRows);
}

void LineSteps::page_indicator() {
    show(19, 10, format_mask("#", e_.page), 14, 4);
    show(19, 17, format_mask("###", e_.row) + " /  " + format_mask("###", e_.line), 14, 4);
}

// --- 550 to 566 -------------------------------------------------------------

int LineSteps::r550() {
    desk_.trace.enter(550);
    if ((s_.tipfat.doc_type.starts_with("FA") || s_.intfat.doc_variant == "R") && e_.hooks.CALRA) e_.hooks.CALRA();
    // Line and row start one before the first, because r565 raises both before the quantity field
    // opens.
    e_.line = 0;
    e_.row = 0;
    e_.page = 1;
    // An asterisk typed on a line that was then abandoned must not multiply the first quantity of
    // this run.
    e_.pack_multiplier = false;
    return next_line;
}

int LineSteps::r565() {
    desk_.trace.enter(565);
    if (e_.line + 1 > kLines) return leave(step::totals);
    ++e_.row;
    if (e_.row > kPageRows && e_.page < 4) {
        e_.row = 1;
        show_page(e_.page + 1);
    }
    arrive(e_.line + 1);
    return quantity;
}

// 566: from the first row of a page up to the last row of the page before.
void LineSteps::r566() {
    show_page(e_.page - 1);
    // One past the last row on purpose: both callers then take one off, which leaves the cursor on
    // row 25.
    e_.row = kPageRows + 1;
}

// --- the quantity field (567 to 572) -----------------------------------------

int LineSteps::r570() {
    desk_.trace.enter(570);
    LineSlot& l = current();
    const int row = screen_row();
    bar(s_.bars.lines);
    // last_stock is the figure the stock panel last showed, kept from the line entered before this
    // one, so a return is offered only after an article with stock has been displayed.
    const bool returns = desk_.settings.par_ca_with_return == "S" && s_.tipfat.doc_type.starts_with("CA") &&
                         e_.last_stock > 0;
    if (returns && e_.line > 1 && s_.lines[static_cast<size_t>(e_.line - 2)].fattur.line_qty.value > 0)
        show(row, 11, "F5 PER RESO", 15, 4);
    show(row, 1, std::string(9, ' '));
    if (!needs_exemption_reference(l)) l.fatdor.line_exemption_ref.clear();
    show(15, 95, archives::fit(l.fatdor.line_exemption_ref, 30), 0, 7);
    if (desk_.settings.par_mod_fuels == "S") {
        show(19, 122, format_mask("###.#####", l.fatdor.line_density15.value), 0, 7);
        show(20, 122, format_mask("###.#####", l.fatdor.line_density_ambient.value), 0, 7);
    }
    page_indicator();

    // A zero quantity opens as an empty field, so the operator does not have to delete a 0 first.
    const std::string initial = l.fattur.line_qty.value == 0 ? "" : archives::trim(l.fattur.line_qty.text);
    const int exit = edit(row, 1, -7, initial, 1);
    switch (exit) {
        case framework::kExitUp: return quantity_up();
        case 2:
            delete_line(s_.lines, e_.line);
            show_page(e_.page);
            // The same line number now holds what was the line below, so the article used for
            // comparison has to be taken again. Without this r588 would judge the new code against
            // the deleted line's article.
            arrive(e_.line);
            return quantity;
        case 3:
            // When the line cannot be inserted the grid is not redrawn and the cursor stays where
            // it was.
            if (!insert_line(s_.lines, e_.line)) {
                beep();
                return quantity;
            }
            show_page(e_.page);
            arrive(e_.line);
            return quantity;
        case 4: desk_.ARROTOND(); return quantity;
        case 5:
            // With returns on, F5 fills the line from the one above. Otherwise it falls out of the
            // switch and stores the typed quantity with its sign turned.
            if (returns) return return_line();
            break;
        case 7:
            if (!e_.hooks.ASS1) {
                beep();
                return quantity;
            }
            e_.hooks.ASS1(e_.line);
            return quantity;
        case 8:
            if (!e_.hooks.VCIST) {
                beep();
                return quantity;
            }
            e_.hooks.VCIST();
            return quantity;
        case 9: return leave(step::totals);
        case framework::kExitEsc: return leave(step::restart);
        case framework::kExitTab: return browse(-1);
        case framework::kExitPlus: return browse(+1);
        case framework::kExitEnter: break;
        default: return quantity;
    }
    std::string text = edited();
    if (exit == framework::kExitEnter && text.starts_with('*')) {
        // The multiplication waits until r588 has read the article, since the pack size is not
        // known yet. The asterisks are removed so that the rest reads as a number.
        e_.pack_multiplier = true;
        std::erase(text, '*');
    }
    float qty = archives::read_single(text);
    // F5 makes a positive quantity negative, 5 becoming -5; one typed as negative keeps its sign.
    if (exit == 5 && qty > 0) qty = -qty;
    l.fattur.line_qty = archives::number_field(qty);
    show(row, 1, format_mask("######.##", qty));
    return article;
}

// Up (or F1) in the quantity field.
int LineSteps::quantity_up() {
    // Going up from the first line re-enters the header at its VAT chargeability field. The header
    // runs until it leaves by itself, and the step it gives becomes the exit of the line steps as
    // well.
    if (e_.line == 1) return leave(HeaderSteps(desk_).run(HeaderSteps::vat_chargeability));
    if (e_.row == 1) r566();
    --e_.row;
    arrive(e_.line - 1);
    const LineSlot& l = current();
    const std::string description = l.fattur.line_description;
    const bool complete = l.fattur.line_qty.value != 0 && current_article() != 0 && l.fattur.line_price.value > 0 &&
                          !archives::trim(description).empty();
    // A line with quantity, article, price and description is re-entered at its VAT step, near its
    // end; an incomplete one starts again from the quantity.
    return complete ? vat_defaults : quantity;
}

// "-" and "+": the previous or next line's quantity, page by page.
int LineSteps::browse(int direction) {
    if ((direction < 0 && e_.line == 1) || (direction > 0 && e_.line == kLines)) return quantity;
    if (direction < 0 && e_.row == 1 && e_.page > 1) r566();
    if (direction > 0 && e_.row == kPageRows && e_.page < 4) {
        show_page(e_.page + 1);
        // Row 0 of the new page, so that adding the direction below gives row 1.
        e_.row = 0;
    }
    const int row = screen_row();
    // Puts the stored quantity back over anything typed but not entered, since browsing stores
    // nothing. The range is the 25 rows of the grid; after a page turn the row lies outside it,
    // and the redraw has already shown the quantities.
    if (row >= 22 && row <= 46) show(row, 1, format_mask("######.##", current().fattur.line_qty.value));
    e_.row += direction;
    arrive(e_.line + direction);
    return quantity;
}

// F5 on a purchase with returns: the line gives back the stock last shown
// of the line above's article.
int LineSteps::return_line() {
    LineSlot& l = current();
    l.fattur.line_qty = archives::number_field(-e_.last_stock);
    l.fattur.line_article = s_.lines[static_cast<size_t>(e_.line - 2)].fattur.line_article;
    // The quantity field opens again with the negative figure in it. Enter accepts it and goes on
    // to the article copied from the line above.
    return quantity;
}

// --- the article field (580 to 590) ------------------------------------------

int LineSteps::r580() {
    desk_.trace.enter(580);
    const int row = screen_row();
    bar(s_.bars.article);
    const long code = current_article();
    const int exit = edit(row, 11, -5, code > 0 ? std::to_string(code) : "");
    return article_key(exit, edited());
}

// Takes the exit and text as arguments because note_lines() also calls it, as if Enter had been
// pressed on the line's own code.
int LineSteps::article_key(int exit, std::string typed) {
    LineSlot& l = current();
    // On a DD a positive quantity needs an article, so Enter on a code of zero goes back to the
    // quantity. Text beginning with an asterisk passes, because it asks for a search.
    if (exit == framework::kExitEnter && s_.tipfat.doc_type.starts_with("DD") && l.fattur.line_qty.value > 0 &&
        archives::whole(typed) == 0 && !typed.starts_with('*')) {
        beep();
        return quantity;
    }
    // A lone asterisk acts as exit 9 and a lone apostrophe as exit 8. The exit is replaced before
    // the switch so that both reach list_search().
    if (typed == "*") exit = 9;
    else if (typed == "'") exit = 8;
    if (exit == framework::kExitEnter && typed.size() > 1 && typed.starts_with('*')) {
        const long found = prefix_article(std::string_view(typed).substr(1));
        if (found <= 0) return article;
        // The article found replaces the typed text, so it is stored by the same statements as a
        // code typed by hand.
        typed = std::to_string(found);
    }
    switch (exit) {
        // The typed code is dropped: r7100 receives the line as it is stored, and the quantity
        // opens again.
        case framework::kExitUp: {
            framework::ScreenState& screen = desk_.screen;
            LineRefresh options;
            options.article_lot_code = desk_.settings.par_code_on_invoice == "S";
            options.line_type = desk_.settings.par_mod_oil_packing == "S" || desk_.settings.par_mod_pomace == "S";
            options.order_to_supplier = s_.tipfat.doc_type.starts_with("OF");
            r7100(screen, desk_.archive, options, l, screen_row());
            return quantity;
        }
        case 2: return leave(step::totals);
        case 5: return note_lines();
        case 3: case 6: case 7: case 8: case 9: {
            const long chosen = list_search(exit);
            if (chosen < 0) return article;
            typed = std::to_string(chosen);
            break;
        }
        case framework::kExitEsc: return leave(step::restart);
        default: break;
    }
    // SRIC: the text becomes the line's article code.
    const long code = archives::whole(typed);
    // Zero or less is stored as blank. The upper limit is not tested here: r588 beeps at a code
    // beyond the archive and reopens the field, which then shows that code.
    l.fattur.line_article = code > 0 ? std::to_string(code) : "";
    show(screen_row(), 11, code > 0 ? format_mask("#####", static_cast<int>(code)) : std::string(5, ' '));
    return article_load;
}

// "*" and the first characters of an alternative code: the lowest-numbered
// article whose code begins with them.
long LineSteps::prefix_article(std::string_view prefix) {
    // Reads the articles one by one from number 1, so the time grows with the archive. The
    // comparison respects upper and lower case.
    archives::Artico a;
    for (long k = 1; k <= s_.article_count; ++k) {
        desk_.archive.get(kArticles, k);
        archives::L_6(desk_.archive.buffer(kArticles), a);
        if (a.art_alt_code.starts_with(prefix)) return k;
    }
    return -1;
}

// 585: the ready lists or the article search.
long LineSteps::list_search(int exit) {
    std::string message;
    long chosen = -1;
    const std::string terminal = archives::trim(desk_.terminal_number);
    // Exit 6 goes to the article search even when ready lists are on. The other keys each open
    // their own list, exit 3 using ARTICOLI3.CSV.
    if (desk_.settings.par_ready_lists == "S" && exit != 6) {
        if (!valid_terminal_number(terminal)) {
            message = "Numero di terminale non valido: " + terminal;
        } else {
            const std::string list = "ARTICOLI" + std::to_string(exit) + ".CSV";
            chosen = run_search_tool(list, "Lista_Articoli", desk_.terminal_hooks(), message, terminal);
        }
    } else if (s_.article_count > 0) {
        ArticleSearchContext context(desk_.archive);
        context.article_count = s_.article_count;
        context.in_stock_setting = desk_.settings.par_search_zero_stock;
        context.terminal_number = terminal;
        context.terminal = desk_.terminal_hooks();
        chosen = RIC_ART(context, exit);
        message = context.message;
    }
    if (!message.empty()) desk_.notice("RICERCA ARTICOLI", message);
    return chosen;
}

// F5: the invoice note lines 9 to 18 that hold text, the first as this
// line's description, the others in lines of their own below it.
int LineSteps::note_lines() {
    // Zero means that no note has been placed yet; afterwards it is the line the last note went
    // to, so the next one follows it and the notes keep their order.
    int after = 0;
    for (size_t i = 8; i < s_.note_lines.size(); ++i) {
        const std::string& text = s_.note_lines[i];
        if (archives::trim(text).empty()) continue;
        if (after == 0) {
            current().fattur.line_description = text;
            after = e_.line;
            continue;
        }
        const int placed = place_text_line(s_.lines, after, text);
        // With no room left the remaining notes are dropped, while those already placed stay in
        // the grid.
        if (placed == 0) {
            beep();
            break;
        }
        after = placed;
    }
    show_page(e_.page);
    // Passing the line's own code on as Enter still loads the article. As long as it is the code
    // held on arrival, r588 leaves the note text in place as the description.
    return article_key(framework::kExitEnter, std::to_string(std::max(0L, current_article())));
}

// 588, 590: the line's article read and checked.
int LineSteps::r588() {
    desk_.trace.enter(588);
    LineSlot& l = current();
    const long code = current_article();
    if (code < 0 || code > s_.article_count) {
        beep();
        return article;
    }
    if (code == 0) {
        // Clears what the previous line's article left behind, so the stock panel does not show
        // its figures beside an empty code.
        e_.article = {};
        e_.values = {};
    } else {
        desk_.archive.get(kArticles, code);
        archives::L_6(desk_.archive.buffer(kArticles), e_.article);
        float mill = 0;
        if (desk_.settings.par_shared_tanks == "S") {
            stock::StockContext context = desk_.stock_context();
            mill = stock::LEGFRA(context, stock::OilKindRun::totals_only).total(code);
        }
        // A stored line's own earlier unload is still in the article's stock.
        const float taken = archives::whole(l.previous_article) == code ? l.stock_reserved : 0;
        e_.values = r23000(e_.article, taken, mill);
        if (article_changed()) l.fattur.line_description = e_.article.art_description;
        // Only a new document takes the densities from the article; a stored one keeps those saved
        // with its lines.
        if (s_.new_document && desk_.settings.par_mod_fuels == "S") {
            l.fatdor.line_density15 = e_.article.art_conversion;
            l.fatdor.line_density_ambient = e_.article.art_density_ambient;
            show(19, 122, format_mask("###.#####", l.fatdor.line_density15.value), 0, 7);
            show(20, 122, format_mask("###.#####", l.fatdor.line_density_ambient.value), 0, 7);
        }
    }
    if (!needs_exemption_reference(l)) l.fatdor.line_exemption_ref.clear();
    stock_panel();
    // With a stock of 10, a quantity of 12 leaves -2 and goes back to the quantity field, while 10
    // leaves 0 and passes. The check runs only when the setting is "N".
    if (code > 0 && unloads_checked(s_.tipfat.doc_type) && desk_.settings.par_unload_zero_stock == "N" &&
        e_.values.stock - l.fattur.line_qty.value < 0) {
        beep();
        return quantity;
    }
    if (e_.pack_multiplier) {
        // Cleared even when the article has no pack size, so the request does not pass to the next
        // line. With packs of 12, a typed *3 becomes 36.
        e_.pack_multiplier = false;
        if (code > 0 && e_.values.pack_size > 0) {
            const float qty = l.fattur.line_qty.value * e_.values.pack_size;
            l.fattur.line_qty = archives::number_field(qty);
            show(screen_row(), 1, format_mask("######.##", qty));
        }
    }
    return description;
}

// The "ARTICOLO" box: opening, oil mill, loaded, unloaded, stock, pack size.
void LineSteps::stock_panel() {
    const ArticleValues& v = e_.values;
    const std::string_view mask = "#,###,###.##";
    show(12, 14, format_mask(mask, v.opening), 0, 7);
    if (desk_.settings.par_shared_tanks == "S")
        show(13, 14, format_mask(mask, v.oil_mill), 0, 7);
    show(14, 14, format_mask(mask, v.loaded), 0, 7);
    show(15, 14, format_mask(mask, v.unloaded), 0, 7);
    show(16, 14, format_mask(mask, v.stock), 14, 4);
    show(17, 14, format_mask("#####", v.pack_size), 0, 7);
    show(17, 20, archives::fit(e_.article.art_register_code, 3), 0, 7);
    show(17, 24, format_mask("##", v.field_170), 0, 7);
    // Outlives the line: on the next one r570 reads it to decide whether to offer a return, and
    // return_line() turns a stock of 40 into a quantity of -40.
    e_.last_stock = v.stock;
}

// 700: the line is done; the next one follows.
int LineSteps::r700() {
    desk_.trace.enter(700);
    return next_line;
}

}  // namespace qira::documents
