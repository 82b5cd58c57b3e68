// citrustools' start-up, title and screen, the dispatch of the function
// word and the hand-back to ZAVEZA's menu.
#include <utility>

#include "archives/record.h"
#include "framework/legend.h"
#include "framework/masks.h"
#include "framework/numbers.h"
#include "platform/process/process.h"
#include "programs/citrustools/citrustools.h"

namespace qira::citrustools {

CitrusTools::CitrusTools(console::Console& console_, std::vector<std::string> args_)
    : CitrusProgram(console_, std::move(args_)),
      search_bar_(framework::function_tags({{9, "Ricerca"}}, "Pag")),
      page_bar_(framework::function_tags({}, "Pag")) {}

void CitrusTools::set_title() {
    set_citrus_title(".UT ZAVEZA.");
}

void CitrusTools::open_data_files() {
    CitrusProgram::open_data_files();
    // A missing or unreadable function word counts as the declaration texts.
    if (words.function == 0) words.function = 6;
    r10000();
    show(4, 113, framework::format_mask("#####", static_cast<int>(stored_delivery_count())), 14, 8);
}

// 10000: the bare screen each job opens its window over.
void CitrusTools::r10000() {
    trace.enter(10000);
    framework::bare_entry_screen(screen, 110);
}

framework::SavedScreen CitrusTools::open_job_window(int top, int left, int bottom, int right, std::string_view title) {
    return framework::FINAPRI(screen.screen(), framework::message_window(top, left, bottom, right), title);
}

int CitrusTools::run_step(int step) {
    if (step == 90) r90();
    return framework::kExitStep;
}

// 90: the status in the top-left corner, then the one job of this run.
void CitrusTools::r90() {
    trace.enter(90);
    show(1, 1, run_words(), 7, 0);
    switch (words.function) {
        case 1: BOLCON(); break;
        case 2: CESTEX(); break;
        case 3: CERAX(); break;
        case 4: PARAME(); break;
        case 6: DESCRI(); break;
        default: break;
    }
}

std::string CitrusTools::run_words() const {
    return words.year_code + "-" + words.company_code + "-" + std::to_string(words.function) + "-" +
           std::to_string(words.sub_mode);
}

// 9010: back to ZAVEZA's menu, which replaces this program.
void CitrusTools::r9010() {
    trace.enter(9010);
    hand_over_message = process::hand_over("ZAVEZA", citrus::citrus_arguments(words, 0, 0), terminal_hooks());
}

}  // namespace qira::citrustools
