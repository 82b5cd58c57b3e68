// RERAZ on any list file: the first byte picks a search text out of the
// input, the rest is the list. Reading, filling, narrowing, sorting and
// choosing must not fault, every row has one cell per column, and the list
// shows every row of the file once (asked for from its end first, as the
// rows are put in order as they are asked for).
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "archives/record.h"
#include "fuzz/fuzz_support.h"
#include "tools/csv_list.h"
#include "tools/reraz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira::tools;
    if (size == 0) return 0;
    qira::fuzz::scratch_folder();
    const std::string_view rest = qira::fuzz::as_text(data + 1, size - 1);
    {
        std::ofstream list("LIST.csv", std::ios::binary | std::ios::trunc);
        list.write(rest.data(), static_cast<std::streamsize>(rest.size()));
    }
    RerazArgs args;
    args.list_file = "LIST.csv";
    Reraz reraz(args, 50, 160);
    const size_t columns = reraz.list().columns().size();
    std::vector<std::string> shown;
    for (size_t i = reraz.list().row_count(); i-- > 0;) {
        qira::fuzz::require(reraz.list().row(i).size() == columns, "a row has one cell per column");
        if (columns >= 2) shown.emplace_back(reraz.list().row(i)[0]);
    }
    if (columns >= 2) {
        // The first field of every line after the header (and the format line).
        const std::vector<std::string_view> lines = split_lines(rest);
        std::vector<std::string> rows;
        for (size_t k = lines.size() > 1 && lines[1].starts_with('~') ? 2 : 1; k < lines.size(); ++k)
            rows.emplace_back(qira::archives::trim_view(split_fields(lines[k])[0]));
        std::sort(rows.begin(), rows.end());
        std::sort(shown.begin(), shown.end());
        qira::fuzz::require(rows == shown, "every row shown once");
    }
    reraz.header_click(data[0] % 4);
    if (reraz.list().row_count() > 0) reraz.choose(0);
    const size_t from = data[0] % (rest.size() + 1);
    reraz.fill(rest.substr(from, 3 + data[0] % 5));
    if (reraz.list().row_count() > 0) reraz.choose(reraz.list().row_count() - 1);
    return 0;
}
