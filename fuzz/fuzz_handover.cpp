// The hand-over readers on any shared records and environment: TTY.DAT made
// ready and its company taken by the one rule, the launcher's view of
// DATA.DAT, and the values a menu passes in the environment. No fault, a
// company code every program can name files with, and nothing taken twice.
#include <stdlib.h>

#include <fstream>
#include <string>

#include "archives/archive.h"
#include "fuzz/fuzz_support.h"
#include "launcher/handover/start.h"
#include "launcher/handover/terminal_records.h"
#include "launcher/qira/start_up.h"

namespace {

bool company_code(const std::string& code) {
    if (code == "DAT" || code == "DIS") return true;
    if (code.empty()) return false;
    for (char c : code)
        if (c < '0' || c > '9') return false;
    return true;
}

void write_file(const char* name, std::string_view bytes) { std::ofstream(name, std::ios::binary) << bytes; }

// The environment keeps no NUL inside a value.
std::string without_nul(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\0') c = ' ';
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira;
    fuzz::scratch_folder();
    const std::string_view text = fuzz::as_text(data, size);
    const size_t third = text.size() / 3;
    write_file("TTY.DAT", text.substr(0, third));
    write_file("DATA.DAT", text.substr(third, third));
    const std::string env = without_nul(text.substr(2 * third));
    const size_t a = env.size() / 3;

    archives::Archive archive;
    const handover::TerminalStart start = handover::prepare_terminal_file(archive);
    fuzz::require(company_code(start.company), "the company names files");
    fuzz::require(handover::read_positions(archive, 10, 12) == start.company || start.company.size() != 3,
                  "a three-character company stands in TTY.DAT");
    archive.close_all();

    const archives::DataFile file = launcher::open_work_date_file("");
    const launcher::LauncherWorkDate record = launcher::read_work_date(file);
    fuzz::require(record.last_list_build.size() == launcher::kListBuildWidth, "the list date keeps its width");

    ::setenv("QIRA_HANDOVER", env.substr(0, a).c_str(), 1);
    ::setenv("QIRA_ARCHIVE_KIND", env.substr(a, a).c_str(), 1);
    ::setenv("QIRA_CONSOLE_REQUEST", env.substr(2 * a).c_str(), 1);
    const handover::PassedOn passed = handover::take_passed_on();
    if (passed.console_request)
        fuzz::require(passed.console_request->first >= 0 && passed.console_request->second >= 0 &&
                          passed.console_request->first < 100 && passed.console_request->second < 100,
                      "a request of two places");
    const handover::PassedOn again = handover::take_passed_on();
    fuzz::require(!again.handed_over && !again.archive_kind && !again.console_request, "taken once");
    return 0;
}
