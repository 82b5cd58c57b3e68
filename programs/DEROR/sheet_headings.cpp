/*
 * Writes a run of numbered register sheets through the caller's ListOutput. The company heading is
 * composed once and repeated on each sheet with the register name and page number, and the last
 * sheet also carries the closing declaration, placed low on the page by blank lines.
 */
#include "programs/DEROR/sheet_headings.h"

#include <string>

#include "archives/record.h"
#include "framework/numbers.h"
#include "framework/print_text.h"

namespace qira::deror {

namespace {

// A number as the print writes it, with the blank of its sign in front.
std::string printed(int n) { return (n >= 0 ? " " : "") + std::to_string(n); }

// NULs become blanks before the trim, so that padding of either kind is removed from the end of a
// stored field.
std::string plain(std::string_view stored) { return framework::print_text(archives::trim(archives::nul_to_blank(stored))); }

}  // namespace

void write_register_sheets(const archives::Dikta& company, int choice, int first, int last, const ListOutput& out) {
    const std::string heading = plain(company.company_name) + " - " + plain(company.company_address) + " - " +
                                plain(company.company_city) + " - Partita IVA: " + plain(company.company_vat_number);
    const std::string name = choice == 1 ? "Registro di Carico Deror" : "Registro di Lavorazione Deror";
    for (int sheet = first; sheet <= last; ++sheet) {
        // From the second sheet on, a blank line comes between the form feed and the heading.
        if (sheet > first) out.line("");
        out.line(heading);
        // The name is brought to 107 characters, so that "Pagina" starts in column 108 whichever
        // register is printed.
        out.line(archives::fit(name, 107) + "Pagina " + framework::format_mask("###", sheet));
        if (sheet == last) {
            for (int k = 0; k < 76; ++k) out.line("");
            // Both ends count: sheets 5 to 8 make 8 - 5 + 1 = 4.
            out.line("IL PRESENTE REGISTRO FOGLI MOBILI SI COMPONE DI NUMERO " + printed(last - first + 1));
            out.line("");
            out.line("PAGINE NUMERATE PROGRESSIVAMENTE DALLA Numero " + printed(first) + " ALLA Numero " + printed(last));
            out.line("");
            out.line("E VIDIMATE PRIMA DELL'USO.");
        }
        out.write("\f");
    }
}

}  // namespace qira::deror
