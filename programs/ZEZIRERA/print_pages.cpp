/*
 * Turns a filled PrintData into printer text in two shapes: separate lines for the plain list,
 * padded with blanks to fixed columns, and one PCL string for the form, where each text is placed
 * by row and column. Neither reads the archives: party, rows and weight totals arrive ready, and
 * just the voucher's amounts are worked out here. Pitch, style and stroke weight stay in force
 * until another code changes them, so the pieces must keep their order even where the positions
 * are absolute.
 */
#include "programs/ZEZIRERA/print_pages.h"

#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/print_text.h"

namespace qira::zezirera {

using archives::trim;
using framework::format_mask;
using framework::print_text;

namespace {

constexpr char ESC = 27;

// Each code gets its own ESC in front, so callers pass the codes without it.
std::string esc(std::initializer_list<const char*> codes) {
    std::string s;
    for (const char* c : codes) s += std::string(1, ESC) + c;
    return s;
}

// The print position moved to column `n` (1-based), as TAB does.
std::string& tab(std::string& line, size_t n) {
    // The line is padded to n - 1 characters: tab(l, 35) leaves 34, and what is appended starts in
    // column 35. A line already that long is left whole and the text follows it directly. n must
    // be at least 1, since it is unsigned and 0 - 1 would wrap to a huge length.
    if (line.size() < n - 1) line.resize(n - 1, ' ');
    return line;
}

const std::string rule(78, '_');

// The argument is a pitch code, characters per inch, as (s0P sets fixed spacing: (s5H prints
// larger letters than (s10H. The stroke weight is not touched.
std::string font(const char* height) { return esc({"(s3T", "(s0S", "(s0P"}) + std::string(1, ESC) + height; }

// The position is absolute, so the closing CR LF does not shift the text placed next.
std::string at(int row, int column, std::string_view text) {
    return std::string(1, ESC) + "&a" + std::to_string(row) + "R" + ESC + "&a" + std::to_string(column) + "C" +
           std::string(text) + "\r\n";
}

}  // namespace

std::vector<std::string> plain_list_lines(const PrintData& d) {
    const archives::Dikta& c = d.company;
    const archives::Party& p = d.party;
    std::vector<std::string> out;
    out.push_back(esc({"&a0R", "&a0C"}));
    out.push_back(rule);
    out.push_back("");
    std::string l = esc({"(s1S"}) + print_text(trim(c.company_name));
    // Column 50 lines up with the 45 of the next two lines: l starts with an escape sequence of 5
    // characters that tab counts but the printer does not print.
    out.push_back(tab(l, 50) + "Partita IVA: " + print_text(c.company_vat_number));
    l = print_text(trim(c.company_name2));
    out.push_back(tab(l, 45) + "Telefono   : " + print_text(c.company_phone));
    l = print_text(trim(c.company_address));
    out.push_back(tab(l, 45) + "Email      : " + print_text(c.company_email));
    out.push_back(print_text(c.company_post_code + " " + trim(c.company_city) + "(" + c.company_province + ")"));
    // Ends the italic that (s1S began at the company name; without it the rest of the page would
    // stay slanted.
    out.push_back(esc({"(s0S"}) + rule);
    out.push_back("Data " + print_text(framework::DATBAR(d.date)));
    out.push_back("Pedana Numero: " + format_mask("**###", static_cast<int>(d.number)));
    out.push_back(esc({"(s3T", "(s0S", "(s0P", "(s5H", "(s4B"}) + "               ZEZIRERA");
    // Back to 10 characters per inch after the large title, as the ruled columns below are laid
    // out for that pitch.
    out.push_back(esc({"(s-7B", "(s3T", "(s0S", "(s0P", "(s10H"}));
    out.push_back(rule);
    out.push_back("");
    out.push_back("DESTINATARIO:");
    out.push_back(esc({"(s3T", "(s0S", "(s0P", "(s8H", "(s4B"}) + "     " + print_text(trim(p.party_name)));
    out.push_back("     " + print_text(trim(p.party_name2)));
    out.push_back("     " + print_text(trim(p.party_address)));
    out.push_back("     " + print_text(p.party_cap + " " + trim(p.party_town)));
    out.push_back("     Partita IVA   : " + print_text(p.party_vat_no));
    out.push_back("     Codice Fiscale: " + print_text(p.party_tax_code));
    out.push_back("     Telefono      : " + print_text(p.party_phone));
    out.push_back(esc({"(s-7B", "(s3T", "(s0S", "(s0P", "(s10H"}));
    out.push_back(rule);
    out.push_back("                                               |            PESO             |");
    out.push_back("Varieta'                       |Calibro| Colli | Lordo Kg| Tara Kg | Netto Kg|");
    out.push_back(rule);
    for (const PrintRow& r : d.rows) {
        // Cutting the description to 30 keeps it clear of the calibre at column 35. The columns
        // used here stand under the headings above, so the two change together.
        l = print_text(archives::fit(r.description, 30));
        tab(l, 35) += print_text(archives::fit(r.calibre, 5));
        // A value of 0 or less leaves its cell empty; the next tab still pads to its own column,
        // so the later figures stay in place.
        if (r.packages > 0) tab(l, 42) += format_mask("#####", r.packages);
        if (r.gross > 0) tab(l, 51) += format_mask("######", r.gross);
        if (r.tare > 0) tab(l, 61) += format_mask("######", r.tare);
        if (r.net() > 0) tab(l, 71) += format_mask("######", r.net());
        out.push_back(l);
    }
    out.push_back(rule);
    l.clear();
    // These totals cover all 20 rows, also those without an article, which have no line above.
    tab(l, 42) += format_mask("#####", d.packages);
    tab(l, 51) += format_mask("######", d.gross);
    tab(l, 61) += format_mask("######", d.tare);
    tab(l, 71) += format_mask("######", d.net);
    out.push_back(l);
    out.push_back(rule);
    return out;
}

std::string form_page(const PrintData& d, FormKind kind) {
    const bool voucher = kind == FormKind::voucher;
    const archives::Party& p = d.party;
    std::string s = esc({"(612  X", "E", "&l26A", "&a0P", "&l0E", "&a0L", "&k12H", "&l8C", "*t300R", "&l0L"}) + "\r\n";
    s += font("(s10H") + "\r\n" + font("(s8H") + esc({"(s4B"});
    s += at(2, 32, print_text(p.party_name));
    s += at(3, 32, print_text(p.party_name2));
    s += at(4, 32, print_text(trim(p.party_address) + " " + p.party_cap));
    s += font("(s6H");
    s += at(6, 24, print_text(trim(p.party_town) + "(" + p.party_province + ")"));
    s += font("(s8H");
    s += at(8, 32, "Partita IVA   : " + print_text(p.party_vat_no));
    s += at(9, 32, "Codice Fiscale: " + print_text(p.party_tax_code));
    s += at(10, 32, "Telefono      : " + print_text(p.party_phone));
    if (!voucher) s += at(13, 1, format_mask("#####", static_cast<int>(d.number)));
    s += at(13, 11, print_text(framework::DATBAR(d.date)));
    s += at(13, 60, "1");
    s += font("(s5H");
    // Columns are counted in the pitch in force: column 13 at 5 per inch lies 2.6 inches across,
    // to the right of the date, whose column 11 at 8 per inch lies about 1.4 inches across.
    s += at(13, 13, voucher ? "BUONO" : "ZEZIRERA");
    s += font("(s10H") + "\r\n";
    // r is the last line used, so the first row prints on 17. A voucher takes two lines for each
    // row, the second for the price.
    int r = 16;
    float amount_total = 0;
    for (const PrintRow& row : d.rows) {
        ++r;
        // The columns of the rows and totals count at 13 per inch: column 95 lies about 7.3 inches
        // across, while at 10 per inch it would fall beyond an A4 sheet.
        s += font("(s13H") + "\r\n";
        s += at(r, 0, print_text(row.description));
        s += at(r, 55, print_text(row.lot));
        if (!trim(row.calibre).empty()) s += at(r, 66, print_text(row.calibre));
        if (row.packages > 0) s += at(r, 74, format_mask("#####", row.packages));
        if (row.gross > 0) s += at(r, 80, format_mask("######", row.gross));
        if (row.tare > 0) s += at(r, 88, format_mask("######", row.tare));
        if (row.net() > 0) s += at(r, 95, format_mask("######", row.net()));
        const float amount = row.price * row.net();
        amount_total += amount;
        if (voucher) {
            ++r;
            s += at(r, 20, "Prezzo " + format_mask("####.##", row.price) + " x " + format_mask("######", row.net()) +
                               "= " + format_mask("###,###.##", amount));
        }
    }
    const int t = r < 32 ? 33 : r + 2;
    s += at(t, 57, "TOTALE");
    s += at(t, 74, format_mask("#####", d.packages));
    s += at(t, 80, format_mask("######", d.gross));
    s += at(t, 88, format_mask("######", d.tare));
    s += at(t, 95, format_mask("######", d.net));
    if (voucher) s += at(t, 24, "Importo Totale Euro: " + format_mask("###,###.##", amount_total));
    // The heavier stroke set at the top of the page has lasted until here, because font leaves it
    // alone; the label sets its own again.
    s += esc({"(s-7B"});
    if (kind == FormKind::label) {
        s += font("(s2H") + esc({"(s4B"});
        // The 30 added blanks make sure that 15 characters can be taken from position 15: substr
        // throws when the start lies past the end of the text. A name of 3 characters becomes 33,
        // giving the name and a blank second line; beyond 30 characters a name is cut.
        const std::string a = print_text(trim(p.party_name)) + std::string(30, ' ');
        const std::string b = print_text(trim(p.party_town) + "(" + p.party_province + ")") + std::string(30, ' ');
        s += at(40, 0, a.substr(0, 15));
        s += at(45, 0, a.substr(15, 15));
        s += at(60, 0, b.substr(0, 15));
        s += at(65, 0, b.substr(15, 15));
    }
    s += '\f';
    return s;
}

}  // namespace qira::zezirera
