// The till screen, the movement prompt, the movement list with the receipt
// total, and the line shown in the input row.
#include "archives/numtext.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "programs/tilldesk/receipt.h"
#include "programs/tilldesk/tilldesk.h"

namespace qira::tilldesk {

namespace {

// Rows 3 to 42 hold forty movements; the page keys in r120 step by the same forty, so the two must
// change together.
constexpr int kListTop = 3, kListBottom = 42, kInputRow = 44, kTotalRow = 47;
constexpr std::string_view kAmountMask = "####,###.##";
constexpr std::string_view kQuantityMask = "####.##";

// A row of empty columns between vertical bars, 94 wide.
std::string empty_columns() {
    std::string row(94, ' ');
    // Columns are counted from 1, the string from 0. Each bar stands just before a field: those at
    // 7, 13 and 58 precede the fields shown at 8, 14 and 59.
    for (int column : {7, 13, 58, 65, 71, 74, 82}) row[static_cast<size_t>(column - 1)] = '\xB3';
    return row;
}

// Pads or cuts to exactly width, so a shorter text also wipes what a longer one left on the row.
std::string fitted(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

}  // namespace

// Steps hand back the next step instead of calling each other: redraw lists and returns prompt,
// and a value not named here ends the program.
int TillDesk::run_step(int step) {
    switch (step) {
    case step::redraw: return r100();
    case step::prompt: return r120();
    default: return framework::kExitStep;
    }
}

// 10000: the screen of the till.
void TillDesk::r10000() {
    trace.enter(10000);
    screen.screen().fill(1, 1, 49, 120, console::Cell{' ', console::make_attr(7, 0)});
    const int head_fg = 0, head_bg = 11;
    show(1, 1, fitted(" Num.  Articolo", 94), head_fg, head_bg);
    show(2, 1, fitted(" Mov.", 94), head_fg, head_bg);
    show(2, 59, "Data   Tagl  UM Q.ta'   Importo", head_fg, head_bg);
    const std::string empty = empty_columns();
    for (int row = kListTop; row <= kListBottom; ++row) show(row, 1, empty, 1, 15);
    show(43, 1, std::string(94, '\xC4'), 15, 1);
    show(kInputRow, 1, empty, 15, 1);
    show(45, 1, std::string(94, '\xC4'), 15, 1);
    show(kTotalRow, 1, std::string(120, ' '), 15, 1);
    show(kTotalRow, 61, "TOTALE SCONTRINO Euro", 15, 1);
}

// 100: the whole screen again, then the list and the prompt.
int TillDesk::r100() {
    trace.enter(100);
    r10000();
    show(kTotalRow, 1, framework::DATBAR(work.work_date), 15, 1);
    show_bar(bars_.prompt);
    const long count = movement_count();
    show(45, 1, framework::format_mask("######", static_cast<int>(count)), 15, 1);
    // With 120 movements, 121 is proposed and 81 to 120 are listed. next_new_ keeps this number
    // until the next redraw, which lets r150 take it as a new line even if the count has grown
    // since.
    proposed_ = next_new_ = count + 1;
    last_listed_ = count;
    r46000(last_listed_);
    return step::prompt;
}

// 120: the movement number to work on.
int TillDesk::r120() {
    trace.enter(120);
    show(kTotalRow, 83, framework::format_mask(kAmountMask, receipt_total_), 15, 1);
    const int code = edit(kInputRow, 1, 6, std::to_string(proposed_), 1);
    // Counted after the edit, not before, because another till may have added movements while this
    // one waited for a key.
    const long count = movement_count();
    switch (code) {
    case 2: return r49000();
    case 9:
        // The new receipt starts after the last movement, so its range is empty and the total
        // falls to 0 until a line is saved.
        receipt_first_ = count + 1;
        r46000(last_listed_);
        return step::prompt;
    case framework::kExitEsc: return framework::kExitStep;
    case framework::kExitPageUp:
        // From 121 the proposal goes to 81 and the list shows 42 to 81. It stops at 40, so the
        // page stays full: from 60 it goes to 40, not 20.
        if (proposed_ >= 41) {
            proposed_ = std::max(40L, proposed_ - 40);
            last_listed_ = proposed_;
            r46000(last_listed_);
        }
        return step::prompt;
    case framework::kExitPageDown:
        // Stops at the last movement: with 120 of them, 100 goes to 120. At the last one or at the
        // new number the key does nothing.
        if (proposed_ < count) {
            proposed_ = std::min(count, proposed_ + 40);
            last_listed_ = proposed_;
            r46000(last_listed_);
        }
        return step::prompt;
    case framework::kExitTab:
        if (proposed_ > 1) {
            // Only shows the earlier movement in the input row and proposes its number; it is
            // opened for change when the number is confirmed and reaches r150.
            --proposed_;
            r47000(proposed_, false);
            r48000();
        }
        return step::prompt;
    case framework::kExitPlus:
        // Never steps past the last saved movement, so this key cannot reach a new line.
        if (proposed_ < count) {
            ++proposed_;
            r47000(proposed_, false);
            r48000();
        }
        return step::prompt;
    default: return r150(archives::whole(edited()));
    }
}

// 46000: the forty movements ending at `last`, and the receipt total of the
// movements from the receipt's first to `last`.
void TillDesk::r46000(long last) {
    trace.enter(46000);
    // The total covers the whole receipt up to last, even the part scrolled off the forty rows.
    // Paging back lowers it, to 0 once last is before the receipt's first movement.
    receipt_total_ = receipt_total(archive, receipt_first_, last);
    archives::Movban movement;
    show(kTotalRow, 83, framework::format_mask(kAmountMask, receipt_total_), 15, 1);
    show(45, 1, framework::format_mask("######", static_cast<int>(movement_count())), 15, 1);
    const std::string empty = empty_columns();
    for (int row = kListBottom; row >= kListTop; --row) {
        // The bottom row shows last and the rows above count down. With last = 5 only rows 38 to
        // 42 are filled; the others have n below 1 and keep what is on screen.
        const long n = last - (kListBottom - row);
        if (n < 1) continue;
        archive.get(archives::Movban_slot, n);
        archives::L_15(archive.buffer(archives::Movban_slot), movement);
        // Movements of the current receipt get a background of their own, which sets them apart
        // from earlier sales.
        const bool in_receipt = n >= receipt_first_;
        const int fg = in_receipt ? 0 : 1, bg = in_receipt ? 14 : 15;
        show(row, 1, empty, fg, bg);
        show(row, 1, framework::format_mask("######", static_cast<int>(n)), fg, bg);
        const long article = archives::whole(movement.sale_article.text);
        // A cancelled movement has no article: it keeps its number on an otherwise empty row, so
        // the numbering shows no gap.
        if (article <= 0) continue;
        const archives::Artico item = read_article(article);
        show(row, 8, framework::format_mask("#####", static_cast<int>(article)), fg, bg);
        show(row, 14, fitted(item.art_description, 44), fg, bg);
        show(row, 59, fitted(movement.sale_date, 6), fg, bg);
        show(row, 66, fitted(archives::nul_to_blank(movement.sale_size), 5), fg, bg);
        show(row, 72, fitted(item.art_unit, 2), fg, bg);
        show(row, 75, framework::format_mask(kQuantityMask, archives::read_single(movement.sale_quantity.text)), fg,
             bg);
        show(row, 83, framework::format_mask(kAmountMask, archives::read_single(movement.sale_amount)), fg, bg);
    }
}

// 48000: the line in the input row and the rows around it.
void TillDesk::r48000() {
    trace.enter(48000);
    show(43, 8, line_.alt_code2, 15, 1);
    show(45, 8, line_.location, 15, 1);
    // Right-aligned to end at column 36: five characters start at 32. Beyond 29 it would start
    // left of column 8, where the location begins, so it is not shown.
    if (line_.origin.size() <= 29) show(45, 37 - static_cast<int>(line_.origin.size()), line_.origin, 15, 1);
    show(kInputRow, 8, framework::format_mask("#####", static_cast<int>(line_.article)), 15, 1);
    // 51 characters reach column 64, over the date field as well, so the date of an earlier line
    // is wiped; r290 shows the date when it is edited.
    show(kInputRow, 14, fitted(line_.description, 51), 15, 1);
    show(kInputRow, 66, fitted(line_.size, 5), 15, 1);
    show(kInputRow, 72, fitted(line_.unit, 2), 15, 1);
    show(kInputRow, 75, framework::format_mask(kQuantityMask, line_.quantity), 15, 1);
    show(kInputRow, 83, framework::format_mask(kAmountMask, line_.amount), 15, 1);
    show(kTotalRow, 1, framework::DATBAR(work.work_date), 15, 1);
}

}  // namespace qira::tilldesk
