// The article-number prompt (1000): a number, the previous or next article,
// a search, or an empty entry for a new article; and the views of the tank
// and quantity files it offers.
#include <filesystem>

#include "archives/numtext.h"
#include "documents/article_search.h"
#include "framework/numbers.h"
#include "platform/outside/outside.h"
#include "platform/paths/paths.h"
#include "programs/itemdesk/itemdesk.h"
#include "programs/itemdesk/prepared_list.h"
#include "documents/searches.h"
#include "tools/csv_list.h"

namespace qira::itemdesk {

int ItemDesk::r1000() {
    trace.enter(1000);
    article_count_ = stored_article_count();
    show(3, 23, framework::format_mask("#####", static_cast<int>(article_count_)), 0, 15);
    show(46, 51, std::string(19, ' '), 7, 0);
    show_bar(bars_.prompt);
    const int exit = edit(3, 11, -10, prompt_text_, 1);
    if (exit == framework::kExitPageUp) {
        if (current_ <= 1) {
            beep();
            return step::prompt;
        }
        --current_;
        return step::card;
    }
    if (exit == framework::kExitPageDown) {
        if (current_ >= article_count_) {
            beep();
            return step::prompt;
        }
        ++current_;
        return step::card;
    }
    if (exit == framework::kExitTab || exit == framework::kExitPlus) {
        show_tank_file(exit == framework::kExitPlus);
        return step::prompt;
    }
    current_ = 0;
    std::string text = archives::trim_right(edited());
    if (exit == framework::kExitEsc) return framework::kExitStep;
    if (exit == 2) {
        r52000();
        return step::prompt;
    }
    if (exit == 6) {
        show_quantity_file();
        return SRIC(text);
    }
    if (exit == 1 || (exit >= 3 && exit <= 9)) {
        long chosen = -2;  // no search ran: the entry is taken as it is
        const bool prepared = settings.par_ready_lists == "S" && (exit == 3 || exit >= 7);
        if (prepared) chosen = prepared_list_search(exit);
        if (chosen == -2 && article_count_ > 0) {
            documents::ArticleSearchContext context(archive);
            context.article_count = article_count_;
            context.in_stock_setting = settings.par_search_zero_stock;
            context.terminal_number = terminal_number;
            context.terminal = terminal_hooks();
            chosen = documents::RIC_ART(context, exit);
            if (!context.message.empty()) notice("ATTENZIONE", context.message);
        }
        if (chosen == -1) return step::prompt;
        if (chosen > 0) text = std::to_string(chosen);
    }
    return SRIC(text);
}

// The prepared list of the key searched with the tool; -2 when the list
// misses articles created since it was made (the full search runs then).
long ItemDesk::prepared_list_search(int key) {
    const std::string list = "ARTICOLI" + std::to_string(key) + ".CSV";
    const std::optional<std::string> text = tools::read_text_file(list);
    if (!text || highest_list_key(*text) < article_count_) return -2;
    std::string message;
    const long chosen = documents::run_search_tool(list, "Lista_Articoli", terminal_hooks(), message, terminal_number);
    if (!message.empty()) notice("ATTENZIONE", message);
    return chosen;
}

// SRIC: the entry as the article to open; an empty one is a new article.
int ItemDesk::SRIC(const std::string& text) {
    trace.enter("SRIC");
    prompt_text_.clear();
    const long value = archives::whole(text);
    if (value == 0 && !text.empty() && static_cast<unsigned char>(text[0]) > ' ') return step::prompt;
    current_ = value == 0 ? article_count_ + 1 : value;
    return step::card;
}

// "-" shows this folder's tank file, "+" the oil-mill program's.
void ItemDesk::show_tank_file(bool register_folder) {
    std::filesystem::path file = "CISTQ";
    if (register_folder) {
        const std::filesystem::path folder = paths::map_windows_path(archives::trim(settings.par_register_folder));
        if (archives::trim(settings.par_register_folder).empty() || !std::filesystem::is_directory(folder)) {
            notice("ATTENZIONE", "Cartella non trovata: " + archives::trim(settings.par_register_folder));
            return;
        }
        file = folder / "CISTQ";
    }
    const process::Outcome shown = outside::edit_text_file(file.string(), terminal_hooks());
    if (!shown.ok) notice("ATTENZIONE", shown.message);
}

void ItemDesk::show_quantity_file() {
    const process::Outcome shown = outside::edit_text_file("QTART", terminal_hooks());
    if (!shown.ok) notice("ATTENZIONE", shown.message);
}

}  // namespace qira::itemdesk
