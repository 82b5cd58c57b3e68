// RIC_ART: finding an article through the CSV search tool. A list of the
// articles is written in one of seven layouts, chosen by the function key
// pressed in the article field, RERAZ is started on it and the chosen row's
// key, the article's record number, is read back. The list and the answer
// carry the terminal number, so that terminals sharing a working folder
// keep their searches apart. Document entry, the article archive and the
// counter sale link it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "archives/archive.h"
#include "platform/process/process.h"

namespace qira::documents {

struct ArticleSearchContext {
    explicit ArticleSearchContext(archives::Archive& archive_) : archive(archive_) {}

    archives::Archive& archive;  // the articles (slot 6) open
    long article_count = 0;      // INDART record 1
    // Settings offset 3: "N" lists only the articles in stock.
    std::string in_stock_setting;
    std::string terminal_number;
    process::TerminalHooks terminal;
    // Why the search could not run, in Italian; empty after one that ran.
    std::string message;
};

// The terminal number as the list and answer names take it: 1 to 4 digits.
bool valid_terminal_number(std::string_view terminal_number);
// "ARTICOLI" + terminal number + ".CSV".
std::string article_list_name(std::string_view terminal_number);

// The list text of layout `exit_code` (1, 3 to 9; another code gives an
// empty list), CR LF line ends; none when the in-stock or below-minimum
// search finds no article.
std::optional<std::string> article_list_text(ArticleSearchContext& context, int exit_code);

// The chosen article's record number, or -1 when nothing was chosen,
// nothing qualifies or the search could not run (the reason in `message`).
long RIC_ART(ArticleSearchContext& context, int exit_code);

}  // namespace qira::documents
