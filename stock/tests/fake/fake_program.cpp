// Stands in for the outside programs the stock module starts (the search
// tool, the PDF viewer): records its arguments in <name>.ARGS in the working
// folder and, when $FAKE_SELEZ is set, writes it as the search tool's
// answer ("" leaves SELEZ empty, as after ESC).
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    std::string name = argv[0];
    name = name.substr(name.find_last_of('/') + 1);
    std::ofstream args(name + ".ARGS", std::ios::binary);
    for (int i = 1; i < argc; ++i) args << argv[i] << '\n';
    const char* answer = std::getenv("FAKE_SELEZ");
    if (!answer) return 0;
    // The answer file carries the suffix the caller gives as third argument.
    std::ofstream selez(std::string("SELEZ") + (argc > 3 ? argv[3] : ""), std::ios::binary);
    if (*answer) selez << answer << "\r\n" << "row\r\n";
    return 0;
}
