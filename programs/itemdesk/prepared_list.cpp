/*
 * Finds the highest article number in a prepared CSV list, which the prompt compares with the
 * article count to decide whether the list is complete enough to search.
 */
#include "programs/itemdesk/prepared_list.h"

#include <algorithm>

#include "archives/numtext.h"
#include "tools/csv_list.h"

namespace qira::itemdesk {

long highest_list_key(std::string_view list_text) {
    // A list without rows gives 0.
    long highest = 0;
    const std::vector<std::string_view> lines = tools::split_lines(list_text);
    std::vector<std::string_view> fields;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (!lines[i].empty() && lines[i].front() == '~') continue;
        tools::split_fields(lines[i], fields);
        if (fields.empty()) continue;
        highest = std::max(highest, archives::whole(fields.back()));
    }
    return highest;
}

}  // namespace qira::itemdesk
