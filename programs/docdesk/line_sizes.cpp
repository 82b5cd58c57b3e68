// The sizes of a document line (44000): the grid that splits the line's
// quantity over its article's sizes, beside the stock of each; and the
// size stock moved by the lines' splits (45000), at the save of a new
// document or from the header's F5.
#include "archives/numtext.h"
#include "documents/document_types.h"
#include "documents/size_stock.h"
#include "framework/field_editor.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "programs/docdesk/docdesk.h"

namespace qira::documents {

namespace {

using framework::format_mask;

constexpr int kTop = 2;
constexpr int kLeft = 50;
constexpr int kTotalsRow = 23;
constexpr int kQtyColumn = 71;
constexpr int kText = 0, kBackground = 11;  // the message window's text colours

// A quantity of zero or less comes back as five blanks, so drawing it over an older figure wipes
// that figure from the column.
std::string quantity_text(float q) { return q > 0 ? format_mask("#####", q) : std::string(5, ' '); }

}  // namespace

void DocDesk::r44000(int line) {
    trace.enter(44000);
    LineSlot& l = state_.lines[static_cast<size_t>(line - 1)];
    const ArticleSizes sizes = read_article_sizes(archive, archives::whole(l.fattur.line_article));
    framework::SavedScreen saved =
        framework::FINAPRI(screen.screen(), framework::message_window(kTop, kLeft, 22, 77), "");
    // Index 0 lands on row 3. The rows must end above the totals on row 23, which leaves room for
    // 20 sizes.
    const auto row_of = [](int i) { return kTop + 1 + i; };  // i 0-based
    show(kTop, kLeft, "    TAGLIA    Esi  \xB3 Scarico", kText, kBackground);
    show(kTotalsRow, kLeft, " Totale            \xB3        ", kText, kBackground);
    for (int i = 0; i < sizes_per_article; ++i) {
        const size_t k = static_cast<size_t>(i);
        show(row_of(i), 51, format_mask("##", i + 1) + ". \xFA\xFA\xFA\xFA\xFA - \xFA\xFA\xFA\xFA\xFA \xB3 \xFA\xFA\xFA\xFA\xFA",
             kText, kBackground);
        show(row_of(i), 55, archives::fit(sizes.names[k], 5), kText, kBackground);
        if (sizes.stock[k] != 0) show(row_of(i), 63, format_mask("#####", sizes.stock[k]), kText, kBackground);
        if (l.size_split[k] > 0) show(row_of(i), kQtyColumn, quantity_text(l.size_split[k]), kText, kBackground);
    }
    show(kTotalsRow, 62, format_mask("######", sizes.total_stock()), kText, kBackground);
    // The total is taken from the line itself, as its quantity less what is still unsplit:
    // quantity 12 with 5 unsplit shows 7. It must therefore run after a new split value is stored,
    // not before.
    const auto show_split_total = [&] {
        show(kTotalsRow, 70, format_mask("######", l.fattur.line_qty.value - unsplit_quantity(l)), kText,
             kBackground);
    };
    show_split_total();

    int i = 0;
    for (;;) {
        const size_t k = static_cast<size_t>(i);
        const float current = l.size_split[k];
        // A size without a quantity proposes whatever is still unsplit, so Enter alone can finish
        // the split. A size that has one proposes its own. Nothing left to split gives an empty
        // field.
        const float prefill = current == 0 ? unsplit_quantity(l) : current;
        const int exit = edit(row_of(i), kQtyColumn, 5, prefill == 0 ? "" : archives::number_text(prefill));
        // Esc leaves without the completeness test. The quantities confirmed so far stay in the
        // line, since Enter writes straight into the slot and no copy is kept to go back to.
        if (exit == framework::kExitEsc) break;
        if (exit == framework::kExitUp) {
            // Moving up drops what was typed or proposed, so the stored quantity is drawn again
            // over it. Adding the size count before subtracting keeps the index from going
            // negative: from the first size the cursor wraps to the last.
            show(row_of(i), kQtyColumn, quantity_text(current), kText, kBackground);
            i = (i + sizes_per_article - 1) % sizes_per_article;
            continue;
        }
        // This exit closes the grid only once split_complete accepts the line; until then it beeps
        // and stays on the same size.
        if (exit == 9) {
            if (split_complete(l)) break;
            beep();
            continue;
        }
        if (exit != framework::kExitEnter) continue;
        const float typed = archives::read_single(edited());
        // The check comes before the store, so a refused quantity leaves the line as it was and
        // the same size is asked again.
        if (!size_quantity_fits(l, i, typed)) {
            beep();
            continue;
        }
        l.size_split[k] = typed;
        show(row_of(i), kQtyColumn, quantity_text(typed), kText, kBackground);
        show_split_total();
        i = (i + 1) % sizes_per_article;
    }
    framework::FINCHIU(screen.screen(), std::move(saved));
}

void DocDesk::r45000() {
    trace.enter(45000);
    // A receipt saved without unloading moves no stock, of sizes neither.
    if (state_.tipfat.doc_type.starts_with("RI") && state_.datfat.doc_receipt_unload == "N") return;
    // This method keeps no mark of an earlier posting: a call that gets past the receipt test
    // hands over all the lines, so the callers decide when stock moves.
    post_size_stock(archive, archives::trim(state_.tipfat.doc_type), state_.lines);
}

}  // namespace qira::documents
