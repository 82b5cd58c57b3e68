/*
 * Checks categories and works out lots and acidity from plain text and numbers, with no screen,
 * archive or state between calls. The generated lot takes its middle part from the day number, so
 * an empty date gives day 000.
 */
#include "programs/tankdesk/tank_values.h"

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"

namespace qira::tankdesk {

bool valid_category(std::string_view text) {
    const std::string t = archives::trim(text);
    if (t.empty() || t == "S") return true;
    // Two digits at most: "07" passes, "011" does not.
    if (t.size() > 2) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    const long n = archives::whole(t);
    return n >= 1 && n <= 11;
}

int day_number(std::string_view ddmmyy) {
    const std::string t = archives::trim(ddmmyy);
    if (t.size() != 6 || archives::whole(t) == 0) return 0;
    const int day = static_cast<int>(archives::whole(t.substr(0, 2)));
    const int month = static_cast<int>(archives::whole(t.substr(2, 2)));
    const int year = 2000 + static_cast<int>(archives::whole(t.substr(4, 2)));
    // The first argument is the month. 100225 gives 41: 31 days of January and 10 of February.
    return framework::DMYGIU(month, day, year) - framework::DMYGIU(1, 1, year) + 1;
}

namespace {

std::string zero_padded(long n, size_t width) {
    std::string s = std::to_string(n);
    return s.size() < width ? std::string(width - s.size(), '0') + s : s;
}

}  // namespace

std::string generated_lot(long number, std::string_view ddmmyy, bool unload) {
    const std::string year = ddmmyy.size() >= 6 ? std::string(ddmmyy.substr(4, 2)) : "00";
    return zero_padded(number, 4) + " " + zero_padded(day_number(ddmmyy), 3) + " " + year + (unload ? "S" : "");
}

bool lot_to_generate(std::string_view lot) { return lot.empty() || lot[0] < '0'; }

std::optional<float> blended_acidity(float kg, float acidity, float stock, float tank_acidity) {
    if (kg <= 0) return std::nullopt;
    if (stock <= 0) return acidity;
    // The mean weighted by kilos: 1000 kg at 0.4 into 3000 kg at 0.2 gives 0.25. The tests above
    // keep the divisor over 0.
    return (kg * acidity + tank_acidity * stock) / (kg + stock);
}

}  // namespace qira::tankdesk
