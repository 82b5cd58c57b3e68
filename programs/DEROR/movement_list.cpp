/*
 * Prints the selected movements as a fixed-width table with running totals. Records 1 to the given
 * count are read in order, loaded with their supplier and carrier through load_movement, and
 * tested against the selection. A page heading is written only when a row is waiting for it, so
 * unselected movements never start a page. The border, the title and the row are built separately
 * and must keep the same column widths. Output leaves through the two callbacks of ListOutput, one
 * for lines and one for raw bytes such as the form feed.
 */
#include "programs/DEROR/movement_list.h"

#include "archives/layouts.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/print_text.h"
#include "programs/DEROR/deror.h"
#include "programs/DEROR/movement_loader.h"

namespace qira::deror {

using namespace archives;

namespace {

// Compared with a counter that includes the heading: without filter lines the heading counts 4,
// which leaves 86 movements to a page. The totals come on top of the 90.
constexpr int lines_per_page = 90;

// The runs are the column widths without their bars: they add up to 153, and with the nine plus
// signs the line is 162 characters.
std::string border() {
    std::string b = "+";
    for (int run : {5, 19, 19, 3, 8, 7, 25, 67}) b += std::string(static_cast<size_t>(run), '-') + "+";
    return b;
}

// The last column is 67 wide: the 9 letters of its heading and 58 blanks.
std::string title() {
    return "|Cod. |Entrata            |DDT                |Tip|Netto Kg|a Mezzo|Vettore                  |Fornitore" +
           std::string(58, ' ') + "|";
}

std::string text(std::string_view stored, size_t width) { return framework::print_text(fit(nul_to_blank(stored), width)); }

// Each cell has to add up to its run in the border: a date cell is 8 + 1 + 10 = 19, the carrier 4
// + 1 + 20 = 25, the supplier 5 + 1 + 40 + 1 + 20 = 67.
std::string movement_line(long k, const LoadedMovement& m) {
    const Movs& f = m.fields;
    // Without a carrier the name is replaced by 20 blanks, so that the supplier column stays in
    // place.
    const std::string carrier = m.carrier > 0 ? text(m.carrier_record.carrier_name, 20) : std::string(20, ' ');
    return "|" + framework::format_mask("#####", static_cast<int>(k)) + "|" + framework::DATBAR(f.pom_entry_date) +
           " " + text(f.pom_bill_number, 10) + "|" + framework::DATBAR(f.pom_ddt_date) + " " +
           text(f.pom_ddt_number, 10) + "| " + text(trim(f.pom_type.text), 1) + " |" +
           framework::format_mask("########", m.net) + "|   " + text(f.pom_transport_by, 1) + "   |" +
           framework::format_mask("####", static_cast<int>(m.carrier)) + " " + carrier + "|" +
           framework::format_mask("#####", static_cast<int>(m.supplier)) + " " + text(m.supplier_record.party_name, 40) +
           " " + text(m.supplier_record.party_town, 20) + "|";
}

// A criterion of 0 or blank lets every movement through, while the two dates apply always and
// include both ends.
bool selected(const LoadedMovement& m, const MovementSelection& s) {
    // Dates are compared as numbers because DDMMYY text does not sort by time: "311224" is the
    // greater text but the earlier day than "010125".
    const float date = framework::DATNUM(m.fields.pom_entry_date);
    if (s.supplier > 0 && m.supplier != s.supplier) return false;
    if (date < framework::DATNUM(s.from) || date > framework::DATNUM(s.to)) return false;
    if (s.type > 0 && m.type != s.type) return false;
    if (!trim(s.transport).empty() && trim(m.fields.pom_transport_by) != trim(s.transport)) return false;
    if (s.carrier > 0 && m.carrier != s.carrier) return false;
    return true;
}

}  // namespace

long write_movement_list(Archive& archive, long count, const MovementSelection& s, std::string_view company_name,
                         const ListOutput& out) {
    int on_page = 0;
    int pages = 0;
    long listed = 0;
    float net = 0;
    // The count and the net are captured by reference and not reset between pages, so each page
    // shows the totals so far. The 6 + 45 characters before the net put it under the Netto Kg
    // column.
    auto totals = [&] {
        out.line(border());
        out.line(framework::format_mask("######", static_cast<int>(listed)) + std::string(45, ' ') +
                 framework::format_mask("########", net));
    };
    Movs fields;
    for (long k = 1; k <= count; ++k) {
        archive.get(Movs_slot, k);
        L_71(archive.buffer(Movs_slot), fields);
        const LoadedMovement m = load_movement(archive, fields);
        if (!selected(m, s)) continue;
        if (on_page == 0) {
            // From the second page on, two blank lines come before the heading.
            if (pages++ > 0) {
                out.line("");
                out.line("");
            }
            // These PCL sequences put the cursor at row 0, column 0 of the page.
            out.line("\x1B&a0R\x1B&a0C");
            out.line(framework::print_text(trim(company_name)) + " - LISTA MOVIMENTI - Dalla data: " +
                     framework::DATBAR(s.from) + " Alla data: " + framework::DATBAR(s.to));
            // Counts the company line, the two borders and the title; each filter line printed
            // below adds one.
            on_page = 4;
            if (s.supplier > 0) {
                out.line("Fornitore : " + framework::format_mask("#####", static_cast<int>(s.supplier)) + " " +
                         framework::print_text(s.supplier_name));
                ++on_page;
            }
            if (s.type > 0) {
                out.line("Tipo Deror: " + std::to_string(s.type) + " " + pomace_type_name(s.type));
                ++on_page;
            }
            if (!trim(s.transport).empty()) {
                out.line("A Mezzo   : " + trim(s.transport));
                ++on_page;
            }
            if (s.carrier > 0) {
                out.line("Vettore   : " + framework::format_mask("#####", static_cast<int>(s.carrier)) + " " +
                         framework::print_text(s.carrier_name));
                ++on_page;
            }
            out.line(border());
            out.line(title());
            out.line(border());
        }
        out.line(movement_line(k, m));
        ++on_page;
        net += m.net;
        ++listed;
        // Setting the counter to 0 makes the next selected movement open a new page; if none
        // follows, no further heading is printed.
        if (on_page >= lines_per_page) {
            totals();
            out.write("\f");
            on_page = 0;
        }
    }
    // The counter is 0 when the last page was filled exactly, its totals being printed already, or
    // when nothing was selected.
    if (on_page > 0) totals();
    out.write("\f");
    return listed;
}

}  // namespace qira::deror
