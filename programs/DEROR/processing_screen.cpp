// LAVOR: the daily processing screen, one month of the season as 31 day
// rows beside the pomace entered and the stocks; a day's processing works
// out its products from the percentages, and its save moves them into the
// articles' and the receiving tank's stock.
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/numbers.h"
#include "programs/DEROR/deror.h"
#include "programs/DEROR/shared_records.h"
#include "stock/counters.h"
#include "stock/tank_check.h"

namespace qira::deror {

using namespace archives;

namespace {

constexpr std::string_view bar = "\xB3";
constexpr std::string_view double_bar = "\xBA";
const std::string quantity_mask = "#######.##";

// The grid's cells: the ten figures in their order, then the tank.
constexpr std::array<int, 10> figure_columns = {8, 19, 30, 41, 56, 67, 78, 89, 100, 111};
// The tank number sits between the crude oil, which ends at column 50, and the spent pomace at 56,
// with a bar on either side. It is not one of the ten figures, so it has its own column.
constexpr int tank_column = 52;
// The figures the user types (the others are worked out).
bool typed(size_t c) { return c == kProcessed || c == kCrudeOil || c == kSpent || c == kPits || c == kDestoned || c == kHexaneUsed; }
// Pomace figures are shown in quintals, hexane as it is.
float shown(size_t c, float v) { return c < kHexaneLoaded ? v / 100.0f : v; }

// One editable cell of a day row: where it stands on screen, how many characters it takes, and
// which of the day's texts it edits.
struct DayCell {
    int column, width;
    size_t text;  // in DayTexts
};
// LAV200 to LAV300 in order of editing.
constexpr std::array<DayCell, 7> day_fields = {{{19, 10, kDayProcessed}, {41, 10, kDayOil}, {52, 3, kDayTank},
                                                 {56, 10, kDaySpent}, {67, 10, kDayPits}, {78, 10, kDayDestoned},
                                                 {100, 10, kDayHexane}}};

std::string dots(size_t n) { return std::string(n, '\xFA'); }

// Builds one day row without values. The tank cell follows the crude oil, and the double bar after
// the destoned pomace parts the quintals from the cubic metres. The last separator is dropped,
// which leaves 113 characters, columns 8 to 120, the full width of the screen area.
std::string empty_row() {
    std::string row;
    for (size_t c = 0; c < figure_columns.size(); ++c) {
        row += dots(10);
        if (c == kCrudeOil) row += std::string(bar) + dots(3);
        row += c == kDestoned ? double_bar : bar;
    }
    row.pop_back();
    return row;
}

}  // namespace

// February falls in the season's second year, so that year decides its length: 24 gives 29 days,
// 23 gives 28. Months outside 1 to 12 give 0, which makes a day check against the result refuse
// every day.
int Deror::days_in_month(int month) const {
    static constexpr int days[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) return season_.second_year % 4 == 0 ? 29 : 28;
    return month >= 1 && month <= 12 ? days[month] : 0;
}

// Besides filling the inputs, this refreshes count_ from the archive, so a calculation started
// here works with the current number of movements.
ProcessingInputs Deror::processing_inputs() {
    ProcessingInputs in;
    in.season = season_;
    in.movement_count = count_ = movement_count(archive);
    in.hexane_article = stock::whole(pars_.article_hexane.text);
    in.hexane_carried = pars_.hexane_carried_forward.value;
    return in;
}

// Draws the fixed parts of the screen once per visit; LAV20, LAV30 and LAV50 then write over them
// for each month. Row 7 holds the carried-in figures, rows 10 to 40 the days (day d at 9 + d), row
// 41 the month's totals and row 42 those to carry forward.
void Deror::r10100() {
    trace.enter(10100);
    for (int row = 1; row <= 47; ++row) show(row, 1, std::string(120, ' '), 0, 7);
    framework::draw_box(screen, "1,1,5 ,50", 3,
                        " LAVORAZIONI Campagna " + season_.code.substr(0, 2) + "/" + season_.code.substr(2, 2) + " ");
    show(2, 2, "Giorno:", 0, 7);
    show(4, 2, "Mese  :", 0, 7);
    show(4, 24, "(PAGINA su/giu)", 0, 7);
    show(6, 7, bar, 0, 7);
    show(6, 8, "Quintali", 0, 7);
    show(6, 88, double_bar, 0, 7);
    show(6, 89, "Metri Cubi", 0, 7);
    // Heads a product's column with its article number and its percentage from the parameters, so
    // the user sees what the worked-out quantities come from.
    auto product = [&](int column, const Num& article, const Num& percent) {
        show(6, column,
             framework::format_mask("###", static_cast<int>(stock::whole(article.text))) + " " +
                 framework::format_mask("##.####", percent.value),
             0, 7);
    };
    product(40, pars_.article_pomace_oil, pars_.yield_pomace_oil);
    product(55, pars_.article_exhausted_pomace, pars_.yield_exhausted_pomace);
    product(66, pars_.article_pits, pars_.yield_pits);
    product(77, pars_.article_destoned_pomace, pars_.yield_destoned_pomace);
    product(99, pars_.article_hexane, pars_.hexane_per_kg);
    show(7, 1, "Riport", 0, 12);
    // The literals are split after each bar because a hex escape takes in every hex digit that
    // follows: written together, the D and e of Deror would become part of the character code.
    show(8, 1, "Giorno\xB3" "Deror     \xB3" "Deror     \xB3" "Giacenza  \xB3" "Olio Gregg\xB3   \xB3" "Esausta   \xB3"
               "Nocciolino\xB3" "Denocciol \xBA" "Esano     \xB3" "Esano     \xB3" "Giacenza  ", 0, 11);
    show(9, 1, "      \xB3   Entrata\xB3  Lavorata\xB3     Deror\xB3  Prodotto\xB3" "Cis\xB3  Prodotta\xB3  Prodotto\xB3"
               "  Prodotta\xBA  Caricato\xB3 Consumato\xB3     Esano", 0, 11);
    for (int d = 1; d <= 31; ++d) {
        show(9 + d, 3, framework::format_mask("##", d), 0, 7);
        show(9 + d, 7, std::string(bar) + empty_row(), 0, 7);
    }
    show(41, 1, "TotMes", 0, 11);
    show(42, 1, "da Rip", 0, 12);
}

void Deror::LAV20(int month) {
    show(4, 10, framework::format_mask("##", month), 14, 8);
    // The name's field is blanked first, or a short month name would leave the end of a longer one
    // behind it.
    show(4, 13, std::string(10, ' '), 0, 7);
    show(4, 13, tables.month_names[static_cast<size_t>(month)], 0, 7);
}

// Works out the month once, shows its three summary rows and hands the result back, so that LAV50
// draws the days from the same calculation.
ProcessingMonth Deror::LAV30(int month) {
    trace.enter("LAV30");
    ProcessingMonth p = CALCOLA(archive, processing_inputs(), month);
    auto figures_row = [&](int row, const ProcessingFigures& f, int fg, int bg) {
        for (size_t c = 0; c < f.size(); ++c)
            show(row, figure_columns[c], framework::format_mask(quantity_mask, shown(c, f[c])), fg, bg);
    };
    figures_row(7, p.carried_in, 15, 12);
    figures_row(41, p.month, 0, 11);
    figures_row(42, p.carried_forward(), 15, 12);
    // The line is cleared before the test, so the note of a month with excluded movements does not
    // stay when another month has none.
    show(3, 52, std::string(60, ' '), 0, 7);
    if (!p.skipped.empty())
        show(3, 52,
             "Movimenti esclusi (data errata o fuori campagna): " + std::to_string(p.skipped.size()), 12, 7);
    return p;
}

// Writes every cell of the 31 rows, with dots where there is no value, so nothing of the month
// shown before remains. The colours tell the figures the user types from the ones that are worked
// out.
void Deror::LAV50(int month, const ProcessingMonth& p) {
    trace.enter("LAV50");
    for (int d = 1; d <= 31; ++d) {
        const ProcessingFigures f = p.day(month, d);
        for (size_t c = 0; c < f.size(); ++c) {
            if (f[c] > 0)
                show(9 + d, figure_columns[c], framework::format_mask(quantity_mask, shown(c, f[c])), typed(c) ? 0 : 15,
                     typed(c) ? 15 : 8);
            else
                show(9 + d, figure_columns[c], dots(10), 0, 7);
        }
        const float tank = p.tank[static_cast<size_t>(month)][static_cast<size_t>(d)];
        if (tank > 0) show(9 + d, tank_column, framework::format_mask("###", tank), 0, 15);
        else show(9 + d, tank_column, dots(3), 0, 7);
    }
}

// The loop waits at the day field. Page keys change the month, a valid day opens edit_day, and
// redraw makes the whole month be worked out again at the top of the next turn.
int Deror::LAVOR() {
    trace.enter("LAVOR");
    framework::SavedScreen window = framework::FINAPRI(screen.screen(), framework::message_window(1, 1, 5, 5), "");
    archive.O(Lavs_slot);
    r10100();
    int month = season_.work_month;
    // The day is a member, so a later visit starts from the day last used; the work date supplies
    // it only while it is still 0.
    if (processing_day_ == 0) processing_day_ = static_cast<int>(stock::whole(work.work_date.substr(0, 2)));
    bool redraw = true;
    for (;;) {
        if (redraw) {
            LAV20(month);
            LAV50(month, LAV30(month));
            redraw = false;
        }
        trace.enter("LAV100");
        show_bar(bars_.empty);
        const int code = edit(2, 10, 2, std::to_string(processing_day_), 1);
        if (code == framework::kExitEsc) break;
        if (code == framework::kExitPageUp) {
            // Paging follows the season, not the calendar year: January goes back to December, and
            // September is the first month, where the key does nothing.
            if (month != 9) month = month == 1 ? 12 : month - 1, redraw = true;
            continue;
        }
        if (code == framework::kExitPageDown) {
            // Going forward, December leads to January and August is the last month.
            if (month != 8) month = month == 12 ? 1 : month + 1, redraw = true;
            continue;
        }
        const long day = stock::whole(edited());
        // The grid has 31 rows in any month, but the day must exist in this one, so 30 is refused
        // in February.
        if (day < 1 || day > days_in_month(month)) {
            beep();
            continue;
        }
        processing_day_ = static_cast<int>(day);
        edit_day(month, processing_day_);
        redraw = true;  // saved: the month again; left: the stored values again
    }
    framework::FINCHIU(screen.screen(), std::move(window));
    return kMainMenu;
}

// Edits a day on a local copy of its texts, taken from the LAVS record whose number is the month.
// ESC in any field returns false with nothing stored; the save comes after the last field has been
// accepted.
bool Deror::edit_day(int month, int day) {
    const int row = 9 + day;
    archive.get(Lavs_slot, month);
    Lavs lavs;
    L_73(archive.buffer(Lavs_slot), lavs);
    DayTexts texts = day_texts(lavs, day);
    // The stored stocks already have this amount taken off, so the limit below applies to the
    // increase. With 1000 stored and a lowest stock of 300, 1300 is accepted and 1301 refused.
    const float previous_processed = read_single(texts[kDayProcessed]);
    // The lowest stock from this day on through the season: a day cannot
    // process more than every later day can spare.
    auto lowest_stock_from_here = [&] {
        // August closes the season, so asking for month 8 takes in the later months as well as the
        // one on screen.
        const ProcessingMonth season = CALCOLA(archive, processing_inputs(), 8);
        float lowest = season.pomace_stock[static_cast<size_t>(month)][static_cast<size_t>(day)];
        bool after = false;
        // The months run in season order, not by number, so that "after" covers what really
        // follows: from 15 December the search goes on into January.
        for (int m : {9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8}) {
            for (int d = 1; d <= 31; ++d) {
                if (m == month && d == day) after = true;
                if (after) lowest = std::min(lowest, season.pomace_stock[static_cast<size_t>(m)][static_cast<size_t>(d)]);
            }
        }
        return lowest;
    };
    // The loop has no step of its own: k goes forward on an accepted value, back on Up, and stays
    // put to ask again after a refusal.
    for (size_t k = 0; k < day_fields.size();) {
        const DayCell& f = day_fields[k];
        static constexpr const char* labels[] = {"LAV200", "LAV210", "LAV215", "LAV220", "LAV230", "LAV240", "LAV300"};
        trace.enter(labels[k]);
        if (f.text == kDayTank) {
            const std::optional<long> tank = LAV215(row, texts);
            if (!tank) return false;
            // A negative answer means Up was pressed, and the field before the tank is the crude
            // oil.
            if (*tank < 0) {
                --k;
                continue;
            }
            ++k;
            continue;
        }
        show_bar(bars_.empty);
        const int code = edit(row, f.column, f.width, trim(texts[f.text]));
        if (code == framework::kExitEsc) return false;
        if (code == framework::kExitUp && k > 0) {
            --k;
            continue;
        }
        const std::string typed_text = trim(edited());
        const float value = read_single(typed_text);
        if (k == 0) {
            if (value - previous_processed > lowest_stock_from_here()) {
                beep();
                continue;
            }
            // The products are worked out again only when the processed quantity has changed, so
            // passing through this field keeps products the user has corrected by hand.
            if (value != previous_processed) texts = worked_out(value, pars_, texts);
        }
        texts[f.text] = typed_text;
        // The texts and the figures are numbered separately; the figure's number is needed for
        // shown() to choose the unit.
        const size_t c = f.text == kDayProcessed ? kProcessed : f.text == kDayOil ? kCrudeOil : f.text == kDaySpent ? kSpent
                         : f.text == kDayPits ? kPits : f.text == kDayDestoned ? kDestoned : kHexaneUsed;
        // Editing uses the stored quantity and the cell then shows quintals: 12345 typed as
        // processed pomace appears as 123.45. Hexane appears as typed.
        show(row, f.column, value > 0 ? framework::format_mask(quantity_mask, shown(c, value)) : dots(10), 0,
             value > 0 ? 15 : 7);
        ++k;
    }
    // The day and the stock it moves, whole or not at all.
    std::vector<std::string> notes;
    save_whole([&] { notes = save_day(archive, month, day, texts, day_targets(pars_, article_count_, tank_count_)); });
    // The notes are shown after save_whole has returned, so no message waits for a key in the
    // middle of the save.
    for (const std::string& note : notes) notice("LAVORAZIONI", note);
    return true;
}

// The receiving tank of the day's crude oil: its number (0 for none), -1
// to go back to the oil, none for ESC.
std::optional<long> Deror::LAV215(int row, DayTexts& texts) {
    const float oil = read_single(texts[kDayOil]);
    // Without oil there is nothing to receive, so a tank kept from before is dropped before the
    // field opens.
    if (oil == 0) texts[kDayTank].clear();
    for (;;) {
        show_bar(bars_.tank);
        const int code = edit(row, tank_column, 3, trim(texts[kDayTank]));
        if (code == framework::kExitEsc) return std::nullopt;
        if (code == framework::kExitUp) return -1;
        if (code == 8) {
            // The tank list without the pomace stock update: the program's
            // own settings stay as they are.
            stock::StockContext context = stock_context();
            context.settings.pomace_processing = false;
            const stock::TankCheckResult listed = stock::LCIST(context, 0, 0);
            if (!listed.error.empty()) notice("CISTERNE", listed.error);
            // The choice from the list only fills the text; the field is then edited again, so it
            // passes the same checks as a typed number.
            if (listed.choice > 0) texts[kDayTank] = std::to_string(listed.choice);
            continue;
        }
        const long tank = stock::whole(edited());
        if (tank <= 0) {
            // A day with crude oil needs a tank to put it in, so the field can be left empty only
            // when the oil is zero.
            if (oil > 0) {
                beep();
                continue;
            }
            texts[kDayTank].clear();
            show(row, tank_column, dots(3), 0, 7);
            return 0;
        }
        Cister record;
        // The record is read only when the number lies within the tank count; a higher number is
        // refused below without touching the archive.
        if (tank <= tank_count_) {
            archive.get(Cister_slot, tank);
            L_82(archive.buffer(Cister_slot), record);
        }
        // Only tanks of category 8 can receive the oil. The range is tested first, so the empty
        // record of a number beyond the count is not consulted.
        if (tank > tank_count_ || stock::whole(record.tank_category.text) != 8) {
            beep();
            continue;
        }
        // The number is written back from its value, so "007" is stored as "7".
        texts[kDayTank] = std::to_string(tank);
        show(row, tank_column, framework::format_mask("###", static_cast<int>(tank)), 0, 15);
        return tank;
    }
}

}  // namespace qira::deror
