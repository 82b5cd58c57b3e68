// The production parameters (F5), the five 1-litre articles the warehouse
// movements book the packaged litres under, and the article check (F4), the
// report of the productions that used an article as a component.
#include <fstream>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "platform/console/console.h"
#include "platform/outside/outside.h"
#include "programs/makedesk/article_check.h"
#include "programs/makedesk/makedesk.h"
#include "programs/makedesk/screen_text.h"

namespace qira::makedesk {

using archives::fit;
using archives::trim;
using framework::format_mask;

namespace {

// The position of an entry ties three things together: the row in the window, the index in
// one_litre_ and the settings field written. Moving an entry without the others would save a code
// under another oil.
struct OneLitre {
    const char* caption;
    const char* field;  // in the settings record
};

// In the order of the window and of MakeDesk::one_litre_.
constexpr OneLitre kOneLitre[] = {{"Articolo 1 Lt VERGINE   : ", "par_number_165"},
                                  {"Articolo 1 Lt EXTRA     : ", "par_number_161"},
                                  {"Articolo 1 Lt OLIVA     : ", "par_number_281"},
                                  {"Articolo 1 Lt OLIVA RAFF: ", "par_number_285"},
                                  {"Articolo 1 Lt DEROR RAFF: ", "par_number_289"}};

}  // namespace

// PARA: the five codes; after the fifth they are written into the settings
// record, each field alone under the record's lock, so that what setupdesk
// changed meanwhile in the rest of the record stays.
void MakeDesk::PARA() {
    trace.enter("PARA");
    framework::SavedScreen window = framework::FINAPRI(screen.screen(), framework::message_window(1, 1, 10, 94),
                                                       "PARAMETRI CREAZIONE MOVIMENTI DI MAGAZZINO");
    show_bar(bars_.empty);
    const auto show_row = [&](int i) {
        // Code 0 means that no article is set: the description is then drawn as dots and no
        // article record is read.
        const long code = one_litre_[static_cast<size_t>(i)];
        show(2 + i, 28, format_mask("####", static_cast<int>(code)), 0, 11);
        show(2 + i, 33, code > 0 ? fit(archives::nul_to_blank(read_article(code).art_description), 55) : dots(55), 0, 11);
    };
    for (int i = 0; i < 5; ++i) {
        show(2 + i, 2, std::string(kOneLitre[i].caption) + dots(4) + " " + dots(55), 0, 11);
        show_row(i);
    }
    int i = 0;
    while (i < 5) {
        const int key = edit(2 + i, 28, 4, std::to_string(one_litre_[static_cast<size_t>(i)]));
        // Esc skips the save altogether. Codes accepted on earlier rows have already gone into
        // one_litre_ and stay there, while the settings record is left as it was.
        if (key == framework::kExitEsc) {
            framework::FINCHIU(screen.screen(), std::move(window));
            return;
        }
        // Up drops the typed text and moves to the row above; on the first row it edits the same
        // field again.
        if (key == framework::kExitUp) {
            if (i > 0) --i;
            continue;
        }
        const long code = archives::whole(edited());
        // Zero is accepted and clears the parameter. The upper limit is the number of articles, so
        // with articles_ at 120 the code 120 passes and 121 beeps.
        if (code < 0 || code > articles_) {
            beep();
            continue;
        }
        one_litre_[static_cast<size_t>(i)] = code;
        show_row(i);
        ++i;
    }
    std::string failure;
    try {
        save_whole([&] {
            for (int k = 0; k < 5; ++k) {
                // The new value is prepared before the call, and the callback ignores the field's
                // present content: the window's code replaces it even if another terminal has
                // changed that same field.
                const std::string value = std::to_string(one_litre_[static_cast<size_t>(k)]);
                archives::change_field(archive, archives::Param_slot, 1, kOneLitre[k].field,
                                       [&](std::string_view) { return value; });
            }
        });
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // Reached after a failed save too, since the catch block only keeps the message; the slot is
    // closed in both cases.
    archive.close(archives::Param_slot);
    framework::FINCHIU(screen.screen(), std::move(window));
    if (!failure.empty()) notice("PARAMETRI NON SALVATI", failure);
}

// COART: the article, the question, the report shown in the editor.
void MakeDesk::COART() {
    trace.enter("COART");
    framework::SavedScreen window =
        framework::FINAPRI(screen.screen(), framework::message_window(5, 9, 11, 71), "CONTROLLO ARTICOLO");
    show(7, 11, "Articolo: " + dots(4) + " " + dots(44), 0, 11);
    show(9, 11, "Procedo [S/N]: " + dots(1), 0, 11);
    // The outer loop chooses the article and the inner one asks the question. Code keeps the last
    // valid choice, so returning from the question offers it again.
    long code = 0;
    bool confirmed = false;
    while (!confirmed) {
        show_bar(bars_.article_search);
        const int key = edit(7, 21, 4, std::to_string(code));
        if (key == framework::kExitEsc) break;
        long typed = archives::whole(edited());
        // Keys 6 to 9 open the pick list instead of taking the typed number. A result of zero or
        // less means no choice and edits the field again; a chosen code still passes through the
        // range check below.
        if (key >= 6 && key <= 9) {
            if (articles_ == 0) {
                beep();
                continue;
            }
            typed = r6000(key);
            show_bar(bars_.article_search);
            if (typed <= 0) continue;
        }
        if (typed < 1 || typed > articles_) {
            beep();
            continue;
        }
        code = typed;
        show(7, 21, format_mask("####", static_cast<int>(code)), 0, 11);
        show(7, 26, fit(archives::nul_to_blank(read_article(code).art_description), 44), 0, 11);
        for (;;) {
            show_bar(bars_.empty);
            // The answer starts as "N", so confirming it unchanged closes the window without a
            // report.
            const int answer_key = edit(9, 26, -1, "N");
            const std::string answer = archives::upper_case(trim(edited()));
            // Up must be tested before the answer: the field may still hold the initial "N", which
            // would otherwise close the window instead of going back to the article.
            if (answer_key == framework::kExitUp) break;
            if (answer_key == framework::kExitEsc || answer == "N") {
                framework::FINCHIU(screen.screen(), std::move(window));
                return;
            }
            if (answer == "S") {
                confirmed = true;
                break;
            }
            beep();
        }
    }
    framework::FINCHIU(screen.screen(), std::move(window));
    // Esc on the article field leaves the outer loop unconfirmed and ends here, after the window
    // has been closed.
    if (!confirmed) return;
    archive.get(archives::Indfat_slot, 1);
    archives::Indfat counters;
    archives::L_11(archive.buffer(archives::Indfat_slot), counters);
    const std::string report = article_check(archive, code, archives::whole(counters.production_count), stock_.layout);
    const std::string file = "LASER" + terminal_suffix();
    {
        // The inner block closes the stream before the editor opens the file. The flush comes
        // before the test, so that an error in writing buffered text is noticed as well.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << console::cp437_text_to_utf8(report, true);  // for the editor
        out.flush();
        if (!out) {
            notice("ATTENZIONE", "Impossibile scrivere il file " + file);
            return;
        }
    }
    const process::Outcome shown = outside::edit_text_file(file, terminal_hooks());
    if (!shown.ok) notice("ATTENZIONE", shown.message);
    r10000();
}

}  // namespace qira::makedesk
