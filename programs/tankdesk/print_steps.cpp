// The two prints of the tank program through the print job: the stock
// situation (F3 in the main loop) and the movement card of the tank shown
// (F3 on its description). Both only read the files.
#include "framework/print_job.h"
#include "framework/windows.h"
#include "programs/tankdesk/prints.h"
#include "programs/tankdesk/tankdesk.h"
#include "stock/tank_moves.h"

namespace qira::tankdesk {

std::vector<archives::Movcist> TankDesk::all_movements() {
    std::vector<archives::Movcist> moves;
    const long count = stock::tank_movement_count(archive);
    moves.reserve(static_cast<size_t>(count));
    for (long k = 1; k <= count; ++k) {
        archive.get(archives::Movcist_slot, k);
        archives::L_85(archive.buffer(archives::Movcist_slot), moves.emplace_back());
    }
    return moves;
}

// 41000: every tank.
void TankDesk::r41000() {
    trace.enter(41000);
    std::vector<archives::Cister> tanks(static_cast<size_t>(tank_count()));
    for (size_t t = 0; t < tanks.size(); ++t) {
        archive.get(archives::Cister_slot, static_cast<long>(t + 1));
        archives::L_82(archive.buffer(archives::Cister_slot), tanks[t]);
    }
    print_lines("1..1.1", stock_situation(tanks, all_movements(), work.work_date));
}

// 42000: the tank shown.
void TankDesk::r42000(long n) {
    trace.enter(42000);
    archive.get(archives::Cister_slot, n);
    archives::Cister tank;
    archives::L_82(archive.buffer(archives::Cister_slot), tank);
    print_lines("1..11.", movement_card(n, tank, all_movements(), [this](long code) { return party_name(code); },
                                        work.work_date));
}

void TankDesk::print_lines(const std::string& options, const std::vector<std::string>& lines) {
    framework::SavedScreen kept = framework::FINAPRI(screen.screen(), framework::window_at(1, 1, 5, 5), "");
    framework::PrintJob job = terminal_print_job(options);
    // Both prints are meant for the printer: where there is none, the
    // destination is asked below the quantities, so the print can be seen.
    job.prompt_screen = &screen.screen();
    job.prompt_hooks = prompt_hooks();
    job.prompt_row = 36;
    job.prompt_column = 3;
    job.prompt_colour = console::make_attr(0, 11);
    framework::Outcome outcome = job.STAWW();
    if (outcome.ok && !job.destination_a.empty() && job.destination_a != "N") {
        for (const std::string& l : lines) job.line(l);
        outcome = job.STAWWS();
    }
    framework::FINCHIU(screen.screen(), std::move(kept));
    if (!outcome.ok) notice("ATTENZIONE", outcome.message);
}

}  // namespace qira::tankdesk
