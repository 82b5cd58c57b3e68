/*
 * Replaces and reads the module's text files, finds the oil mill's CISTQ and cuts its lines into
 * values.
 */
#include "stock/text_files.h"

#include <fstream>
#include <system_error>

#include "platform/paths/paths.h"
#include "platform/paths/work_file.h"

namespace qira::stock {

bool write_text_file(const std::filesystem::path& name, std::string_view content, std::string& error) {
    std::filesystem::path work = name;
    // Appends to the full name, CISTQ to CISTQ.tmp, so the work copy lies in the same folder as
    // its target.
    work += ".tmp";
    if (paths::replace_file(name, work, content, error)) return true;
    error = "Impossibile scrivere il file " + name.string();
    return false;
}

std::optional<std::vector<std::string>> read_lines(const std::filesystem::path& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode keeps the CR, so it is removed here. An empty file gives an empty list, not
        // nullopt.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

std::filesystem::path oil_mill_tank_file(std::string folder) {
    // The first character picks the separator: "C:\KOVORA" gets a backslash, a path starting with
    // / gets a slash.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += folder[0] == '/' ? '/' : '\\';
    return paths::resolve(folder + "CISTQ");
}

std::vector<std::string> split_values(std::string_view line) {
    std::vector<std::string> values;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        // An empty value keeps its place: "5,,7" gives three values, and an empty line gives one.
        values.emplace_back(line.substr(start, comma == std::string_view::npos ? line.npos : comma - start));
        if (comma == std::string_view::npos) return values;
        start = comma + 1;
    }
}

}  // namespace qira::stock
