/*
 * Builds the voucher as a list of text lines and sends it through a print job. voucher_lines sets
 * heading, body and foot in order and repeats the heading when a sheet is full, while twice
 * doubles the data lines for the two copies. print_delivery_voucher fills in the job's settings
 * before STAWW starts it, builds the text only if the job was not cancelled, and takes its final
 * outcome from STAWWS.
 */
#include "documents/output/delivery_voucher.h"

#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/output/masks.h"
#include "documents/output/pcl_page.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/print_text.h"

namespace qira::documents::output {

namespace {

// The voucher's print job: PCL converted to PDF, on a landscape page, in
// Courier at 14 characters per inch.
constexpr std::string_view kVoucherOptions = "11.11.";
constexpr std::string_view kVoucherPitch = "14";
// The left copy's rules are 76 wide and 7 blanks follow, so the right copy starts at 76 + 7 + 1 =
// 84.
constexpr int kRightCopy = 84;

// TAB(c): blanks up to column c (counted from 1) of the line.
void tab(std::string& line, int column) {
    // Only lengthens: a line already past the column stays as it is, and what follows moves right
    // instead of overwriting.
    if (static_cast<int>(line.size()) < column - 1) line.resize(static_cast<size_t>(column - 1), ' ');
}

std::string left(std::string_view text, size_t n) { return std::string(text.substr(0, n)); }

// n must not be negative: the cast would turn it into a huge length.
std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// A number as the program prints it: a blank for the sign, the digits and a
// trailing blank.
std::string number_text(long n) { return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n) + " "; }

// A line of data texts, the same at column 1 and at column 84; no byte of
// the data can act as a printer command.
std::string twice(const std::string& data) {
    const std::string text = framework::print_text(data);
    std::string line = text;
    tab(line, kRightCopy);
    return line + text;
}

std::vector<std::string> heading(const LoadedDocument& doc, const archives::Dikta& company) {
    const archives::Party& p = doc.party;
    // Both arrays hold seven entries for the loop below; the left one ends in two empty texts so
    // that the tax numbers on the right still get their rows.
    const std::string rights[] = {
        "Spett.le " + number_text(archives::whole(doc.intfat.doc_party)),
        p.party_name, p.party_name2, p.party_address, p.party_town,
        "Partita IVA   :" + p.party_vat_no, "Codice Fiscale:" + p.party_tax_code};
    const std::string lefts[] = {left(company.company_name, 35), left(company.company_address, 35),
                                 left(company.company_city, 35), "Partita IVA: " + company.company_vat_number,
                                 "Tel: " + company.company_phone, "", ""};
    std::vector<std::string> lines;
    // Printer commands are pushed directly, not through twice, whose cleaning is meant for data.
    // They move to row 0 and column 0 and set the line spacing to 8/48 inch, six lines to the
    // inch.
    lines.push_back(std::string(1, ESC) + "&a0R" + ESC + "&a0C" + ESC + "&l8C");
    for (int i = 0; i < 7; ++i) {
        std::string line = lefts[i];
        tab(line, 40);
        line += rights[i];
        lines.push_back(twice(line));
    }
    lines.push_back(std::string(76, '-') + blanks(7) + std::string(76, '-'));
    const std::string number = "Buono di Consegna N.: " +
                               framework::format_mask("#####", archives::read_single(doc.intfat.doc_number)) +
                               "  -  Del: " + framework::DATBAR(doc.intfat.doc_date);
    lines.push_back(twice(number));
    const std::string column_rule = std::string(59, '-') + "+" + std::string(5, '-') + "+" + std::string(10, '-');
    const std::string caption = "DESCRIZIONE" + blanks(47) + "|Q.TA'| IMPORTO";
    lines.push_back(column_rule + blanks(7) + column_rule);
    // The caption is 73 wide: it starts at column 2 and again at 1 + 73 + 10 + 1 = 85, the same 83
    // columns further as the rules.
    lines.push_back(" " + caption + blanks(10) + caption + blanks(2));
    lines.push_back(column_rule + blanks(7) + column_rule);
    return lines;
}

}  // namespace

std::vector<std::string> voucher_lines(const LoadedDocument& doc, const archives::Dikta& company,
                                       const Lookups& lookups) {
    const std::string rule = std::string(76, '_') + blanks(7) + std::string(76, '_');
    std::vector<std::string> lines = heading(doc, company);
    int on_sheet = 0;
    for (const LineSlot& slot : doc.lines) {
        const LineValues v = r30000(slot);
        std::string description = v.description.empty() ? " " : v.description;
        const bool printed = v.qty > 0 || static_cast<unsigned char>(description[0]) > ' ';
        if (!printed) continue;
        // Tested before the line is added, so exactly 24 printed lines stay on one sheet and a
        // 25th opens the next.
        if (on_sheet == kVoucherLinesPerSheet) {
            // The next sheet starts with the form feed and the heading again.
            lines.push_back(rule);
            std::vector<std::string> again = heading(doc, company);
            again.front().insert(0, "\f");
            lines.insert(lines.end(), again.begin(), again.end());
            on_sheet = 0;
        }
        std::string code;
        const long article = archives::whole(v.article);
        if (article > 0 && lookups.article) code = left(lookups.article(article).art_alt_code2, 10);
        // The amount includes VAT: 10.00 with 2.20 VAT prints as 12.20.
        const std::string text = code + " " + archives::fit(description, 47) + " " + whole_mask("###.##", v.qty) +
                                 " " + whole_mask("###,###.##", v.amount + v.vat_amount);
        lines.push_back(twice(text));
        ++on_sheet;
    }
    lines.push_back(rule);
    const std::string total = whole_mask("##,###,###.##", doc.totals.to_pay);
    // The weight set here holds until the next line's command. With a total of 13 characters the
    // second caption starts after 55 + 8 + 13 + 62 = 138 characters, 83 past the first.
    lines.push_back(std::string(1, ESC) + "(s4B" + blanks(55) + "TOTALE: " + total + blanks(62) + "TOTALE: " +
                    total);
    lines.push_back(std::string(1, ESC) + "(s-7B" + rule);
    lines.push_back("");
    lines.push_back(blanks(52) + "Firma per Ricevuta" + blanks(65) + "Firma per Ricevuta" + blanks(6));
    lines.push_back("");
    lines.push_back(blanks(46) + std::string(30, '_') + blanks(53) + std::string(30, '_'));
    lines.push_back("\f");
    return lines;
}

LayoutResult print_delivery_voucher(const LoadedDocument& doc, const archives::Dikta& company,
                                    const Lookups& lookups, framework::PrintJob& job) {
    LayoutResult result;
    job.options = std::string(kVoucherOptions);
    job.pitch = std::string(kVoucherPitch);
    job.print_file_name.clear();
    job.lines_per_page = 0;
    if (Outcome started = job.STAWW(); !started.ok) {
        result.outcome = started;
        return result;
    }
    if ((job.destination_a.empty() && job.destination_b.empty()) || job.printer_options[6] == "N") {
        result.cancelled = true;
        return result;
    }
    const std::vector<std::string> lines = voucher_lines(doc, company, lookups);
    // The last element is the form feed, which must not get a line end, so it goes through write
    // instead.
    for (size_t i = 0; i + 1 < lines.size(); ++i) job.line(lines[i]);
    job.write(lines.back());
    result.pdf = job.file("LASER" + job.suffix + ".PDF");
    result.outcome = job.STAWWS();
    return result;
}

}  // namespace qira::documents::output
