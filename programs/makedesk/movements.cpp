// CRMOV: the window of the warehouse-movement run, its date range and the
// run itself (gathering.h).
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "programs/makedesk/gathering.h"
#include "programs/makedesk/makedesk.h"
#include "programs/makedesk/screen_text.h"

namespace qira::makedesk {

using archives::fit;
using archives::trim;

void MakeDesk::CRMOV() {
    trace.enter("CRMOV");
    framework::SavedScreen window = framework::FINAPRI(screen.screen(), framework::message_window(5, 9, 14, 70),
                                                       "CREAZIONE MOVIMENTI DI MAGAZZINO");
    show_bar(bars_.empty);
    show(6, 11, "ELABORAZIONE OPERAZIONI DI PRODUZIONE:", 0, 11);
    show(8, 11, "Dalla Data: " + dots(2) + "/" + dots(2) + "/" + dots(2), 0, 11);
    show(10, 11, " Alla Data: " + dots(2) + "/" + dots(2) + "/" + dots(2), 0, 11);
    // CR01 and CR05: the range, remembered for the run.
    int f = 0;
    while (f < 2) {
        const int row = f == 0 ? 8 : 10;
        // A reference to the member, so an accepted date is kept in the object at once. It is
        // offered again when the window is next opened, and stays even if Esc then leaves the
        // other row.
        std::string& date = f == 0 ? from_date_ : to_date_;
        const int key = edit_date(row, 23, trim(date), 0, 11);
        if (key == framework::kExitEsc) {
            framework::FINCHIU(screen.screen(), std::move(window));
            return;
        }
        // Going back redraws the second row from the stored date, which drops whatever was typed
        // there without checking it.
        if (key == framework::kExitUp && f == 1) {
            show(row, 23, framework::DATBAR(date), 0, 11);
            f = 0;
            continue;
        }
        const std::string typed = edited();
        // The calendar check comes first, so DATNUM is applied only to a date that passed it. The
        // end is compared with the start just accepted; equal dates pass and give a range of one
        // day.
        if (typed.empty() || framework::r21000(typed) != 0 ||
            (f == 1 && framework::DATNUM(typed) < framework::DATNUM(from_date_))) {
            beep();
            continue;
        }
        date = typed;
        ++f;
    }
    // CR10 to REGIS: the passes.
    archive.get(archives::Indfat_slot, 1);
    archives::Indfat counters;
    archives::L_11(archive.buffer(archives::Indfat_slot), counters);
    // The production count is read from INDFAT record 1 after the range is accepted, not when the
    // window opens, and is handed to the run as its number of productions.
    const long count = archives::whole(counters.production_count);
    std::string failure;
    // Declared outside the try block because the notice after a failure still needs its document
    // count.
    RunResult done;
    try {
        create_movements(archive, count, framework::DATNUM(from_date_), framework::DATNUM(to_date_), one_litre_,
                         stock_.layout, done, [&](const Gathered& g) {
                                    // The progress rows describe a group by the last production in
                                    // its list. back() needs a list that is not empty, so a group
                                    // passed here must hold at least one production.
                                    const long first = g.productions.back();
                                    const archives::Produ r = read_production(first);
                                    const archives::Artico a = read_article(archives::whole(r.prod_article.text));
                                    show(12, 11, fit(std::to_string(archives::whole(r.prod_article.text)) + " " +
                                                         trim(archives::nul_to_blank(a.art_description)),
                                                     58),
                                         0, 11);
                                    show(13, 11, fit(trim(r.prod_lot) + " " + std::string(1, g.document.oil_kind) + " " +
                                                         framework::format_mask("#####.##", g.litres),
                                                     58),
                                         0, 11);
                                    // The callback returns nothing, so this box only informs the
                                    // operator: the run goes on once it is closed.
                                    if (g.no_litre_article)
                                        message_box(framework::alert_window(20, 20, 24, 100), "ATTENZIONE",
                                                    "manca l'articolo da 1 litro del tipo olio " +
                                                        std::string(1, g.document.oil_kind) +
                                                        ": la produzione va come S7",
                                                    framework::MessageLayout{});
                                },
                         [&](const std::function<void()>& pass) { save_whole(pass); });
    } catch (const std::exception& e) {
        // The exception ends here as a text, so the window is closed on the same path after
        // success and after failure, and the notice appears once it is gone.
        failure = e.what();
    }
    framework::FINCHIU(screen.screen(), std::move(window));
    if (!failure.empty())
        notice("MOVIMENTI INTERROTTI DOPO " + std::to_string(done.documents) + " DOCUMENTI", failure);
}

}  // namespace qira::makedesk
