// The statement of one party (entry 2): its documents and advances of a
// period in date order with a running balance. Every document enters with
// what its save posted to the party (the same rule the balance check
// rebuilds the totals with), so the statement ends on the party's balance.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_headers.h"
#include "documents/document_types.h"
#include "documents/party_posting.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/print_text.h"
#include "framework/report_pages.h"
#include "programs/partyprint/reports.h"

namespace qira::partyprint {

namespace {

// The cells are 8, 6, 40 and three times 14 characters wide; the lines built in statement() repeat
// these widths, as does the indent of the totals.
constexpr std::string_view kRule =
    "+--------+------+----------------------------------------+--------------+--------------+--------------+";
constexpr std::string_view kHead =
    "|  DATA  |  N.  |          D E S C R I Z I O N E         |     DARE     |    AVERE     |    SALDO     |";

// The description of a document: its kind (17 characters) and number.
std::string_view kind_text(std::string_view type) {
    // Every text is 17 characters long so that the document numbers line up. With the five digits
    // after it 22 of the 40 description characters are used, leaving 18 for the flag.
    static constexpr std::pair<std::string_view, std::string_view> kinds[] = {
        {"FT", "FATTURA       N. "}, {"FD", "FATTURA DIFF. N. "}, {"NC", "NOTA CREDITO  N. "},
        {"NA", "NOTA ADDEBITO N. "}, {"RI", "RICEVUTA      N. "}, {"CO", "CORRISPETTIVO N. "},
        {"FA", "FATTURA R.A.  N. "}, {"FC", "FATT. ACCONTO N. "}, {"RC", "RESO CLIENTE  N. "},
        {"CA", "CARICO     FT N. "}, {"FR", "FATTURA RICEV N. "}, {"AU", "AUTOFATTURA   N. "},
        {"CD", "CONTO DEPOSITO N."},
    };
    for (const auto& [code, text] : kinds)
        if (code == type) return text;
    // A type missing from the table still gets a line, under a general name. The codes are
    // compared exactly, which is why the caller trims the type.
    return "DOCUMENTO     N. ";
}

// Holds just what sorting needs. The record number refers to the documents' files or to the
// advances file according to the kind, and the details are read again when the line is printed.
struct Entry {
    float date = 0;
    int kind = 1;  // 1 a document, 2 an advance: documents first on a day
    long record = 0;
};

// The exact comparison with zero relies on amounts already rounded by cents(); a tiny remainder
// would print as a zero amount instead of blanks.
std::string amount_or_blank(double value) {
    return value == 0 ? std::string(14, ' ') : framework::format_mask("###,###,###.##", std::fabs(value));
}

double cents(double value) { return std::round(value * 100) / 100; }

}  // namespace

// Works in two passes: it first collects the dated entries from the advances and the documents,
// then sorts them and prints each with the running balance. The slots it reads must already be
// open.
bool statement(framework::PrintJob& job, archives::Archive& archive, const ReportContext& context, long party_code,
               const DateBounds& range) {
    const archives::Party party = read_party(archive, party_code);
    std::vector<Entry> entries;
    for (long a = 1; a <= context.advances; ++a) {
        archive.get(archives::PartyAdvance_slot, a);
        archives::PartyAdvance advance;
        archives::L_34(archive.buffer(archives::PartyAdvance_slot), advance);
        // The date range is applied while collecting, so entries outside it reach neither the
        // balance nor the totals.
        if (archives::whole(advance.adv_party.text) != party_code || !range.holds(advance.adv_date)) continue;
        entries.push_back({framework::DATNUM(advance.adv_date), 2, a});
    }
    // The documents of the archive's own types that post to the party; the
    // agents have none.
    if (context.party_type != agents) {
        for (long d = 1; d <= context.documents; ++d) {
            archive.get(archives::Tipfat_slot, d);
            archives::Tipfat tipfat;
            archives::L_9(archive.buffer(archives::Tipfat_slot), tipfat);
            // The type record alone decides whether a document can count here, so the header with
            // party and date is read only for those that pass. Unknown types, types without
            // turnover and those of another archive are skipped.
            const documents::DocumentType* type = documents::find_document_type(tipfat.doc_type);
            if (!type || type->turnover == documents::Turnover::none ||
                static_cast<int>(type->party) != context.party_type)
                continue;
            archive.get(archives::Intfat_slot, d);
            archives::Intfat intfat;
            archives::L_12(archive.buffer(archives::Intfat_slot), intfat);
            if (archives::whole(intfat.doc_party) != party_code || !range.holds(intfat.doc_date)) continue;
            entries.push_back({framework::DATNUM(intfat.doc_date), 1, d});
        }
    }
    // The return comes before anything is written to the job. An opening balance alone does not
    // produce a statement.
    if (entries.empty()) return false;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // The record number settles the remaining ties, so the order is the same on every run: on
        // one day documents 12 and 15 come before advance 3.
        if (a.date != b.date) return a.date < b.date;
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.record < b.record;
    });

    const std::string title = " ESTRATTO CONTO MOVIMENTI - " + framework::format_mask("####", static_cast<int>(party_code)) +
                              " " + framework::print_text(archives::trim(party.party_name)) + " - Dal: " +
                              framework::DATBAR(range.from) + " Al: " + framework::DATBAR(range.to);
    framework::ReportPages pages(job, job.lines_per_page, [&](int) {
        return Lines{title, std::string(kRule), std::string(kHead), std::string(kRule)};
    });
    pages.foot = [] { return Lines{std::string(kRule)}; };

    // The opening balance enters the running balance but not the two totals: opening 100, debit 50
    // and credit 30 end at 120 D with totals of 50 and 30.
    double balance = 0, debit_total = 0, credit_total = 0;
    const double opening = cents(archives::read_number(party.party_opening_balance.text));
    const auto mark = [](double value) { return value < 0 ? std::string(" A") : std::string(" D"); };
    if (opening != 0) {
        balance = opening;
        pages.line("|        |      |SALDO INIZIALE                          |              |              |" +
                   framework::format_mask("###,###,###.##", std::fabs(opening)) + "|" + mark(opening));
    }
    const bool customer_side = context.party_type == customers;
    for (const Entry& e : entries) {
        double debit = 0, credit = 0;
        std::string date, description;
        // An advance shows its record number; for a document this is replaced below by the number
        // in its header.
        long number = e.record;
        if (e.kind == 1) {
            archives::Intfat intfat;
            archives::Tipfat tipfat;
            archives::Datfat datfat;
            // The amount to pay comes from the stored headers and is passed with the type and the
            // payment code to party_posting(), which decides how much of it is debit and how much
            // credit.
            documents::read_headers(archive, e.record, intfat, tipfat, datfat);
            const double to_pay = documents::stored_to_pay(archive, e.record, intfat, tipfat, datfat);
            const documents::Posting p =
                documents::party_posting(archive, tipfat.doc_type, archives::whole(tipfat.doc_payment_code), to_pay);
            // A credit note's debit reduction stands in the credit column.
            debit = p.debit > 0 ? p.debit : 0;
            // Moving a negative debit to the other column leaves the balance unchanged: a debit of
            // -50 prints as credit 50, and both lower the balance by 50.
            credit = p.credit + (p.debit < 0 ? -p.debit : 0);
            date = intfat.doc_date;
            number = archives::whole(intfat.doc_number);
            description = std::string(kind_text(archives::trim(tipfat.doc_type))) +
                          framework::format_mask("#####", static_cast<int>(number)) +
                          archives::trim(framework::print_text(tipfat.doc_type_flag));
        } else {
            archive.get(archives::PartyAdvance_slot, e.record);
            archives::PartyAdvance advance;
            archives::L_34(archive.buffer(archives::PartyAdvance_slot), advance);
            const double amount = cents(advance.adv_amount.value);
            // A customer's advance is credit, a payment to a supplier or an
            // agent debit; a refund goes the other way.
            const double signed_debit = customer_side ? -amount : amount;
            if (signed_debit > 0) debit = signed_debit;
            else credit = -signed_debit;
            date = advance.adv_date;
            description = framework::print_text(advance.adv_text);
        }
        // Both amounts are rounded before they are added, so the balance and the totals agree with
        // the figures printed on the lines.
        debit = cents(debit);
        credit = cents(credit);
        balance = cents(balance + debit - credit);
        debit_total += debit;
        credit_total += credit;
        // The balance is printed without its sign; the mark after the last divider carries it, A
        // below zero and D otherwise.
        pages.line("|" + framework::DATBAR(date) + "|" + framework::format_mask("#####", static_cast<int>(number)) + " |" +
                   archives::fit(description, 40) + "|" + amount_or_blank(debit) + "|" + amount_or_blank(credit) + "|" +
                   framework::format_mask("###,###,###.##", std::fabs(balance)) + "|" + mark(balance));
    }
    // The closing lines stay together, the page they need ended as any other.
    pages.keep_together(2);
    // The foot is cleared only now because a page ended by keep_together() still needs it; the
    // last rule is passed to finish() instead.
    pages.foot = nullptr;
    // The 58 blanks cover the date, number and description cells with their dividers (1 + 8 + 1 +
    // 6 + 1 + 40 + 1), so the totals stand under the debit and credit columns.
    pages.finish({std::string(kRule), std::string(58, ' ') + framework::format_mask("###,###,###.##", debit_total) +
                                          " " + framework::format_mask("###,###,###.##", credit_total)});
    return true;
}

}  // namespace qira::partyprint
