/*
 * Turns the text of CARCIS into one optional record per tank, matching line to tank by position
 * alone. Each line is split and trimmed, then checked; a sound one fills its tank's place, while a
 * bad or absent one leaves the place empty and adds a note. One bad line therefore never shifts
 * the tanks after it.
 */
#include "programs/tankdesk/carcis.h"

#include "archives/record.h"
#include "programs/tankdesk/tank_values.h"
#include "tools/csv_list.h"

namespace qira::tankdesk {

namespace {

bool is_flag(const std::string& v) { return v.empty() || v == "X"; }

// Digits with at most one point: "12.5" passes, "1.2.5" stops at the second point, and a sign or a
// blank inside is refused.
bool is_quantity(const std::string& v) {
    bool point = false;
    for (char c : v) {
        if (c == '.' && !point) point = true;
        else if (c < '0' || c > '9') return false;
    }
    return true;
}

// Why line `n` is not taken, or empty.
std::string check(const std::vector<std::string>& v) {
    // The count comes first because the checks below index up to v[5] and the caller copies up to
    // v[8].
    if (v.size() != 9) return std::to_string(v.size()) + " valori invece di 9";
    if (!valid_category(v[0])) return "categoria \"" + v[0] + "\" non valida";
    for (size_t i = 1; i <= 4; ++i)
        if (!is_flag(v[i])) return "contrassegno \"" + v[i] + "\" non valido (X o vuoto)";
    if (!is_quantity(v[5])) return "capacita' \"" + v[5] + "\" non numerica";
    return {};
}

}  // namespace

CarcisFile read_carcis(std::string_view text, long tank_count) {
    CarcisFile file;
    if (tank_count <= 0) return file;
    file.tanks.resize(static_cast<size_t>(tank_count));
    const std::vector<std::string_view> lines = tools::split_lines(text);
    // The loop runs over the tanks, not the lines, so lines beyond the tank count are ignored
    // without a note.
    for (size_t i = 0; i < file.tanks.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        if (i >= lines.size()) {
            file.notes.push_back("CARCIS non ha la riga della cisterna " + n + ": la cisterna resta com'era");
            continue;
        }
        std::vector<std::string> v;
        for (std::string_view f : tools::split_fields(lines[i])) v.push_back(archives::trim(f));
        if (const std::string why = check(v); !why.empty()) {
            file.notes.push_back("CARCIS riga " + n + ": " + why + ", cisterna " + n + " non aggiornata");
            continue;
        }
        file.tanks[i] = TankMaster{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
    }
    return file;
}

}  // namespace qira::tankdesk
