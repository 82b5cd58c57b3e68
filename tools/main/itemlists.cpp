// itemlists [year-code [company-code]]
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/itemlists.h"

int main(int argc, char** argv) try {
    std::string message;
    if (!qira::tools::build_item_lists(qira::tools::parse_itemlists_args({argv + 1, argv + argc}), message)) {
        std::fprintf(stderr, "itemlists: %s\n", message.c_str());
        return 1;
    }
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "itemlists: %s\n", e.what());
    return 1;
}
