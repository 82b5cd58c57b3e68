/*
 * Runs answer_command_line over a table of argument lists and compares its status and the text it
 * sends to each of two streams. An empty status means the program goes on, and then nothing is
 * printed.
 */
#include "framework/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace qira::framework {
namespace {

TEST(CommandLine, HelpAndWrongArgumentsAreAnsweredWithTheUsage) {
    const Usage usage{"Uso: prova FILE [COPIE]\n", 1, 2};
    struct Case {
        std::vector<std::string> args;
        std::optional<int> status;
        const char* out;
        const char* err;
    };
    // The usage allows one or two arguments. --help wins even among too many, with status 0 and
    // the usage on the output stream; errors give 2, with the reason ahead of the usage on the
    // error stream.
    const Case cases[] = {
        {{"A"}, std::nullopt, "", ""},
        {{"A", "2"}, std::nullopt, "", ""},
        {{"-A"}, std::nullopt, "", ""},  // a single dash may start a name
        {{"--help"}, 0, "Uso: prova FILE [COPIE]\n", ""},
        {{"A", "--help", "B", "C"}, 0, "Uso: prova FILE [COPIE]\n", ""},
        {{}, 2, "", "argomenti mancanti\nUso: prova FILE [COPIE]\n"},
        {{"A", "2", "3"}, 2, "", "troppi argomenti\nUso: prova FILE [COPIE]\n"},
        {{"A", "--copie=2"}, 2, "", "opzione sconosciuta: --copie=2\nUso: prova FILE [COPIE]\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(answer_command_line(c.args, usage, out, err), c.status) << c.args.size();
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), c.err);
    }
}

}  // namespace
}  // namespace qira::framework
