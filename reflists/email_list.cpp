#include <fstream>
#include <iterator>
#include <string_view>

#include "archives/record.h"
#include "reflists/pick.h"
#include "reflists/reflists.h"

namespace qira::reflists {

namespace {

// The lines of the file, without their line ends (LF or CR LF); a missing or
// unreadable file has none, like an empty one.
std::vector<std::string> read_lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    if (!in) return lines;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + begin, end - begin);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        begin = end + 1;
    }
    return lines;
}

// Characters 26 to 85 of the line hold the two values, "|" between them.
void split_values(RefListState& state, std::string_view line) {
    state.email_first.clear();
    state.email_second.clear();
    const std::string used = archives::trim(line.size() > 25 ? line.substr(25, 60) : "");
    bool second = false;
    for (const char c : used) {
        if (c == '|') second = true;
        else (second ? state.email_second : state.email_first) += c;
    }
}

}  // namespace

int RIC_EMA(RefListState& state, const std::filesystem::path& folder) {
    const std::vector<std::string> lines = read_lines(folder / "email.csv");
    if (lines.empty()) {
        state.pick_result = -1;
        return -1;
    }
    state.pick_table.assign(1, std::string());
    state.pick_table.insert(state.pick_table.end(), lines.begin(), lines.end());
    set_code_list_window(state.screen.window);
    if (pick(state, state.pick_table, 1, "", 0xCF) > 0)
        split_values(state, state.pick_table[static_cast<std::size_t>(state.pick_result)]);
    return state.pick_result;
}

}  // namespace qira::reflists
