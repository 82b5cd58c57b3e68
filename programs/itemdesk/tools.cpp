// The card's small tools: the price of a number of grams (58000), the
// litres-to-kilograms table of olive oil (INDICAZ), one VAT rate replaced
// by another over every article (CAIVA) and the import of the article list
// (IMPORTA).
#include "archives/counters.h"
#include "archives/numtext.h"
#include "framework/numbers.h"
#include "programs/itemdesk/article_import.h"
#include "programs/itemdesk/bulk_changes.h"
#include "programs/itemdesk/itemdesk.h"
#include "tools/csv_list.h"

namespace qira::itemdesk {

namespace {

constexpr char kDot = static_cast<char>(250);

}  // namespace

// 58000: grams and their price at the last cost per kilogram, until ESC.
void ItemDesk::r58000() {
    trace.enter(58000);
    framework::SavedScreen saved = framework::FINAPRI(console.screen(), card_window(6, 19, 12, 60, 2), "GRAMMI");
    const std::string d3(3, kDot);
    show(8, 20, "Grammi: " + d3 + "," + d3, 11, 0);
    show(10, 20, "Prezzo: " + d3 + "," + d3 + "." + std::string(2, kDot), 11, 0);
    for (;;) {
        trace.enter(58020);
        show(8, 28, std::string(7, ' '), 0, 15);
        if (edit(8, 28, 6, grams_) == framework::kExitEsc) break;
        grams_ = archives::trim(edited());
        const double grams = archives::read_number(grams_);
        show(8, 28, framework::format_mask("###,###", grams), 0, 15);
        show(10, 28, framework::format_mask("###,###.##", card_.art_last_cost.value * grams / 1000), 0, 15);
    }
    framework::FINCHIU(console.screen(), std::move(saved));
}

// INDICAZ: the kilograms of olive oil of the usual bottle and tin sizes.
void ItemDesk::INDICAZ() {
    trace.enter("INDICAZ");
    static const std::pair<const char*, const char*> sizes[] = {
        {"5", "4.58"},    {"4", "3.664"},   {"3", "2.748"},   {"2.5", "2.29"},    {"2", "1.832"},  {"1", "0.916"},
        {"0.75", "0.687"}, {"0.5", "0.458"}, {"0.35", "0.3206"}, {"0.25", "0.229"}, {"0.2", "0.1832"},
        {"0.15", "0.1374"}, {"0.1", "0.0916"}, {"0.05", "0.0458"}, {"0.02", "0.01832"}, {"0.01", "0.00916"}};
    framework::SavedScreen saved = framework::FINAPRI(console.screen(), card_window(10, 60, 28, 78, 2), "CONVERSIONE");
    show(11, 61, " Litri \xb3 Kg      ", 7, 0);
    int row = 12;
    for (const auto& [litres, kg] : sizes)
        show(row++, 61, " " + archives::fit(litres, 6) + "\xb3 " + archives::fit(kg, 8), 11, 0);
    framework::wait_for_key(console);
    framework::FINCHIU(console.screen(), std::move(saved));
}

// CAIVA: every article whose whole rate is the old one gets the new one,
// once the number of articles is shown and confirmed and the archive backed
// up.
void ItemDesk::CAIVA() {
    trace.enter("CAIVA");
    framework::SavedScreen saved =
        framework::FINAPRI(console.screen(), card_window(10, 60, 18, 84, 2), "MODIFICA ALIQUOTE");
    show(12, 62, "VECCHIA ALIQUOTA: ..%", 11, 0);
    show(14, 62, "NUOVA   ALIQUOTA: ..%", 11, 0);
    int at = 0;
    while (at < 3) {
        if (at == 0) {
            trace.enter("CAI10");
            if (edit(12, 80, 2, old_rate_) == framework::kExitEsc) break;
            old_rate_ = archives::trim(edited());
            at = 1;
        } else if (at == 1) {
            trace.enter("CAI20");
            const int exit = edit(14, 80, 2, new_rate_);
            if (exit == framework::kExitEsc) break;
            if (exit == framework::kExitUp) {
                at = 0;
                continue;
            }
            new_rate_ = archives::trim(edited());
            at = 2;
        } else {
            trace.enter("CAI50");
            const long from = archives::whole(old_rate_), to = archives::whole(new_rate_);
            const long count = count_vat_change(archive, article_count_, from);
            show(16, 62, "Articoli: " + archives::fit(std::to_string(count), 6), 11, 0);
            show(17, 62, "Procedo [S/N]: ", 11, 0);
            const int exit = edit(17, 77, -1, "N");
            const std::string answer = archives::trim(edited());
            if (exit == framework::kExitUp) {
                at = 1;
                continue;
            }
            if (exit == framework::kExitEsc || answer == "N") break;
            if (answer != "S") {
                beep();
                continue;
            }
            try {
                if (count > 0) {
                    backup_articles(archive);
                    save_whole([&] { apply_vat_change(archive, article_count_, from, to); });
                }
                notice("MODIFICA ALIQUOTE", std::to_string(count) + " articoli modificati");
            } catch (const std::exception& e) {
                notice("ATTENZIONE", e.what());
            }
            break;
        }
    }
    // CAIFIN
    framework::FINCHIU(console.screen(), std::move(saved));
}

// IMPORTA: after a yes, the whole list read and checked, the archive backed
// up, the articles written and the count raised to the last one; the
// program then ends.
int ItemDesk::IMPORTA() {
    trace.enter("IMPORTA");
    for (;;) {
        show(29, 4, "Procedo [S/N]: ", 11, 0);
        const int exit = edit(29, 19, -1, "");
        const std::string answer = archives::trim(edited());
        if (exit == framework::kExitEsc || answer == "N") return framework::kExitStep;
        if (answer == "S") break;
        beep();
    }
    std::string bytes;
    if (!tools::read_text_file(std::string(kImportFile), bytes)) {
        notice("ATTENZIONE", "File non trovato: " + std::string(kImportFile));
        return framework::kExitStep;
    }
    const ImportPlan plan = plan_import(bytes);
    try {
        if (!plan.articles.empty()) {
            backup_articles(archive);
            save_whole([&] {
                const long highest = apply_import(archive, plan);
                archives::change_field(archive, archives::Indart_slot, 1, "article_count",
                                       [&](std::string_view stored) {
                                           return std::to_string(std::max(archives::whole(stored), highest));
                                       });
            });
        }
    } catch (const std::exception& e) {
        notice("ATTENZIONE", e.what());
        return framework::kExitStep;
    }
    for (const std::string& line : rejected_summary(plan)) notice("RIGA SCARTATA", line);
    std::string done = std::to_string(plan.articles.size()) + " articoli importati";
    if (!plan.rejected.empty()) done += ", " + std::to_string(plan.rejected.size()) + " righe scartate";
    notice("IMPORTAZIONE", done);
    return framework::kExitStep;
}

}  // namespace qira::itemdesk
