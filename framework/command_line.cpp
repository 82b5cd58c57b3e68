#include "framework/command_line.h"

#include <iostream>

namespace qira::framework {

std::optional<int> answer_command_line(const std::vector<std::string>& args, const Usage& usage) {
    return answer_command_line(args, usage, std::cout, std::cerr);
}

std::optional<int> answer_command_line(const std::vector<std::string>& args, const Usage& usage,
                                       std::ostream& out, std::ostream& err) {
    for (const std::string& arg : args) {
        if (arg == "--help") {
            out << usage.text;
            return 0;
        }
    }
    std::string wrong;
    for (const std::string& arg : args)
        if (arg.starts_with("--") && wrong.empty()) wrong = "opzione sconosciuta: " + arg;
    if (wrong.empty() && args.size() < usage.fewest_arguments) wrong = "argomenti mancanti";
    if (wrong.empty() && args.size() > usage.most_arguments) wrong = "troppi argomenti";
    if (wrong.empty()) return std::nullopt;
    err << wrong << "\n" << usage.text;
    return 2;
}

}  // namespace qira::framework
