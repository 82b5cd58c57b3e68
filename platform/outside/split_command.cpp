/*
 * Cuts a command text into arguments in one pass; quotes may open inside a word, and single
 * quotes, $ and ; are plain characters.
 */
#include "platform/outside/outside.h"

namespace qira::outside {

std::vector<std::string> split_command(std::string_view command) {
    std::vector<std::string> args;
    std::string current;
    bool in_argument = false;
    bool quoted = false;
    for (char c : command) {
        if (c == '"') {
            quoted = !quoted;
            // Set even with nothing between the quotes, so "" gives an empty argument.
            in_argument = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (in_argument) args.push_back(std::move(current));
            current.clear();
            in_argument = false;
        } else {
            current += c;
            in_argument = true;
        }
    }
    if (in_argument) args.push_back(std::move(current));
    return args;
}

}  // namespace qira::outside
