// The reports on small fixture archives: what each prints, in which order,
// with which figures, and where the pages break.
#include <gtest/gtest.h>

#include <algorithm>

#include "archives/record.h"
#include <filesystem>

#include "framework/print_job.h"
#include "testsupport/work_folder.h"
#include "framework/tables.h"
#include "party_fixture.h"
#include "programs/partyprint/reports.h"

namespace qira::partyprint::testing {
namespace {

// A laser job of `lines_per_page` lines a page writing into a file of the
// test's folder; its lines read back once the report is written.
class Captured {
public:
    // The output is opened at once in the current folder, so a test sets up its PartyFolder before
    // it makes a Captured.
    explicit Captured(int lines_per_page = 48) {
        job.printer_options[0] = "1";
        job.lines_per_page = lines_per_page;
        job.open_output(std::filesystem::current_path() / "REPORT");
    }
    Lines lines() {
        // Closing first writes out what the stream still buffers; without it the end of the report
        // could be missing from the file. The job can print nothing more afterwards.
        job.out.close();
        const std::string bytes = testsupport::read_file(std::filesystem::current_path() / "REPORT");
        Lines out;
        size_t start = 0;
        // A last piece without CR LF is kept as a line of its own, while a report that ends in CR
        // LF gets no empty line added: "a", CR LF and a form feed give two lines, "a" and the form
        // feed.
        while (start < bytes.size()) {
            size_t end = bytes.find("\r\n", start);
            if (end == std::string::npos) end = bytes.size();
            out.push_back(bytes.substr(start, end - start));
            start = end + 2;
        }
        return out;
    }
    framework::PrintJob job;
};

std::string joined(const Lines& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// The body rows (those that start with "|" and are no heading).
Lines rows_of(const Lines& lines, std::string_view heading_word) {
    Lines rows;
    for (const std::string& l : lines)
        if (!l.empty() && l[0] == '|' && l.find(heading_word) == std::string::npos) rows.push_back(l);
    return rows;
}

ReportContext context_for(int type, long parties, long advances, long documents) {
    ReportContext c;
    c.party_type = type;
    // Both names are padded to nine characters and the padding is printed: "CLIENTI   ordinata" in
    // the party list has the two blanks of the name and one more.
    c.plural = type == customers ? "CLIENTI  " : type == suppliers ? "FORNITORI" : "AGENTI   ";
    c.singular = type == customers ? "Cliente  " : type == suppliers ? "Fornitore" : "Agente   ";
    c.company_name = "FRANTOIO DEMO";
    c.work_date = "100426";
    // These counts are handed over apart from those stored in the archive, so a test gives the
    // same figures here as to counts() and documents().
    c.parties = parties;
    c.advances = advances;
    c.documents = documents;
    return c;
}

TEST(Statement, DocumentsAsPostedAdvancesSignedAndTheOpeningBalanceUsed) {
    PartyFolder f("partyprint-statement");
    archives::Party rossi = PartyFolder::named("ROSSI MARIO");
    // A negative opening balance is in the customer's favour. It prints as 40.00 with an A, the
    // letter standing for the sign.
    rossi.party_opening_balance = num(-40);
    f.party(customers, 7, rossi);
    f.counts(customers, 7, 3);
    // Two rates: 100 at 22 % and 50 at 10 % are 177.00 to pay, not 165.00.
    f.document(1, {"FT", "121", "100124", 7}, {{1, 1, 100, "22"}, {1, 1, 50, "10"}});
    f.document(2, {"NC", "5", "200124", 7}, {{1, 1, 22, "0"}});
    f.document(3, {"DD", "9", "100124", 7}, {{1, 1, 500, "22"}});  // posts nothing
    f.document(4, {"FT", "122", "100124", 8}, {{1, 1, 80, "0"}});  // another customer
    f.documents(4);
    f.advance(customers, 1, 7, "100124", 50, "ACCONTO CONTANTI");
    f.advance(customers, 2, 7, "250124", -10, "RIMBORSO");
    f.advance(customers, 3, 7, "010224", 30);  // the day after the range
    Captured out;
    // Both ends of the range are given. The advance of 01/02/24 lies one day past the end and must
    // not appear.
    ASSERT_TRUE(statement(out.job, f.reports_on(customers), context_for(customers, 7, 3, 4), 7, {"010124", "310124"}));
    const Lines lines = out.lines();
    const std::string text = joined(lines);
    EXPECT_NE(text.find(" ESTRATTO CONTO MOVIMENTI -    7 ROSSI MARIO - Dal: 01/01/24 Al: 31/01/24"),
              std::string::npos)
        << text;
    const Lines rows = rows_of(lines, "D E S C R I Z I O N E");
    // The opening balance, the invoice, the two advances and the credit note. The DD document, the
    // other customer's invoice and the late advance are left out.
    ASSERT_EQ(rows.size(), 5u) << text;
    EXPECT_EQ(rows[0], "|        |      |SALDO INIZIALE                          |              |              |"
                       "         40.00| A");
    EXPECT_NE(rows[1].find("|10/01/24|  121 |FATTURA       N.   121"), std::string::npos) << rows[1];
    // The balance starts from -40.00, so 177.00 of invoice brings it to 137.00 and over to the
    // debit side.
    EXPECT_NE(rows[1].find("|        177.00|              |        137.00| D"), std::string::npos) << rows[1];
    // The invoice comes before the advance of the same day.
    EXPECT_NE(rows[2].find("ACCONTO CONTANTI"), std::string::npos) << rows[2];
    EXPECT_NE(rows[2].find("|              |         50.00|         87.00| D"), std::string::npos) << rows[2];
    EXPECT_NE(rows[3].find("NOTA CREDITO  N.     5"), std::string::npos) << rows[3];
    EXPECT_NE(rows[3].find("|              |         22.00|         65.00| D"), std::string::npos) << rows[3];
    // A refund to the customer is debit.
    EXPECT_NE(rows[4].find("RIMBORSO"), std::string::npos) << rows[4];
    EXPECT_NE(rows[4].find("|         10.00|              |         75.00| D"), std::string::npos) << rows[4];
    // Debit is 177.00 of invoice and 10.00 of refund, credit 50.00 of advance and 22.00 of credit
    // note. The opening balance stays out of both columns, so their difference of 115.00 is not
    // the final 75.00.
    EXPECT_NE(text.find(std::string(58, ' ') + "        187.00          72.00"), std::string::npos) << text;
}

// A company set up in a few lines through the builder: two customers,
// three articles and an invoice of the year's last day, which December's
// statement of its customer shows with its total.
TEST(Statement, AnInvoiceOfTheLastDayOfTheYearIsInDecembersStatement) {
    PartyFolder f("partyprint-year-end");
    f.customer(1, {.name = "ROSSI SRL"}).customer(2, {.name = "BIANCHI & FIGLI SNC"});
    f.article(1, {.description = "OLIO EVO 1 L", .price = 8.5, .vat = 4})
        .article(2, {.description = "OLIVE VERDI", .price = 3.2, .vat = 10})
        .article(3, {.description = "SAPONE", .price = 2});
    // The second line gives no VAT code and is still taxed at 22 %, as the total below shows. The
    // lines come to 10 x 8.50 and 5 x 2.00.
    f.document({.number = 77, .date = "311224", .party = 2,
                .lines = {{.qty = 10, .price = 8.5, .vat = "4", .article = 1}, {.qty = 5, .price = 2, .article = 3}}});
    Captured out;
    // The range ends on the invoice's own date. If the last day were left out there would be no
    // movement, and statement() would return false.
    ASSERT_TRUE(statement(out.job, f.reports_on(customers), context_for(customers, 2, 0, 1), 2, {"011224", "311224"}));
    const std::string text = joined(out.lines());
    EXPECT_NE(text.find("|31/12/24|   77 |FATTURA       N.    77"), std::string::npos) << text;
    // 85.00 at 4 % and 10.00 at 22 %: 88.40 + 12.20.
    EXPECT_NE(text.find("|        100.60|              |        100.60| D"), std::string::npos) << text;
}

TEST(Statement, ASupplierOwesNothingForGoodsAndInvoiceTheSameAndPaymentsAreDebit) {
    PartyFolder f("partyprint-supplier");
    f.party(suppliers, 1, PartyFolder::named("OLEARIA SUD"));
    f.counts(suppliers, 1, 1);
    f.document(1, {"FR", "44", "050124", 1}, {{1, 1, 1000, "0"}});
    f.document(2, {"FT", "45", "050124", 1}, {{1, 1, 999, "0"}});  // a customers' type: not the supplier's
    f.documents(2);
    f.advance(suppliers, 1, 1, "060124", 400, "BONIFICO");
    Captured out;
    // Empty dates set no limit, so the invoice of 05/01/24 and the payment of 06/01/24 both print.
    ASSERT_TRUE(statement(out.job, f.reports_on(suppliers), context_for(suppliers, 1, 1, 2), 1, {"", ""}));
    const Lines lines = out.lines();
    const Lines rows = rows_of(lines, "D E S C R I Z I O N E");
    // A party without an opening balance gets no row for it: only the FR document and the payment
    // remain.
    ASSERT_EQ(rows.size(), 2u) << joined(lines);
    EXPECT_NE(rows[0].find("FATTURA RICEV N.    44"), std::string::npos) << rows[0];
    // For a supplier the columns swap sides: the invoice is credit and leaves a balance marked A,
    // and the payment on the next row is debit, 1,000.00 - 400.00 = 600.00.
    EXPECT_NE(rows[0].find("|              |      1,000.00|      1,000.00| A"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("|        400.00|              |        600.00| A"), std::string::npos) << rows[1];
}

TEST(Statement, NothingInTheRangeGivesNoStatement) {
    PartyFolder f("partyprint-empty");
    f.party(customers, 1, PartyFolder::named("BIANCHI"));
    f.counts(customers, 1, 0);
    f.document(1, {"FT", "1", "100124", 1}, {{1, 1, 10, "22"}});
    f.documents(1);
    Captured out;
    // The customer does have an invoice, but in January, while the range is the whole of February
    // 2024, a leap year.
    EXPECT_FALSE(statement(out.job, f.reports_on(customers), context_for(customers, 1, 0, 1), 1, {"010224", "290224"}));
    // Captured has already created the file, so a statement with no movements must return false
    // before it prints its first line.
    EXPECT_TRUE(out.lines().empty());
}

// Records past 9,999 sort as numbers, and a long statement repeats its
// heading on every page.
TEST(Statement, RecordsPast9999InOrderAndTheHeadingOnEveryPage) {
    PartyFolder f("partyprint-long");
    f.party(customers, 1, PartyFolder::named("VERDI"));
    f.counts(customers, 1, 60);
    for (long k = 1; k <= 60; ++k) f.advance(customers, k, 1, "150124", 1);
    // The higher record is written first and both invoices have one date, so only the record
    // number can order them. Compared as text, "10000" would come before "9999".
    f.document(10000, {"FT", "10000", "200124", 1}, {{1, 1, 100, "0"}});
    f.document(9999, {"FT", "9999", "200124", 1}, {{1, 1, 100, "0"}});
    f.documents(10000);
    Captured out;
    ASSERT_TRUE(statement(out.job, f.reports_on(customers), context_for(customers, 1, 60, 10000), 1, {"", ""}));
    const Lines lines = out.lines();
    const std::string text = joined(lines);
    // The number is right-aligned, hence two blanks before 9999 and one before 10000.
    const size_t first = text.find("N.  9999"), second = text.find("N. 10000");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, second);
    int headings = 0, pages = 0;
    for (const std::string& l : lines) {
        if (l.find(" ESTRATTO CONTO MOVIMENTI") != std::string::npos) ++headings;
        // The escape sequence sends a PCL printer's cursor to row 0, column 0, which marks the
        // start of a page. With 62 movements and 48 lines a page there must be two.
        if (l.find("\x1B&a0R\x1B&a0C") != std::string::npos) ++pages;
    }
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(headings, 2);
}

TEST(AgentStatement, CommissionOfThePrintedLinesAndOfEveryInvoiceOfTheAgent) {
    PartyFolder f("partyprint-agents");
    archives::Party agent = PartyFolder::named("AGENTE TRE");
    agent.party_commission = num(5.5f);
    f.party(agents, 3, agent);
    f.counts(agents, 3);
    f.party(customers, 1, PartyFolder::named("ZETA SRL"));
    f.party(customers, 2, PartyFolder::named("ALFA SRL"));
    f.counts(customers, 2);
    PartyFolder::Doc ft{"FT", "10", "100124", 1};
    ft.agent = 3;
    ft.paid = "X";
    f.document(1, ft, {{1, 1, 1000, "22"}});
    PartyFolder::Doc second{"FD", "11", "120124", 2};
    second.agent2 = 3;  // the agent as the second agent of the invoice
    f.document(2, second, {{1, 1, 12.34f, "22"}, {1, 1, -2.34f, "22"}});
    PartyFolder::Doc late{"FT", "12", "100224", 1};  // outside the range: only in the total
    late.agent = 3;
    f.document(3, late, {{1, 1, 200, "22"}});
    PartyFolder::Doc note{"DD", "13", "100124", 1};
    note.agent = 3;
    f.document(4, note, {{1, 1, 300, "22"}});
    f.documents(4);
    // The name and the rate travel in the choice as well as in the agent's record, so the test
    // gives both the same 5.5 %.
    AgentChoice choice;
    choice.agent = 3;
    choice.agent_name = "AGENTE TRE";
    choice.percentage = 5.5f;
    choice.range = {"010124", "310124"};
    // Only the names can give the order checked below: by record, by date or by customer code,
    // ZETA would come first.
    choice.alphabetical = true;
    Captured out;
    const AgentStatement s = agent_statement(out.job, f.reports_on(agents), context_for(agents, 3, 0, 4), choice);
    EXPECT_TRUE(s.printed);
    const Lines printed = out.lines();
    const Lines rows = rows_of(printed, "DOCUMENTO");
    // The commission heading row starts with a bar too and lacks the word given to rows_of(), so a
    // second filter takes it out.
    const Lines body = [&] {
        Lines b;
        for (const std::string& r : rows)
            if (r.find("Provvigione") == std::string::npos) b.push_back(r);
        return b;
    }();
    ASSERT_EQ(body.size(), 2u) << joined(printed);
    // By customer name: ALFA before ZETA. A return line gives back its
    // commission: 0.68 - 0.13.
    EXPECT_NE(body[0].find("|12/01/24|   11 |     10.00|   2 ALFA SRL"), std::string::npos) << body[0];
    EXPECT_NE(body[0].find("|      0.55 | |"), std::string::npos) << body[0];
    EXPECT_NE(body[1].find("|  1,000.00|   1 ZETA SRL"), std::string::npos) << body[1];
    // The X is the paid mark of the invoice; 1,000.00 at 5.5 % is 55.00.
    EXPECT_NE(body[1].find("|     55.00 |X|"), std::string::npos) << body[1];
    const std::string text = joined(printed);
    // Totals of the two printed rows: 10.00 and 1,000.00 taxable, 0.55 and 55.00 of commission.
    EXPECT_NE(text.find(std::string(17, ' ') + "  1,010.00" + std::string(47, ' ') + "     55.55"), std::string::npos)
        << text;
    // Totals over the agent's invoices of any date: the one of February adds 200.00 and its
    // commission of 11.00. The DD document earns nothing in either total.
    EXPECT_NE(text.find(std::string(17, ' ') + "  1,210.00" + std::string(47, ' ') + "     66.55"), std::string::npos)
        << text;
    // The returned figure is the one over all dates, 66.55, not the 55.55 of the printed range. It
    // is compared with a small tolerance because 66.55 has no exact float.
    EXPECT_FLOAT_EQ(s.commission_total, 66.55f);
}

TEST(ArticleMovements, LineAmountsAfterDiscountsQuantitiesWithDecimalsAndDeferredInvoices) {
    PartyFolder f("partyprint-moves");
    f.party(customers, 1, PartyFolder::named("ROSSI"));
    f.counts(customers, 1);
    f.article(1, {.description = "OLIO EXTRAVERGINE 1L"});
    // Line values stand in the order quantity, article, price, VAT, discount. The first is 10 x
    // 2.50 less 10 %, that is 22.50, with 4.95 of VAT; the second is 2.5 x 4.00, that is 10.00,
    // with 1.00 of VAT.
    f.document(1, {"FT", "1", "100124", 1}, {{10, 1, 2.5f, "22", 10}, {2.5f, 1, 4, "10"}});
    f.document(2, {"FD", "2", "110124", 1}, {{1, 1, 8, "4"}});
    f.document(3, {"DD", "3", "120124", 1, "X"}, {{1, 1, 99, "22"}});  // already invoiced
    f.document(4, {"DD", "4", "130124", 1}, {{1, 1, 5, "22"}});
    f.documents(4);
    Captured out(120);
    ASSERT_TRUE(article_movements(out.job, f.reports_on(customers), context_for(customers, 1, 0, 4), 1, "ROSSI", {"", ""}));
    const Lines lines = out.lines();
    const Lines rows = rows_of(lines, "Articolo");
    // Two rows from document 1 and one each from documents 2 and 4. The invoiced delivery is left
    // out, since its goods would otherwise count again with the invoice.
    ASSERT_EQ(rows.size(), 4u) << joined(lines);
    EXPECT_EQ(rows[0], "|   1 OLIO EXTRAVERGINE 1L                    |FT      1|10/01/24|   10.00|      2.50|"
                       "     22.50|      4.95|     27.45|");
    EXPECT_NE(rows[1].find("|    2.50|      4.00|     10.00|      1.00|     11.00|"), std::string::npos) << rows[1];
    EXPECT_NE(rows[2].find("|FD      2|"), std::string::npos) << rows[2];
    EXPECT_NE(rows[3].find("|DD      4|"), std::string::npos) << rows[3];
    // Totals of the four rows: quantity 10 + 2.5 + 1 + 1, taxable 22.50 + 10.00 + 8.00 + 5.00, VAT
    // 4.95 + 1.00 + 0.32 + 1.10.
    EXPECT_NE(joined(lines).find(std::string(66, ' ') + "   14.50" + std::string(12, ' ') + "     45.50" + " " + "      7.37" + " " + "     52.87"),
              std::string::npos)
        << joined(lines);
}

TEST(PartyList, CompaniesTaxCodesCheckedAsVatNumbersAndNamesInOrder) {
    PartyFolder f("partyprint-list");
    archives::Party company = PartyFolder::named("BETA SPA");
    // The last digit checks the other ten, as in an Italian VAT number: the odd places add up to
    // 20, the even ones, doubled and less 9 when above 9, to 23, and 43 needs 7 to reach 50. A
    // company may use this number as its tax code, so neither column is marked.
    company.party_tax_code = "01234567897";
    company.party_vat_no = "01234567897";
    archives::Party person = PartyFolder::named("ALFA MARIO");
    person.party_tax_code = "RSSMRA80A01H501X";  // a wrong check letter
    person.party_vat_no = "";
    f.party(customers, 1, company);
    f.party(customers, 2, person);
    f.party(customers, 3, PartyFolder::named("ALFA MARIO"));
    f.counts(customers, 3);
    framework::ConstantTables tables = framework::r21470("100426");
    // The choice is left at its defaults, which list the parties by name, as the heading checked
    // below says.
    ListChoice choice;
    Captured out;
    party_list(out.job, f.reports_on(customers), context_for(customers, 3, 0, 0), choice, tables);
    const Lines lines = out.lines();
    const Lines rows = rows_of(lines, "Ragione sociale");
    ASSERT_EQ(rows.size(), 3u) << joined(lines);
    EXPECT_EQ(rows[0].substr(0, 6), "|   2|");  // ALFA MARIO: the same names in code order
    EXPECT_EQ(rows[1].substr(0, 6), "|   3|");
    EXPECT_EQ(rows[2].substr(0, 6), "|   1|");
    // The two question marks flag a code that fails its check. An empty VAT number gets them as
    // well.
    EXPECT_NE(rows[0].find("RSSMRA80A01H501X ??|            ??|"), std::string::npos) << rows[0];
    EXPECT_NE(rows[2].find("01234567897        |01234567897   |"), std::string::npos) << rows[2];
    EXPECT_NE(joined(lines).find(" - Stampa Anagrafica CLIENTI   ordinata alfabeticamente"), std::string::npos);
    EXPECT_NE(joined(lines).find("PAGINA N. 1"), std::string::npos);
}

TEST(Labels, SpettLeOnlyOnFilledLabelsAndTownsCutToTheLabel) {
    PartyFolder f("partyprint-labels");
    f.party(customers, 1, PartyFolder::named("ROSSI", "SIRACUSA"));
    f.party(customers, 2, PartyFolder::named("BIANCHI", "SAN GIOVANNI IN PERSICETO DI SOTTO E DI SOPRA"));
    f.party(customers, 3, PartyFolder::named("VERDI", "NOTO"));
    f.counts(customers, 3);
    Captured out;
    labels(out.job, f.reports_on(customers), 1, 3, false);
    const Lines lines = out.lines();
    int both = 0, one = 0;
    for (const std::string& l : lines) {
        // Labels stand two across. The right one starts at column 41: 8 characters of "Spett.le"
        // and 33 blanks.
        if (l == "Spett.le" + std::string(33, ' ') + "Spett.le") ++both;
        if (l == "Spett.le") ++one;
    }
    EXPECT_EQ(both, 1) << joined(lines);
    // The third label has no neighbour, so its row ends after the left "Spett.le" and nothing is
    // printed for the empty place.
    EXPECT_EQ(one, 1) << joined(lines);
    // The town (40 characters as stored) with postcode and province is cut
    // where the right label begins.
    const std::string town_row = archives::fit("00100 SIRACUSA RM", 41) + "00100 SAN GIOVANNI IN PERSICETO DI SOTTO";
    // The line end is part of the search, so it also proves that no province follows the cut town.
    EXPECT_NE(joined(lines).find(town_row + "\n"), std::string::npos) << joined(lines);
}

TEST(Pickups, DaysSinceTheLastPickupByTheCenturyRule) {
    // 19 days are left in March after the 12th, and 10 of April follow.
    EXPECT_EQ(days_since_pickup("120326", "100426"), 29);
    EXPECT_EQ(days_since_pickup("311299", "010100"), 1);  // 1999, not 2099
    // A pickup after the work date gives a negative count and not an empty result.
    EXPECT_EQ(days_since_pickup("200426", "100426"), -10);
    EXPECT_FALSE(days_since_pickup("      ", "100426").has_value());
    // The length is given because a literal would stop at its first zero byte. Six zero bytes,
    // like six blanks, mean that there is no date.
    EXPECT_FALSE(days_since_pickup(std::string(6, '\0'), "100426").has_value());
}

TEST(Pickups, LeastRecentMostDaysFirstFutureAfterAndNeverPickedUpLast) {
    PartyFolder f("partyprint-least");
    for (long k = 1; k <= 4; ++k) f.party(customers, k, PartyFolder::named("CLIENTE " + std::to_string(k)));
    f.counts(customers, 4);
    f.pickup(1, "120326");  // 29 days
    f.pickup(2, "");        // never
    f.pickup(3, "200426");  // after the work date
    f.pickup(4, "010126");  // 99 days
    Captured out;
    least_recent_pickups(out.job, f.reports_on(customers), context_for(customers, 4, 0, 0));
    const Lines lines = out.lines();
    const Lines rows = rows_of(lines, "Ragione sociale");
    ASSERT_EQ(rows.size(), 4u) << joined(lines);
    EXPECT_EQ(rows[0].substr(0, 6), "|   4|");
    EXPECT_NE(rows[1].find("|12/03/26|   29 |"), std::string::npos) << rows[1];
    // A future pickup counts as -10 days, so it falls below 29 by plain number order, yet it still
    // comes before a customer with no date.
    EXPECT_EQ(rows[2].substr(0, 6), "|   3|");
    EXPECT_NE(rows[2].find("|  -10 |"), std::string::npos) << rows[2];
    EXPECT_EQ(rows[3].substr(0, 6), "|   2|");
}

TEST(Pickups, TheMonthsCustomersByDayAndTownStart) {
    PartyFolder f("partyprint-month");
    f.party(customers, 1, PartyFolder::named("UNO", "SIRACUSA"));
    f.party(customers, 2, PartyFolder::named("DUE", "SIRACUSA"));
    f.party(customers, 3, PartyFolder::named("TRE", "PORTO SIRACUSA"));
    f.party(customers, 4, PartyFolder::named("QUATTRO", "SIRACUSA"));
    f.counts(customers, 4);
    f.pickup(1, "", 3, "15");
    f.pickup(2, "", 3, "");
    f.pickup(3, "", 3, "15");
    f.pickup(4, "", 4, "15");  // another month
    framework::ConstantTables tables = framework::r21470("100426");
    // Month 3, day 0 for any day, towns starting with SIR, and the date to print.
    PickupChoice choice{3, 0, "SIR", "100426"};
    // The choice is captured by reference, so the changes made to it below reach the next call.
    // Each call makes a new Captured and reads back its own report.
    const auto print = [&] {
        Captured out;
        pickups(out.job, f.reports_on(customers), context_for(customers, 4, 0, 0), choice, tables);
        return out.lines();
    };
    Lines rows = rows_of(print(), "Cod.");
    // Customer 3 is left out because the town only contains SIRACUSA and does not start with SIR,
    // customer 4 because the mark is in April. Customer 2, marked without a day, still belongs to
    // the month.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(0, 6), "|   1|");
    EXPECT_EQ(rows[1].substr(0, 6), "|   2|");
    choice.day = 15;
    const Lines lines = print();
    rows = rows_of(lines, "Cod.");
    // Asking for day 15 drops customer 2, whose day is blank.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(joined(lines).find("FRANTOIO DEMO STAMPA RITIRI MESE: MARZO -Giorno: 15 -Comune: SIR - DATA: 10/04/26"),
              std::string::npos)
        << joined(lines);
    // Nobody in June: the closing rule alone, no heading.
    choice.month = 6;
    const Lines none = print();
    ASSERT_EQ(none.size(), 2u) << joined(none);
    EXPECT_EQ(none[0].substr(0, 6), "+----+");
    // The form feed has no line end after it, so lines() returns it as a line of its own.
    EXPECT_EQ(none[1], "\f");
}

}  // namespace
}  // namespace qira::partyprint::testing
