/*
 * Lays out the register page as lines of text sent to the output it is handed, and does no
 * totalling of its own. The month's figures arrive already worked out, and small helpers turn a
 * set of ten into fixed-width cells, so headings, day rows and totals line up. The page runs from
 * heading to carried-in figures, days, month totals and carry-forward, and ends with a form feed.
 */
#include "programs/DEROR/processing_register.h"

#include <string>

#include "archives/record.h"
#include "framework/numbers.h"
#include "framework/print_text.h"

namespace qira::deror {

namespace {

// Both rules are 119 characters wide. The 76 dashes span seven ten-character columns with their
// six inner separators, the 32 span three with two.
const std::string group_rule =
    "+-------+" + std::string(76, '-') + "+" + std::string(32, '-') + "+";
const std::string table_rule = [] {
    std::string r = "+-------+";
    for (int k = 0; k < 10; ++k) r += std::string(10, '-') + "+";
    return r;
}();

// Figures before kHexaneLoaded are divided by 100 for quintals, so 12345 prints as 123.45; the
// hexane ones print unchanged.
float in_units(size_t c, float v) { return c < kHexaneLoaded ? v / 100.0f : v; }

std::string cells(const ProcessingFigures& f) {
    std::string s;
    for (size_t c = 0; c < f.size(); ++c) s += framework::format_mask("#######.##", in_units(c, f[c])) + "|";
    return s;
}

std::string empty_cells(int n, std::string_view end = "") {
    std::string s;
    for (int k = 0; k < n; ++k) s += std::string(10, ' ') + "|";
    return s + std::string(end);
}

}  // namespace

int register_year(const Season& season, int month) {
    // For season 2324, month 10 gives 2023 and month 3 gives 2024.
    return 2000 + (month >= 9 ? season.first_year : season.second_year);
}

void write_processing_register(const ProcessingMonth& p, int month, const RegisterHeading& h, const ListOutput& out) {
    for (int k = 0; k < 3; ++k) out.line("");
    out.line(framework::print_text(archives::trim(h.company_name)) + " - LAVORAZIONI DEROR");
    out.line("");
    out.line("Campagna: " + std::string(h.season_code.substr(0, 2)) + "/" + std::string(h.season_code.substr(2, 2)) +
             " - Mese: " + std::string(h.month_name) + "  " + std::to_string(h.year));
    out.line(group_rule);
    out.line("|       |Quintali" + std::string(68, ' ') + "|Metri Cubi" + std::string(22, ' ') + "|");
    out.line(group_rule);
    out.line("");
    out.line(table_rule);
    out.line("|Riporto|" + empty_cells(8));
    out.line("|       |" + cells(p.carried_in));
    out.line(table_rule);
    out.line("");
    out.line(table_rule);
    out.line("|Giorno |Deror     |Deror     |Giacenza  |Olio Gregg|Esausta   |Nocciolino|Denocciol |Esano     |Esano     "
             "|Giacenza  |");
    out.line("|       |   Entrata|  Lavorata|     Deror|  Prodotto|  Prodotta|  Prodotto|  Prodotta|  Caricato| Consumato"
             "|     Esano|");
    out.line(table_rule);
    // All 31 rows are printed whatever the month's length, so the page keeps one height.
    for (int d = 1; d <= 31; ++d) {
        std::string line = "|  " + framework::format_mask("##", d) + "   |";
        // A day's figure that is not above zero leaves a blank cell, whereas the totals rows go
        // through cells() and print their zeros.
        const ProcessingFigures f = p.day(month, d);
        for (size_t c = 0; c < f.size(); ++c)
            line += f[c] > 0 ? framework::format_mask("#######.##", in_units(c, f[c])) + "|" : std::string(10, ' ') + "|";
        out.line(line);
        out.line(table_rule);
    }
    out.line("");
    out.line(table_rule);
    out.line("|Totali |" + empty_cells(10, "|"));
    out.line("|   Mese|" + cells(p.month));
    out.line(table_rule);
    out.line("");
    out.line(table_rule);
    out.line("|Da Ripo|" + empty_cells(10));
    out.line("|  rtare|" + cells(p.carried_forward()));
    out.line(table_rule);
    if (!p.skipped.empty())
        out.line("Nota: " + std::to_string(p.skipped.size()) +
                 " movimenti esclusi (data di entrata errata o fuori campagna)");
    // The form feed closes the page, so whatever is printed next starts on a new sheet.
    out.write("\f");
}

}  // namespace qira::deror
