// The files of the tank check: the tank list, the quantities file and the
// printed report of one tank.
#include <algorithm>
#include <array>

#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "stock/tank_check.h"

namespace qira::stock {

using namespace archives;
using framework::format_mask;

namespace {

constexpr std::string_view crlf = "\r\n";

// The list keeps its columns: a comma inside a text would split it.
std::string list_text(std::string_view text) {
    // Replaces commas in a copy: "Nord, alto" is listed as "Nord. alto" and the record keeps its
    // comma.
    std::string t(text);
    std::replace(t.begin(), t.end(), ',', '.');
    return t;
}

// A quantity of the list: in hundreds, empty when 0.
std::string list_amount(float value) { return value == 0 ? std::string() : format_mask("#####.##", value / 100); }

}  // namespace

// In the code page of the screen, as the records are; written out in the
// Windows code page of the search tool.
std::string tank_list_csv(const TankCheck& check, bool with_totals) {
    // The two heading lines and the tank rows all have 17 columns: number, eight texts, seven
    // quantities and the number again. A column added or moved in one must be changed in the
    // others and in the totals row too.
    std::string out =
        "N\xF8,Codice,Cisterna,Note,Tipo,Bio,Fre,Dop,Igp,Capacita',Giacenza Iniz,Oleificio,Carico,Scarico,"
        "Esistenza,Disponibilita',Cod";
    out += crlf;
    out += "~5,7|B   ,25      ,25  ,4|  ,4| ,4| ,4| ,4| ,8>       ,9>           ,8>       ,8>    ,8>     ,10>gB    ,"
           "9>I           ,6> ";
    out += crlf;
    // One sum for each entry of values, in the same order, divided by 100 only when written.
    std::array<float, 7> sums{};
    for (long t = 1; t <= check.tank_count(); ++t) {
        const Cister& r = check.records[static_cast<size_t>(t - 1)];
        const TankTotals& q = check.tanks[static_cast<size_t>(t - 1)];
        // The oil-mill quantity is included. Opening 2000, oil mill 500, loads 3000 and unloads
        // 1000 give 4500; a capacity of 10000 then leaves 5500, and the list shows 45.00 and
        // 55.00.
        const float existence = q.existence();
        // The list shows the figures as the programs hold them, in single precision.
        const std::array<float, 7> values{r.tank_capacity.value,         static_cast<float>(q.opening),
                                          static_cast<float>(q.oil_mill), static_cast<float>(q.loads),
                                          static_cast<float>(q.unloads),  existence,
                                          r.tank_capacity.value - existence};
        out += format_mask("0###", static_cast<int>(t));
        for (std::string_view text : {std::string_view(r.tank_code), std::string_view(r.tank_description),
                                      std::string_view(r.tank_note1), std::string_view(r.tank_category.text),
                                      std::string_view(r.tank_organic), std::string_view(r.tank_cold_extracted),
                                      std::string_view(r.tank_pdo), std::string_view(r.tank_pgi)}) {
            out += ',';
            out += list_text(text);
        }
        for (size_t i = 0; i < values.size(); ++i) {
            out += ',';
            out += list_amount(values[i]);
            // Sums the full value, not the rounded text, so a total can differ in its last digit
            // from the sum of the figures listed.
            sums[i] += values[i];
        }
        out += ',';
        out += format_mask("####", static_cast<int>(t));
        out += crlf;
    }
    if (with_totals) {
        out += "~,,,,,,,,,,,,,,,";
        out += crlf;
        // The commas after TOTALI bring the first sum under Capacita', the tenth column. The comma
        // after the last sum leaves the closing number column empty.
        out += "~,TOTALI,,,,,,,,";
        for (float s : sums) out += format_mask("#####.##", s / 100) + ",";
        out += crlf;
    }
    return out;
}

// Uses own(), which leaves the oil-mill quantity out: opening 2000, oil mill 500, loads 3000 and
// unloads 1000 give 4000. The lines carry no tank number, so a tank is known by its position and
// none may be skipped.
std::string tank_quantities(const TankCheck& check) {
    std::string out;
    for (long t = 1; t <= check.tank_count(); ++t) {
        const Cister& r = check.records[static_cast<size_t>(t - 1)];
        out += format_mask("#######.##", check.tanks[static_cast<size_t>(t - 1)].own());
        for (std::string_view text : {std::string_view(r.tank_category.text), std::string_view(r.tank_organic),
                                      std::string_view(r.tank_cold_extracted), std::string_view(r.tank_pdo),
                                      std::string_view(r.tank_pgi)}) {
            out += ',';
            out += text;
        }
        out += ',';
        out += format_mask("#######.##", r.tank_capacity.value);
        out += ",,";
        out += crlf;
    }
    return out;
}

namespace {

constexpr std::string_view report_separator =
    "+--------+---+-----------------+-------+---+-----------+-----------+-----------+   +-----------+";
// Compared before a movement is written, with the five heading lines counted. A full page thus
// holds 85 movements, and the separator that closes it comes on top of the 90.
constexpr int report_page_lines = 90;

// Each text is 17 characters wide to fill its column, the default included, which serves the
// movements added with a blank letter.
std::string_view movement_text(char letter) {
    switch (letter) {
        case 'I': return "GIACENZA INIZIALE";
        case 'P': return "PRODUZIONE       ";
        case 'F': return "FATTURA DI VENDIT";
        case 'S': return "SCARICO          ";
        case 'D': return "DDT SCARICO      ";
        case 'V': return "CORRISPETTIVO    ";
        case 'R': return "RESO DA DEPOSITO ";
        case 'C': return "CARICO           ";
        default: return "                 ";
    }
}

// Pads a line with blanks up to (1-based) column `column`, as a print tab.
void tab_to(std::string& line, size_t column) {
    // Column 85 needs 84 characters before it, so a text of 10 gets 74 blanks. A text already long
    // enough is left uncut.
    if (line.size() + 1 < column) line.append(column - 1 - line.size(), ' ');
}

}  // namespace

std::string tank_report(const TankCheck& check, long tank, std::string_view company_name,
                        std::string_view work_date) {
    // A tank outside the table gives null, and the capacity and closing totals then count as 0
    // instead of indexing past the records.
    const Cister* record = tank >= 1 && tank <= check.tank_count() ? &check.records[static_cast<size_t>(tank - 1)]
                                                                   : nullptr;
    const float capacity = record ? record->tank_capacity.value : 0;
    std::string out;
    int lines = 0;
    bool first_page = true;
    // Counts the lines for the page break. The form feed and the escape sequences are added to out
    // directly and do not count.
    auto line = [&](std::string_view text) {
        out += text;
        out += crlf;
        ++lines;
    };
    auto head = [&] {
        // Written between pages only, so the report does not open with an empty page.
        if (!first_page) out += '\f';
        first_page = false;
        // PCL commands that place the cursor at row 0, column 0. They stay out of the company
        // string, whose length tab_to measures.
        out += "\x1b&a0R\x1b&a0C";
        std::string company = trim(company_name.substr(0, std::min<size_t>(40, company_name.size())));
        tab_to(company, 85);
        line(company + "Capacita' Kg ");
        std::string title = "SITUAZIONE CISTERNA N." + format_mask("####", static_cast<int>(tank)) + " al " +
                            framework::DATBAR(work_date);
        tab_to(title, 86);
        line(title + format_mask("#########", capacity));
        line(report_separator);
        line("|DATA MOV|C/S|TIPO MOVIMENTO   |CAUSALE|TIP|Kg   CARICO|Kg  SCARICO|Kg GIACENZA|   |Disponibile|");
        line(report_separator);
    };

    head();
    // Starts at 0 because the opening stock arrives as a 'C' row of its own. Rows of 2000 loaded,
    // 500 loaded and 300 unloaded show 2000, 2500 and 2200; with a capacity of 3000 the last
    // column shows 1000, 500 and 800.
    float balance = 0;
    // Rows are taken in the order they stand in, and the running balance follows that order.
    for (const std::string& row : check.rows) {
        if (trim(row).empty() || MovementRow::tank(row) != tank) continue;
        const float q = MovementRow::quantity(row);
        // A zero quantity prints no row, which also drops the opening row of a tank that started
        // empty.
        if (q == 0) continue;
        const bool load = MovementRow::kind(row) == 'C';
        balance += load ? q : -q;
        if (lines >= report_page_lines) {
            line(report_separator);
            // Reset before head() so that the new page's heading is counted. The balance is not
            // reset and carries over.
            lines = 0;
            head();
        }
        const std::string_view key = MovementRow::date_key(row);
        // Turns the key around and skips its first digit: "1240315" becomes "150324".
        const std::string ddmmyy =
            std::string(key.substr(5, 2)) + std::string(key.substr(3, 2)) + std::string(key.substr(1, 2));
        std::string text = "|";
        text += framework::DATBAR(ddmmyy);
        text += "| ";
        text += MovementRow::kind(row);
        text += " |";
        text += movement_text(MovementRow::letter(row));
        text += "| ";
        text += MovementRow::reason(row);
        text += " | ";
        text += MovementRow::category(row);
        text += " |";
        text += format_mask("#######.##", load ? q : 0.0f) + " |";
        text += format_mask("#######.##", load ? 0.0f : q) + " |";
        text += format_mask("#######.##", balance) + " |   |";
        text += format_mask("#######.##", capacity - balance) + " |";
        line(text);
    }
    // The opening stock counts as a load in the closing line.
    const TankTotals totals = record ? check.tanks[static_cast<size_t>(tank - 1)] : TankTotals{};
    // Taken from the totals, not summed from the rows, so the figure stays complete when rows were
    // dropped at the limit. Opening 2000 and loads 3000 print as 5000; the oil-mill quantity is
    // not part of it.
    const float loads = totals.loads + totals.opening;
    const float unloads = totals.unloads;
    line(report_separator);
    line(std::string(45, ' ') + format_mask("#########", loads) + "   " + format_mask("#########", unloads));
    return out;
}

}  // namespace qira::stock
