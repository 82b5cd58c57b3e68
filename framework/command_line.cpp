#include "framework/command_line.h"

#include <cstdio>
#include <ostream>

namespace qira::framework {

namespace {

// What the command line asks to be answered at once: the status to end
// with and the text to show (on the standard output for 0, on the error
// output otherwise).
struct Answer {
    int status;
    std::string text;
};

std::optional<Answer> answer(const std::vector<std::string>& args, const Usage& usage) {
    for (const std::string& arg : args)
        if (arg == "--help") return Answer{0, std::string(usage.text)};
    std::string wrong;
    for (const std::string& arg : args)
        if (arg.starts_with("--") && wrong.empty()) wrong = "opzione sconosciuta: " + arg;
    if (wrong.empty() && args.size() < usage.fewest_arguments) wrong = "argomenti mancanti";
    if (wrong.empty() && args.size() > usage.most_arguments) wrong = "troppi argomenti";
    if (wrong.empty()) return std::nullopt;
    return Answer{2, wrong + "\n" + std::string(usage.text)};
}

}  // namespace

// Written with the C library's streams: the C++ standard streams cost every
// program's start their set-up (the locale and eight stream objects),
// which a program on the terminal never uses.
std::optional<int> answer_command_line(const std::vector<std::string>& args, const Usage& usage) {
    const std::optional<Answer> a = answer(args, usage);
    if (!a) return std::nullopt;
    std::FILE* to = a->status == 0 ? stdout : stderr;
    std::fwrite(a->text.data(), 1, a->text.size(), to);
    std::fflush(to);
    return a->status;
}

std::optional<int> answer_command_line(const std::vector<std::string>& args, const Usage& usage,
                                       std::ostream& out, std::ostream& err) {
    const std::optional<Answer> a = answer(args, usage);
    if (!a) return std::nullopt;
    (a->status == 0 ? out : err) << a->text;
    return a->status;
}

}  // namespace qira::framework
