#include "reflists/towns.h"

#include <algorithm>
#include <string_view>

#include "archives/counters.h"
#include "archives/layouts.h"

namespace qira::reflists {

namespace {

struct Column {
    size_t offset, width;
};

Column column(std::string_view name, size_t at_most = std::string::npos) {
    const archives::FieldLayout& f = archives::field_layout(archives::ComInps_slot, name);
    return {f.offset, std::min(f.width, at_most)};
}

}  // namespace

// The table is read in one run and each row cut from the stored bytes: the
// list shows six fields of every town and unpacks only the one chosen.
std::vector<std::string> town_rows(const archives::DataFile& table, long count) {
    constexpr char bar = '\xB3';
    const Column columns[] = {column("town_name", 49),   column("town_province"),  column("town_region"),
                              column("town_post_code"),  column("town_istat_code"), column("town_cadastral_code")};
    size_t row_length = 0;
    for (const Column& c : columns) row_length += c.width + 1;
    std::string run;
    table.get_run(1, count, run);
    std::replace(run.begin(), run.end(), '\0', ' ');
    std::vector<std::string> rows(static_cast<size_t>(std::max(0L, count)));
    for (size_t k = 0; k < rows.size(); ++k) {
        const char* record = run.data() + k * archives::ComInps_length;
        std::string& row = rows[k];
        row.reserve(row_length);
        for (const Column& c : columns) {
            if (!row.empty()) row += bar;
            row.append(record + c.offset, c.width);
        }
        row += ' ';
    }
    return rows;
}

}  // namespace qira::reflists
