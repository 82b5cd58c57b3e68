// RERAZ on any list file: the first byte picks a search text out of the
// input, the rest is the list. Reading, filling, narrowing, sorting and
// choosing must not fault, and every row has one cell per column.
#include <fstream>

#include "fuzz/fuzz_support.h"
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
    for (size_t i = 0; i < reraz.list().row_count(); ++i)
        qira::fuzz::require(reraz.list().row(i).size() == columns, "a row has one cell per column");
    reraz.header_click(data[0] % 4);
    if (reraz.list().row_count() > 0) reraz.choose(0);
    const size_t from = data[0] % (rest.size() + 1);
    reraz.fill(rest.substr(from, 3 + data[0] % 5));
    if (reraz.list().row_count() > 0) reraz.choose(reraz.list().row_count() - 1);
    return 0;
}
