// itemlists [year-code [company-code]]
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "framework/command_line.h"
#include "tools/itemlists.h"

namespace {

// Builds the article lists from the command line without any window, and reports failure as a
// message on stderr with status 1.
constexpr qira::framework::Usage kUsage{
    "Uso: itemlists [anno [ditta]]\n"
    "Prepara le quattro liste degli articoli per la ricerca.\n"
    "  anno    il codice dell'anno degli archivi (19 se non dato)\n"
    "  ditta   il codice della ditta (008 se non dato)\n"
    "Legge INDARTanno.ditta e ARTICOanno.ditta; scrive ARTICOLI3.CSV, ARTICOLI7.CSV, ARTICOLI8.CSV e\n"
    "ARTICOLI9.CSV nella cartella di lavoro.\n",
    0, 2};

}  // namespace

// The try covers the whole body, so an exception from reading the arguments also ends in a message
// and status 1.
int main(int argc, char** argv) try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const std::optional<int> answered = qira::framework::answer_command_line(arguments, kUsage)) return *answered;
    std::string message;
    // Expected failures come back as false with the reason in `message`; exceptions go to the
    // handler below.
    if (!qira::tools::build_item_lists(qira::tools::parse_itemlists_args(arguments), message)) {
        std::fprintf(stderr, "itemlists: %s\n", message.c_str());
        return 1;
    }
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "itemlists: %s\n", e.what());
    return 1;
}
