// The printed list of the book and the text search.
#include <fstream>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/print_job.h"
#include "platform/console/console.h"
#include "platform/outside/outside.h"
#include "platform/paths/paths.h"
#include "programs/addrbook/addrbook.h"
#include "programs/addrbook/print_list.h"
#include "programs/addrbook/text_search.h"

namespace qira::addrbook {

namespace {

// One answer of the print window at (row, column): the letters allowed,
// the previous answer offered. Returns the exit code; Enter only with an
// allowed letter.
struct Question {
    // The pointer leads to a member of the program, so an accepted letter outlives the window and
    // is there for the next printing.
    int row, column;
    std::string_view prompt, allowed;
    std::string* answer;
};

}  // namespace

// Puts the three questions in a window over the saved screen, then hands the job and the chosen
// order to write_list, with book_ as its source of cards.
void AddrBook::r4000() {
    trace.enter(4000);
    bar(legends_.empty);
    framework::SavedScreen saved = framework::FINAPRI(console.screen(), box(4, 25, 17, 62), "STAMPA AGENDA");
    const Question questions[] = {{6, 26, "stampa Normale - Compressa [N/C] : ", "NC", &print_kind_},
                                  {14, 26, "Alfabetica / x Comune [A/C]: ", "AC", &print_order_},
                                  {16, 26, "Lunga   [S/N]: ", "SN", &print_long_}};
    bool go = true;
    // The loop has no step of its own: an accepted letter moves q on, Up moves it back (on the
    // first question it stays), ESC leaves with nothing printed.
    for (size_t q = 0; q < 3 && go;) {
        const Question& question = questions[q];
        trace.enter(4010 + static_cast<int>(q) * 10);
        show(question.row, question.column, std::string(question.prompt), 11, 0);
        field.upper_case = 1;
        // The field opens right behind its prompt: the first prompt is 35 characters from column
        // 26, so the answer stands in column 61, just inside the box's edge at 62.
        const int exit =
            edit(question.row, question.column + static_cast<int>(question.prompt.size()), -1, *question.answer);
        field.upper_case = 0;
        if (exit == framework::kExitEsc) {
            go = false;
        } else if (exit == framework::kExitUp) {
            if (q > 0) --q;
        } else if (edited().size() == 1 && question.allowed.find(edited()) != std::string_view::npos) {
            *question.answer = edited();
            // The length test must come with the search: find of an empty text gives 0, which
            // would pass as an allowed letter, and "NC" would be found whole.
            ++q;
        } else {
            beep();
        }
    }
    if (go) {
        trace.enter(4100);
        const PrintOrder order = print_order_ == "C" ? PrintOrder::by_town : PrintOrder::alphabetical;
        framework::PrintJob job = terminal_print_job("11.1.1", "15");
        framework::Outcome outcome = job.STAWW();
        // An empty destination or "N" prints nothing and raises no notice, since the outcome is
        // still ok.
        if (outcome.ok && !job.destination_a.empty() && job.destination_a != "N") {
            write_list(job, book_.working_count(), [this](long k) { return book_.read(k); }, order,
                       print_long_ == "S" ? 130 : 80);
            outcome = job.STAWWS();
        }
        if (!outcome.ok) notice("ATTENZIONE", outcome.message);
    }
    framework::FINCHIU(console.screen(), std::move(saved));
}

// Asks for a text, collects the matching lines of the whole book in a file and opens it in the
// editor; ESC or a text of blanks alone does neither.
void AddrBook::search() {
    trace.enter("TROVA");
    framework::WindowDescriptor w = box(1, 1, 45, 100);
    w.title_position = 0;
    w.text_colour = console::make_attr(11, 0);
    framework::SavedScreen saved = framework::FINAPRI(console.screen(), w, "");
    show(1, 2, "TESTO DA CERCARE: ", 11, 0);
    const int exit = edit(1, 20, -20, "");
    const std::string text = archives::trim(edited());
    if (exit != framework::kExitEsc && !text.empty()) {
        trace.enter("TRO1");
        show(2, 20, text, 11, 0);
        // The answer goes to this terminal's own file, replaced at each search.
        const std::string name = "LASER" + terminal_suffix();
        const std::filesystem::path path = paths::resolve(name);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        // A failed write ends the loop early, as the stream itself is part of the condition.
        for (long k = 1, count = book_.working_count(); k <= count && out; ++k) {
            show(1, 50, std::to_string(k), 11, 0);
            for (const std::string& line : search_lines(book_.read(k), text))
                out << console::cp437_text_to_utf8(line, true) << "\r\n";  // for the editor
        }
        // Closing comes before the test of out: it flushes the last lines, so a failure there is
        // still seen, and the editor finds the file complete.
        out.close();
        trace.enter("TROES");
        const framework::Outcome shown = out ? outside::edit_text_file(path.string(), terminal_hooks())
                                             : framework::Outcome{false, "Errore di scrittura del file " + name};
        if (!shown.ok) notice("ATTENZIONE", shown.message);
    }
    framework::FINCHIU(console.screen(), std::move(saved));
}

}  // namespace qira::addrbook
