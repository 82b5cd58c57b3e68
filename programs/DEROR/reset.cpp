// AZZERA: the reset of the season's movements, after "SI", with its backup
// named in the window.
#include <ctime>

#include "platform/paths/paths.h"
#include "programs/DEROR/deror.h"
#include "programs/DEROR/season_reset.h"
#include "programs/DEROR/shared_records.h"
#include "stock/tank_check.h"

namespace qira::deror {

namespace {

// Gives local time in a form fit for a file name that also sorts by time, such as 20240131-154500.
std::string now_stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

// Asks, resets, then brings the program's own state into line: the movement count is read again,
// and tanks and articles are recalculated or the user is told to do it.
int Deror::AZZERA() {
    trace.enter("AZZERA");
    show_bar(bars_.empty);
    framework::SavedScreen window = framework::FINAPRI(screen.screen(), framework::message_window(10, 20, 18, 72),
                                                       "AZZERAMENTO MOVIMENTI DEROR");
    show(12, 22, "ATTENZIONE! Questa fase annulla tutti i Movimenti", 0, 11);
    show(13, 22, "            Deror memorizzati.                   ", 0, 11);
    show(14, 22, "            Prima ne viene fatta una copia.      ", 0, 11);
    show(15, 22, "Chiudere DEROR sugli altri terminali.", 0, 11);
    // Capitals are forced for this one answer, so that "si" counts as "SI", and switched off again
    // before anything else uses the field.
    field.upper_case = 1;
    const bool go = answered_si(16, 22, "PROCEDO CON L'ANNULLAMENTO [SI/NO]: ", 0, 11);
    field.upper_case = 0;
    framework::FINCHIU(screen.screen(), std::move(window));
    if (!go) return kMainMenu;

    const SeasonReset done =
        reset_season(archive, paths::map_windows_path("C:\\QIRA\\BACKUP"), now_stamp(), terminal_number);
    // The count is read again before the error is looked at, so it matches the archive whether or
    // not the reset went through.
    count_ = movement_count(archive);
    if (!done.error.empty()) {
        notice("AZZERAMENTO", done.error + "\nNessun file cancellato");
        return kMainMenu;
    }
    std::string recomputed;
    if (settings.par_mod_pomace == "S") {
        stock::StockContext context = stock_context();
        const stock::TankCheckResult checked = stock::LCIST(context, 1, 0);
        // By now the movements are gone, so a failed recalculation does not undo the reset: its
        // reason takes the place of the confirmation in the final message.
        recomputed = checked.error.empty() ? "Cisterne e articoli ricalcolati." : checked.error;
    } else {
        recomputed = "Eseguire il controllo cisterne e articoli.";
    }
    framework::MessageLayout layout;
    message_box(framework::message_window(10, 10, 20, 100), "AZZERAMENTO ESEGUITO",
                "Copia dei movimenti: " + done.backup.string() + "\n" + recomputed +
                    "\nChiudere DEROR sugli altri terminali.",
                layout);
    return kMainMenu;
}

}  // namespace qira::deror
