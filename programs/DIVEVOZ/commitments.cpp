// X65000: the member's commitment totals per article over three seasons,
// and the distribution of a committed quantity over the rows of the
// article picked (X65030 to X65090).
#include <utility>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "programs/DIVEVOZ/divevoz.h"
#include "programs/DIVEVOZ/totals.h"
#include "citrus/dotted.h"

namespace qira::divevoz {

using archives::fit;
using archives::trim;

// Each half of the code gets 2000 and the shift added: with 2324, later 0 gives 2023/2024 and
// later 1 gives 2024/2025. Both halves must start with digits, since std::stoi throws otherwise.
std::string Divevoz::season_text(int later) const {
    const int first = 2000 + std::stoi(season.code.substr(0, 2)) + later;
    const int second = 2000 + std::stoi(season.code.substr(2, 2)) + later;
    return std::to_string(first) + "/" + std::to_string(second);
}

// Builds one row per article from member_totals, lets the user pick one and hands its number, with
// the same totals, to distribution. Without a choice it ends once the screen is restored.
void Divevoz::X65000() {
    trace.enter("X65000");
    framework::WindowDescriptor small = framework::window_at(20, 1, 25, 5);
    small.style = 0;
    small.shadow = 0;
    // Kept until the list is done, when FINCHIU takes it back to restore the screen.
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), small, "");
    show_bar(framework::function_tags({}, {}, {}, "INVIO selezione"));
    show(7, 1,
         "  PRODOTTO        \xB3Superfice\xB3Piant\xB3    Kg.   \xBA " + season_text(0) + "\xB3 " + season_text(1) +
             "\xB3 " + season_text(2) + "  ",
         15, 1);
    // The season steps show another season's label only: every season's
    // column holds the quantities of this season's file.
    const ArticleTotals t = member_totals(archive, member_, per_member_, article_count);
    std::vector<std::string> lines;
    double surface = 0, presumed = 0, committed = 0;
    // Articles without quantities get a row as well: the row number from SCELTA is used directly
    // as the article number, so leaving one out would shift all those after it.
    for (long a = 1; a <= article_count; ++a) {
        const size_t k = static_cast<size_t>(a);
        const ArticleTexts texts = article_texts(a);
        std::string line;
        // Only the two quantities decide on the dotted row; surface and plants are not looked at.
        if (t.presumed[k] == 0 && t.committed[k] == 0) {
            line = "\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA \xFA\xFA\xFA\xFA\xFA\xFA\xFA\xB3\xFA\xFA\xFA.\xFA\xFA.\xFA\xFA\xB3"
                   "\xFA\xFA\xFA\xFA\xFA\xB3\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xBA\xFA\xFA\xFA\xFA\xFA\xFA\xFA"
                   "\xFA\xFA\xFA\xB3\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xB3\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA";
        } else {
            const std::string kg = framework::format_mask("##,###,###", t.committed[k]);
            line = fit(texts.species, 8) + " " + fit(texts.variety, 7) + "\xB3 " + citrus::SUPPUN(t.surface[k]) +
                   "\xB3" + framework::format_mask("#####", t.plants[k]) + "\xB3" +
                   framework::format_mask("##,###,###", t.presumed[k]) + "\xBA" + kg + "\xB3" + kg + "\xB3" + kg;
        }
        lines.push_back(line);
        // Added for dotted rows too, so the totals do not depend on how a row is shown.
        surface += t.surface[k];
        presumed += t.presumed[k];
        committed += t.committed[k];
    }
    const std::string total = framework::format_mask("##,###,###", committed);
    show(47, 1,
         " TOTALI..........:\xB3 " + citrus::SUPPUN(surface) + "\xB3     \xB3" +
             framework::format_mask("##,###,###", presumed) + "\xBA" + total + "\xB3" + total + "\xB3" + total + "  ",
         15, 9);
    framework::WindowDescriptor w = framework::window_at(8, 1, 46, 0);
    w.style = 1;
    w.title_position = 1;
    w.shadow = 0;
    const int chosen = framework::SCELTA(
        console, lines, 1, 1, w,
        "specie   variet\x85\xB3   HA    \xB3    e\xB3 presunto \xBAImpegnato \xB3Impegnato \xB3Impegnato ", 0, 79);
    framework::FINCHIU(screen.screen(), std::move(saved));
    // The totals on row 47 were written apart from the list, so they are blanked apart as well.
    show(47, 1, std::string(120, ' '), 0, 7);
    if (chosen < 1) return;
    distribution(chosen, t);
}

