/*
 * Adds up the quantities of the tanks that fit an oil article, splitting one line per tank and
 * testing the category before the marks. No state is kept between calls.
 */
#include "programs/tilldesk/tank_quantity.h"

#include "archives/numtext.h"
#include "stock/text_files.h"

namespace qira::tilldesk {

float tank_quantity(const std::vector<std::string>& lines, long tank_count, const archives::Artico& article) {
    if (article.art_alt_code.rfind("OLIO", 0) != 0) return 0;
    const std::string marks[] = {article.art_organic, article.art_cold_extracted, article.art_flag_647,
                                 article.art_flag_648};
    const double category = archives::read_number(article.art_oil_category);
    float total = 0;
    for (long tank = 1; tank <= tank_count && tank <= static_cast<long>(lines.size()); ++tank) {
        std::vector<std::string> values = stock::split_values(lines[static_cast<size_t>(tank - 1)]);
        // A short line is filled up with empty values: "10,1" has no marks and counts by its
        // category alone.
        values.resize(9);
        if (archives::read_number(values[1]) != category) continue;
        bool counts = true;
        // Tank marks start at value 2, in the order of `marks`.
        for (size_t m = 0; m < 4; ++m)
            if (archives::trim(values[m + 2]) == "X" && archives::trim(marks[m]) != "X") counts = false;
        if (counts) total += archives::read_single(values[0]);
    }
    return total;
}

}  // namespace qira::tilldesk
