/*
 * Works out a professional-fee invoice from the rates and the answers, then writes it over the
 * first eight slots of the table.
 */
#include "documents/fee_lines.h"

#include <string>

#include "archives/numtext.h"
#include "framework/numbers.h"

namespace qira::documents {

namespace {

using framework::ROUND;

// Only the description and the price are replaced; the slot's other fields keep what they held.
void set_line(LineSlot& line, std::string description, float price) {
    line.fattur.line_description = std::move(description);
    line.fattur.line_price = archives::number_field(ROUND(price, 2));
}

std::string percent(float rate) { return framework::format_mask("##", rate) + "%"; }

}  // namespace

// Each step starts from the rounded result before it, so the printed lines add up to the cent. Fee
// 1000, pension 4 and VAT 22 give 40, 1040, 228.80 and 1268.80; a withholding of 20 on base 1000
// takes off 200, leaving 1068.80.
void build_fee_lines(LineTable& lines, const FeeRates& rates, const FeeAnswers& answers) {
    const float fee = ROUND(answers.fee, 2);
    const float pension = ROUND(rates.pension * fee / 100.0f, 2);
    const float taxable = ROUND(pension + fee, 2);
    const float vat = ROUND(rates.vat * taxable / 100.0f, 2);
    const float total = ROUND(vat + taxable, 2);
    const float withholding = rates.withholds ? ROUND(rates.withholding * answers.base / 100.0f, 2) : 0;
    const float expenses = ROUND(answers.expenses, 2);

    set_line(lines[0], "PRESTAZIONE PROFESSIONALE", fee);
    lines[0].fattur.line_vat_code = archives::number_text(rates.vat);
    set_line(lines[1], "CASSA DI PREVIDENZA " + percent(rates.pension), pension);
    set_line(lines[2], "TOTALE IMPONIBILE IVA", taxable);
    set_line(lines[3], "IVA " + percent(rates.vat), vat);
    set_line(lines[4], "TOTALE FATTURA", total);
    if (rates.withholds) {
        set_line(lines[5], "RITENUTA D'ACCONTO " + percent(rates.withholding), withholding);
    } else {
        // Blanked explicitly, so that a withholding line from an earlier run does not stay.
        lines[5].fattur.line_description = std::string(22, ' ');
        lines[5].fattur.line_price = {};
    }
    set_line(lines[6], expenses == 0 ? "" : "Spese anticipate per Vs. conto (Escluse IVA N1 Ex Art.15)", expenses);
    set_line(lines[7], "NETTO A PAGARE", total - withholding + expenses);
}

}  // namespace qira::documents