// Shows the article's totals, asks for the quantity and, after an S, has distribute spread it over
// the rows. Each way out of the loop is a break, so the closing FINCHIU puts back the screen under
// the window.
void Divevoz::distribution(long article, const ArticleTotals& t) {
    trace.enter("X65030");
    const size_t k = static_cast<size_t>(article);
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), framework::message_window(10, 2, 22, 73),
                                                      "RIPARTIZIONE QUANTITA' IMPEGNATE");
    beep();
    const ArticleTexts texts = article_texts(article);
    show(11, 3, "Articolo selezionato:", 11, 0);
    show(12, 3, "Superficie        HA:", 11, 0);
    show(13, 3, "Piante            N.:", 11, 0);
    show(14, 3, "Quantit\x85 Presunta Kg:", 11, 0);
    show(11, 25, framework::format_mask("####", static_cast<int>(article)) + " " + fit(texts.species, 10), 11, 0);
    show(12, 27, citrus::SUPPUN(t.surface[k]), 11, 0);
    show(13, 30, framework::format_mask("#####", t.plants[k]), 11, 0);
    show(14, 25, framework::format_mask("##,###,###", t.presumed[k]), 11, 0);
    // Declared outside the loop so that going back with Up finds the quantity last typed.
    std::string typed;
    commitment_text(t.presumed[k], typed);
    for (;;) {
        show(16, 3, "Quantit\x85 impegnata da ripartire  Kg: ", 11, 0);
        if (edit(16, 40, 8, typed) == framework::kExitEsc) break;
        typed = trim(edited());
        // Empty or unreadable text gives 0, which goes on to the question like another quantity.
        const double kg = std::strtod(typed.c_str(), nullptr);
        show(16, 41, framework::format_mask("##,###,###", kg), 11, 0);
        // Must come before the division by the plants below.
        if (!(t.plants[k] > 0)) {
            notice("ATTENZIONE", "Nessuna pianta per l'articolo");
            break;
        }
        // For example, 1000 kg over 40 plants shows 25.00.
        show(18, 3, "Quantit\x85 impegnata X pianta      Kg: " + framework::format_mask("###,###.##", kg / t.plants[k]),
             11, 0);
        trace.enter("X65035");
        show(20, 3, "PROCEDO CON LA RIPARTIZIONE [S/N]: ", 11, 0);
        int exit = 0;
        std::string answer;
        for (;;) {
            // The field opens on N each time, so confirming it untouched distributes nothing. An
            // answer other than N or S beeps and is asked again, unless Up or Esc was pressed.
            exit = edit(20, 38, -1, "N");
            answer = trim(edited());
            if (exit == framework::kExitUp || exit == framework::kExitEsc || answer == "N" || answer == "S") break;
            beep();
        }
        if (exit == framework::kExitUp) continue;
        // Esc wins even when the field holds an S.
        if (exit != framework::kExitEsc && answer == "S") {
            try {
                // A refusal thrown as std::runtime_error is shown with its own text, and the
                // window then closes as it does after a save.
                save_whole([&] { distribute(archive, member_, per_member_, article, kg); });
            } catch (const std::runtime_error& refused) {
                notice("ATTENZIONE", refused.what());
            }
        }
        break;
    }
    trace.enter("X65080");
    framework::FINCHIU(screen.screen(), std::move(saved));
}

}  // namespace qira::divevoz
