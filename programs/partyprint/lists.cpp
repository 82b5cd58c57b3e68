// The party archive itself on paper (entries 1 and 5): the register of the
// parties, by code or by name, and the address labels.
#include <algorithm>
#include <numeric>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "framework/print_text.h"
#include "framework/report_pages.h"
#include "parties/taxchecks.h"
#include "programs/partyprint/reports.h"

namespace qira::partyprint {

namespace {

// The text is converted for print before it is cut or padded, so the width counts the characters
// that reach the paper.
std::string text(std::string_view stored, size_t width) { return archives::fit(framework::print_text(stored), width); }

// Printer sequences that move the cursor to row 0 and column 0. They take up no line, so the
// labels write them without a line end.
const std::string kPageStart = "\x1B&a0R\x1B&a0C";

std::string code4(long k) { return framework::format_mask("####", static_cast<int>(k)); }

// A company's tax code is its VAT number (11 digits): it is checked as one.
bool tax_code_passes(std::string_view tax_code, const framework::ConstantTables& tables) {
    const std::string code = archives::trim(tax_code);
    // Exactly eleven digits go to the VAT check; a shorter code, an empty one or one with a letter
    // goes to the personal tax code check. The cast to unsigned char is needed because isdigit is
    // undefined for negative values.
    if (code.size() == 11 && std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isdigit(c); }))
        return partydesk::r54000(code) == partydesk::check_passed;
    return partydesk::r53000(code, tables) == partydesk::check_passed;
}

struct ListLayout {
    std::string_view rule, head;
};
// The dash groups are the widths given to the fields in the printed line: the tax code takes 16
// characters, a space and a mark of 2, hence 19, and the VAT number 11, a space and 2, hence 14.
constexpr ListLayout kType1{
    "+----+-------------------------+---------------+--------------------+-------------------+--------------+----------------------------+-+",
    "|Cod.| Ragione sociale         | Indirizzo     | Citta'             | Codice Fiscale    | Partita IVA  | TELEFONO                   |L|"};
constexpr ListLayout kType2{
    "+----+-------------------------+----------------------------------------+--------------------------------+--------------------------+-+",
    "|Cod.| Ragione sociale         | Indirizzo                              | Citta'                         | TELEFONO                 |L|"};

}  // namespace

void party_list(framework::PrintJob& job, archives::Archive& archive, const ReportContext& context,
                const ListChoice& choice, const framework::ConstantTables& tables) {
    std::vector<long> order(static_cast<size_t>(std::max(0L, context.parties)));
    std::iota(order.begin(), order.end(), 1L);
    std::string title = " - Stampa Anagrafica " + context.plural;
    if (choice.order == 'A') {
        title += " ordinata alfabeticamente";
        // The names are indexed by party code, so slot 0 stays unused, and are read once so that
        // the sort itself reads no record.
        std::vector<std::string> names(order.size() + 1);
        for (long k : order) names[static_cast<size_t>(k)] = read_party(archive, k).party_name;
        // Here the whole stored name is compared, byte by byte, so capitals come before small
        // letters. Equal names stay in code order because the sort is stable.
        std::stable_sort(order.begin(), order.end(),
                         [&](long a, long b) { return names[static_cast<size_t>(a)] < names[static_cast<size_t>(b)]; });
    }
    const ListLayout& layout = choice.print_type == 2 ? kType2 : kType1;
    // The page as the list has always had it (a heading of four lines, 37
    // parties), shorter when the print job's page holds less.
    framework::ReportPages pages(job, std::min(43, job.lines_per_page), [&](int page) {
        std::string first = framework::print_text(context.company_name) + title;
        // Padding to 119 keeps the page number in one column: a heading of 90 characters gets 29
        // spaces. A longer one is not cut and pushes the number to the right.
        first.resize(std::max<size_t>(first.size(), 119), ' ');
        return Lines{first + "PAGINA N. " + std::to_string(page), std::string(layout.rule), std::string(layout.head),
                     std::string(layout.rule)};
    });
    pages.foot = [&] { return Lines{std::string(layout.rule), " continua--->"}; };
    for (long k : order) {
        const archives::Party p = read_party(archive, k);
        // The zone is looked for anywhere inside the party's zone, so a choice of 1 also lists
        // zones 12 and 21.
        if (!choice.zone.empty() && std::string_view(p.party_zone).find(choice.zone) == std::string_view::npos)
            continue;
        if (choice.print_type == 2) {
            pages.line("|" + code4(k) + "|" + text(p.party_name, 25) + "|" + text(p.party_address, 40) + "|" +
                       text(p.party_town, 32) + "|" + text(p.party_phone, 26) + "|" + text(p.party_price_list, 1) + "|");
            continue;
        }
        const std::string tax_mark = tax_code_passes(p.party_tax_code, tables) ? "  " : "??";
        const std::string vat_mark =
            partydesk::r54000(archives::trim(p.party_vat_no)) == partydesk::check_passed ? "  " : "??";
        pages.line("|" + code4(k) + "|" + text(p.party_name, 25) + "|" + text(p.party_address, 15) + "|" +
                   text(p.party_town, 20) + "|" + text(p.party_tax_code, 16) + " " + tax_mark + "|" +
                   text(p.party_vat_no, 11) + " " + vat_mark + "|" + text(p.party_phone, 28) + "|" +
                   text(p.party_price_list, 1) + "|");
    }
    // The closing lines stay together, the page they need ended as any other.
    pages.keep_together(2);
    // The foot announces a further page, so it has to be gone before the last lines are printed.
    pages.foot = nullptr;
    pages.finish({std::string(layout.rule), " < fine stampa >"});
}

