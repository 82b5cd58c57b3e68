// LCIST: the tank stock check run as its callers ask for it.
#include <optional>
#include <stdexcept>
#include <string>

#include "archives/amounts.h"
#include "archives/counters.h"
#include "archives/numtext.h"
#include "framework/windows.h"
#include "platform/dialog/cp1252.h"
#include "stock/notice_window.h"
#include "stock/report_print.h"
#include "stock/search_tool.h"
#include "stock/tank_check.h"
#include "stock/text_files.h"

namespace qira::stock {

using namespace archives;

namespace {

// ALCIS: the check cannot go on; the user is told and nothing is written.
void ALCIS(StockContext& context, long tank, long tank_count) {
    context.enter("ALCIS");
    if (!context.screen) return;
    framework::MessageLayout layout;
    layout.spacing = 2;
    layout.beep = false;
    framework::message_box(context.screen->console, framework::plain_window(10, 10, 18, 57, notice_colour),
                           "ATTENZIONE!!!",
                           "La cisterna " + std::to_string(tank) + " non esiste.\nCisterne memorizzate " +
                               std::to_string(tank_count) + "\nNON E' POSSIBILE PROSEGUIRE CON IL CONTROLLO",
                           layout);
}

// A tank total as the decimals its movements add up to, with the leading
// blank of one not negative; the stored text when it holds that figure
// already, so that a check that finds nothing changed changes no byte.
std::string tank_total_text(double sum, const std::string& stored, std::string_view field) {
    const size_t width = field_layout(Cister_slot, field).width;
    const Decimal value = rounded(decimal_of(sum), 6);
    if (decimal_text(stored) == value) return stored;
    try {
        return amount_text(value, width, true, 0);
    } catch (const std::range_error&) {
        return number_text_blank(static_cast<float>(sum));  // beyond the field: its exponent form
    }
}

// The new totals into the tank records.
void write_tank_records(StockContext& context, TankCheck& check) {
    Archive& a = context.archive;
    a.O(archives::Cister_slot);
    for (long t = 1; t <= check.tank_count(); ++t) {
        Cister& r = check.records[static_cast<size_t>(t - 1)];
        const TankTotals& q = check.tanks[static_cast<size_t>(t - 1)];
        r.tank_load_kg.text = tank_total_text(q.loads, r.tank_load_kg.text, "tank_load_kg");
        r.tank_mill_kg.text = tank_total_text(q.oil_mill, r.tank_mill_kg.text, "tank_mill_kg");
        r.tank_unload_kg.text = tank_total_text(q.unloads, r.tank_unload_kg.text, "tank_unload_kg");
        a.get(archives::Cister_slot, t);
        W_82(r, a.buffer(archives::Cister_slot));
        a.put(archives::Cister_slot, t);
    }
}

}  // namespace

std::string print_tank_report(StockContext& context, const TankCheck& check, long tank) {
    context.enter("RICIS");
    return print_report(context, "15", tank_report(check, tank, context.company_name, context.work_date));
}

namespace {

void run_check(StockContext& context, int wait_window, long report_tank, TankCheckResult& result) {
    context.enter("LCIST");
    std::optional<WaitWindow> waiting;
    if (wait_window == 1) waiting.emplace(context.screen, "Controllo cisterne in esecuzione...");
    result.check = compute_tank_check(context, report_tank);
    TankCheck& check = result.check;
    if (check.missing_tank > 0) {
        waiting.reset();
        ALCIS(context, check.missing_tank, check.tank_count());
        check.notes.push_back("La cisterna " + std::to_string(check.missing_tank) +
                              " non esiste: controllo cisterne interrotto");
        return;
    }
    if (report_tank > 0) {
        result.error = print_tank_report(context, check, report_tank);
        return;
    }
    read_oil_mill_quantities(context, check);
    // Both files are made whole before anything is written, and the tank
    // records only once both are in place.
    const bool list_shown = wait_window != 1;
    const std::string list = "CISTERNE" + context.terminal_suffix + ".CSV";
    // The list in the code page the search tool reads.
    if (!write_text_file(list, dialog::cp437_to_cp1252(tank_list_csv(check, list_shown)), result.error) ||
        !write_text_file("CISTQ", tank_quantities(check), result.error))
        return;
    write_tank_records(context, check);
    context.enter("FIVVV");
    waiting.reset();
    if (list_shown) {
        const SearchChoice choice = choose_from_list(list, "Cisterne", context.terminal, context.terminal_suffix);
        result.error = choice.message;
        result.choice = static_cast<int>(choice.key);
    }
}

}  // namespace

TankCheckResult LCIST(StockContext& context, int wait_window, long report_tank) {
    TankCheckResult result;
    try {
        run_check(context, wait_window, report_tank, result);
    } catch (const DataFileError& e) {
        result.error = e.what();
    }
    return result;
}

}  // namespace qira::stock
