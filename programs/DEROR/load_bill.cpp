/*
 * Builds the load bill as a page of PCL and has it laid over a form background to make a PDF,
 * which is then opened in the viewer. print_load_bill checks that the form files exist, appends
 * the page from load_bill_page to the overlay's bytes and hands the whole to the pipeline. Any
 * failed step ends the job with its own outcome.
 */
#include "programs/DEROR/load_bill.h"

#include <filesystem>

#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/pcl.h"
#include "framework/pdf_pipeline.h"
#include "framework/print_text.h"
#include "platform/outside/outside.h"

namespace qira::deror {

using namespace archives;
namespace fs = std::filesystem;

namespace {

constexpr char ESC = 27;

// A text and its place on the bill; the row is relative to the copy it is printed in.
struct Item {
    int row;
    int column;
    std::string text;
};

std::string item_line(int first_row, const Item& item) {
    // The string around the first ESC is needed: adding a char to a literal would move the pointer
    // instead of joining text.
    return std::string(1, ESC) + "&a " + std::to_string(first_row + item.row) + "R" + ESC + "&a" +
           std::to_string(item.column) + "C" + framework::print_text(item.text) + "\r\n";
}

}  // namespace

// The names are padded to 12 characters, so they cover the same width. Any other code, an empty
// one included, keeps the heading passed in as `previous`.
std::string transport_heading(std::string_view transport_by, std::string_view previous) {
    if (transport_by == "M") return "MITTENTE    ";
    if (transport_by == "D") return "DESTINATARIO";
    if (transport_by == "V") return "VETTORE     ";
    return std::string(previous);
}

std::string load_bill_page(const Dikta& company, const LoadedMovement& m, std::string_view heading) {
    const Party& s = m.supplier_record;
    const Movs& f = m.fields;
    const std::string kg = "########";
    // Rows and columns must agree with the printed form underneath. A movement without a carrier
    // leaves the carrier's place empty.
    const Item items[] = {
        {3, 1, company.company_name},
        {4, 1, company.company_name2},
        {5, 1, company.company_address},
        {6, 1, trim_right(company.company_city)},
        {7, 1, "Partita IVA: " + company.company_vat_number},
        {8, 1, "Tel: " + trim(company.company_phone)},
        {3, 50, framework::format_mask("####", static_cast<int>(m.supplier))},
        {4, 42, s.party_name},
        {5, 42, s.party_name2},
        {6, 42, trim_right(s.party_address)},
        {7, 42, s.party_cap + " " + trim(s.party_town)},
        {11, 42, s.party_tax_code + std::string(14, ' ') + s.party_vat_second},
        {14, 42, f.pom_bill_number},
        {14, 56, framework::DATBAR(f.pom_entry_date)},
        {16, 42, f.pom_ddt_number},
        {16, 56, framework::DATBAR(f.pom_ddt_date)},
        {18, 3, std::string(heading)},
        {18, 27, m.carrier > 0 ? m.carrier_record.carrier_name : std::string()},
        {22, 26, framework::format_mask(kg, m.gross)},
        {22, 36, framework::format_mask(kg, m.tare)},
        {22, 46, framework::format_mask(kg, m.net)},
    };
    std::string page;
    page += std::string(1, ESC) + "(612  X";
    // The order counts: "E" resets the printer, so it precedes the settings it would otherwise
    // undo. "&l8C" sets 8/48 inch per row and "&k12H" 12/120 inch per column; the positions of the
    // items depend on both.
    for (const char* set_up : {"E", "&l26A", "&a0P", "&l0E", "&a0L", "&k12H", "&l8C", "*t300R", "&l0L"})
        page += std::string(1, ESC) + set_up;
    page += "\r\n";
    for (const char* font : {"(s3T", "(s0S", "(s0P", "(s10H"}) page += std::string(1, ESC) + font;
    page += "\r\n";
    // The bill is printed twice on one sheet, the second copy 34 rows lower: the weights on row 22
    // appear again on row 56.
    for (int first_row : {0, 34})
        for (const Item& item : items) page += item_line(first_row, item);
    page += '\f';
    return page;
}

fs::path load_bill_pdf(const LoadBillFiles& files) {
    return files.folder / ("LASER" + files.suffix + ".PDF");
}

process::Outcome print_load_bill(const LoadBillFiles& files, const Dikta& company, const LoadedMovement& movement,
                                 std::string_view heading) {
    framework::PdfPipeline pipeline;
    pipeline.folder = files.folder;
    pipeline.name_suffix = files.suffix;
    const fs::path overlay = pipeline.resolve_name(bill_overlay_file);
    std::string bytes;
    // The overlay's bytes come first and the movement's page is appended to them later, so both go
    // through the pipeline as one print stream.
    if (!framework::read_whole_file(overlay, bytes))
        return {false, "File del modulo mancante: " + overlay.string() + " (bolletta non stampata)"};
    const fs::path background = pipeline.resolve_name(bill_background_file);
    // Tested before any page is laid, so a missing background is reported by its full path.
    if (!fs::is_regular_file(background))
        return {false, "File di sfondo mancante: " + background.string() + " (bolletta non stampata)"};
    bytes += load_bill_page(company, movement, heading);
    if (process::Outcome laid = pipeline.one_page_over(bytes, bill_background_file); !laid.ok) return laid;
    const fs::path shown = pipeline.laser_pdf();
    // A failure returned from here concerns the opening of the document; the PDF has been made by
    // then.
    return outside::open_document(shown.string(), files.viewer_command);
}

}  // namespace qira::deror