void labels(framework::PrintJob& job, archives::Archive& archive, long first, long last, bool sent_only) {
    // A label is 41 columns wide: the right one starts at column 42.
    constexpr size_t width = 41;
    struct Label {
        std::string name, address, town;
    };
    // The whole output is collected first, because whether a new sheet is really needed is known
    // only after the last party has passed the filter.
    Lines out{kPageStart};
    int on_sheet = 0;
    std::vector<Label> row;
    // Prints one row of labels in eight lines and empties it. The row must hold at least one
    // label; with one alone, the right side stays blank and gets no salutation.
    const auto print_row = [&] {
        const auto pair = [&](const std::string& left, const std::string& right) {
            // The left text is padded to 41 columns to place the right one, and the spaces this
            // leaves behind a lone left label are trimmed away.
            return archives::trim_right(archives::fit(left, width) + right);
        };
        const Label empty;
        const Label& l = row[0];
        const Label& r = row.size() > 1 ? row[1] : empty;
        out.push_back("");
        out.push_back("");
        out.push_back(pair("Spett.le", row.size() > 1 ? "Spett.le" : ""));
        out.push_back("");
        out.push_back(pair(l.name, r.name));
        out.push_back("");
        out.push_back(pair(l.address, r.address));
        out.push_back(pair(l.town, r.town));
        row.clear();
    };
    // Seven rows of 8 lines, one blank after each of the first six and a second blank after 2, 4,
    // 8 and 12 labels make 56 + 6 + 4 = 66 lines. After the fourteenth label the form feed takes
    // the place of the blanks.
    const auto space_after = [&](bool more) {
        if (on_sheet < 14) {
            out.push_back("");
            if (on_sheet == 2 || on_sheet == 4 || on_sheet == 8 || on_sheet == 12) out.push_back("");
            return;
        }
        on_sheet = 0;
        out.push_back(more ? "\f" + kPageStart : "\f");
    };
    for (long k = first; k <= last; ++k) {
        const archives::Party p = read_party(archive, k);
        if (sent_only && p.party_registry_mark != "X") continue;
        Label l;
        l.name = archives::fit(framework::print_text(archives::trim(p.party_name)), width);
        l.address = archives::fit(framework::print_text(archives::trim(p.party_address)), width);
        // The outer trim removes the space left at either end when the postal code or the province
        // is empty.
        l.town = archives::fit(framework::print_text(archives::trim(archives::trim(p.party_cap) + " " +
                                                                  archives::trim(p.party_town) + " " +
                                                                  archives::trim(p.party_province))),
                               width);
        row.push_back(std::move(l));
        on_sheet += 1;
        if (row.size() == 2) {
            print_row();
            // Whether more follows is judged by the code alone, before the filter is applied to
            // the parties ahead; the end of the list is corrected after the loop.
            space_after(k < last);
        }
    }
    // An odd number of labels leaves one waiting, which is printed here by itself on the left.
    if (!row.empty()) {
        print_row();
        space_after(false);
    }
    // A sheet started for parties the filter then left out stays unprinted.
    if (out.back() == "\f" + kPageStart) out.back() = "\f";
    else if (out.back() != "\f") out.push_back("\f");
    // Every sheet from its top: the cursor moved there, no line of its own.
    for (std::string& l : out) {
        // This matches both the opening entry and a form feed followed by the cursor move. Neither
        // may get a line end, which would push every label on the sheet down.
        if (l.ends_with(kPageStart)) {
            // Unless the printer's first option is 1, the cursor move is cut off, leaving an empty
            // text or the bare form feed.
            if (job.printer_options[0] != "1") l.resize(l.size() - kPageStart.size());
            job.write(l);
        } else if (l == "\f") {
            job.write(l);
        } else {
            job.line(l);
        }
    }
}

}  // namespace qira::partyprint
