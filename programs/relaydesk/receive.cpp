// The receive (200 after "S"): the order file fetched into the working
// folder, its lines and fields counted, the question (250), and the load
// of its new orders.
#include <cstdio>

#include "archives/record.h"
#include "framework/windows.h"
#include "programs/relaydesk/exchange.h"
#include "programs/relaydesk/order_file.h"
#include "programs/relaydesk/order_loading.h"
#include "programs/relaydesk/relaydesk.h"

namespace qira::relaydesk {

namespace {

// 50u << 20 is 52,428,800 bytes, the limit handed to ftp::download.
constexpr std::uint64_t kMaxOrderFile = 50u << 20;  // far above a season's orders
constexpr size_t kRefusedShown = 20;

// Right-aligned in five columns, so a progress count redrawn in the same place covers the one
// before: 12 gives three blanks and "12".
std::string five(long n) {
    char text[16];
    std::snprintf(text, sizeof text, "%5ld", n);
    return text;
}

}  // namespace

// Downloads, saves, counts, asks and loads, in that order; a failed download or save ends through
// finish before load_orders is reached. The orders are read from `bytes` in memory, not from the
// saved file.
int RelayDesk::receive() {
    trace.enter("200R");
    framework::WindowDescriptor w = framework::window_at(1, 1, 10, 50);
    w.title_position = 1;
    w.shadow_colour = 8;
    w.text_colour = w.frame_colour = w.title_colour = 176;
    framework::SavedScreen window = framework::FINAPRI(screen.screen(), w, "RICEZIONE DATI");
    show(4, 4, archives::fit("Ricezione di " + orders_name() + " ...", 44), 0, 11);
    // Sent to the screen now, because the download that follows keeps the program busy until it
    // ends.
    console.flush();
    archives::Invisi settings;
    read_record_1(archives::Invisi_slot, settings, archives::L_88);
    const ftp::Server server = server_of(settings);
    std::string bytes;
    const ftp::Result got = ftp::download(server, orders_name(), bytes, kMaxOrderFile);
    // Closed before the result is looked at, so the window goes on success and on failure alike.
    framework::FINCHIU(screen.screen(), std::move(window));
    if (!got.ok) return finish(6, {"Ricezione non riuscita: " + got.message, "Nessun ordine caricato"}, true);
    // A terminal without a suffix uses "0", so the work name keeps its middle part.
    const std::string suffix = terminal_suffix().empty() ? "0" : terminal_suffix();
    if (const std::string problem = write_whole(orders_name(), bytes, suffix); !problem.empty())
        return finish(6, {problem, "Nessun ordine caricato"}, true);

    const OrderFile file = read_order_file(bytes);
    show(6, 14, "Records " + std::to_string(file.line_count), 7, 0);
    show(7, 14, "Items   " + std::to_string(file.field_count), 7, 0);
    if (!got.encrypted) show(8, 14, "Connessione non cifrata: utente e password sono passati in chiaro", 7, 0);

    // 250
    trace.enter("250");
    for (;;) {
        show_bar(tags_);
        show(9, 14, "Inserimento nuovi Ordini [S/N]: ", 7, 0);
        field.upper_case = 1;
        const int exit = edit(9, 46, -1, "N");
        // Leaving here loads nothing, but the received file stays in the working folder.
        if (exit == framework::kExitEsc) return framework::kExitStep;
        if (exit != framework::kExitEnter) continue;
        if (archives::trim(edited()) == "N") return framework::kExitStep;
        break;
    }
    // The first callback redraws the progress and flushes it at once; the second passes the writes
    // of one order at a time to save_whole.
    const LoadReport report = load_orders(
        archive, file,
        [&](long line, long lines) {
            show(11, 14, five(line) + " / " + five(lines), 7, 0);
            console.flush();
        },
        [&](const std::function<void()>& order) { save_whole(order); });
    beep();
    show(13, 14, " Nuovi Ordini Inseriti: " + five(report.inserted) + ". ", 12, 15);
    // `row` moves only for lines really shown: with no dropped lines the refused orders start at
    // 14, otherwise at 15.
    int row = 14;
    if (file.dropped_lines > 0) show(row++, 14, " Righe scartate: " + std::to_string(file.dropped_lines) + " ", 12, 15);
    for (size_t i = 0; i < report.refused.size() && i < kRefusedShown; ++i)
        show(row++, 14, archives::fit(" " + report.refused[i] + " (non caricato) ", 100), 15, 4);
    // With 23 refused orders, 20 are listed and this line reports the other 3.
    if (report.refused.size() > kRefusedShown)
        show(row++, 14, " ... e altri " + std::to_string(report.refused.size() - kRefusedShown) + " ordini non caricati ",
             15, 4);
    framework::wait_for_key(console);
    return framework::kExitStep;
}

}  // namespace qira::relaydesk
