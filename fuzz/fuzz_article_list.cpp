// The article lists of the article search over any article file: the
// first byte picks the layout and the in-stock setting, the rest is the
// file. Every row must keep one field per column and its key, whatever the
// records hold (commas, quotes, NUL bytes, numbers out of range).
#include <fstream>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "documents/article_search.h"
#include "fuzz/fuzz_support.h"
#include "tools/csv_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira;
    if (size == 0) return 0;
    fuzz::scratch_folder();
    static const int keys[] = {1, 3, 4, 5, 6, 7, 8, 9};
    const int key = keys[data[0] % 8];
    const std::string_view records = fuzz::as_text(data + 1, size - 1);
    archives::Archive archive;
    archive.codes().year = "25";
    archive.codes().company = "001";
    archive.codes().archive = "001";
    archive.O(archives::Artico_slot);
    {
        std::ofstream file(archive.name(archives::Artico_slot), std::ios::binary | std::ios::trunc);
        file.write(records.data(), static_cast<std::streamsize>(records.size()));
    }
    documents::ArticleSearchContext context(archive);
    context.article_count = static_cast<long>(records.size() / archives::Artico_length) + 1;
    context.in_stock_setting = data[0] & 0x80 ? "N" : " ";
    const std::optional<std::string> list = documents::article_list_text(context, key);
    if (!list) return 0;
    const std::vector<std::string_view> lines = tools::split_lines(*list);
    fuzz::require(lines.size() >= 2, "a header and a format line");
    const size_t columns = tools::split_fields(lines[0]).size();
    for (size_t i = 2; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        bool open_quote = false;
        const std::vector<std::string_view> fields = tools::split_fields(lines[i], &open_quote);
        fuzz::require(!open_quote, "no field opens a quote");
        fuzz::require(fields.size() == columns, "one field per column");
        fuzz::require(!fields.back().empty(), "every row keeps its key");
    }
    archive.close_all();
    return 0;
}
