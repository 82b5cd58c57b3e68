// The production document, the warehouse-movement run, the list of
// productions and the article check, on the files of a small mill.
#include <gtest/gtest.h>

#include "framework/dates.h"
#include "programs/makedesk/article_check.h"
#include "programs/makedesk/gathering.h"
#include "programs/makedesk/production_document.h"
#include "programs/makedesk/production_list.h"
#include "programs/makedesk/tests/mill.h"
#include "tools/csv_list.h"

namespace qira::makedesk::testing {
namespace {

// Each test starts on a new Mill. The mill's readers and store_production close the archive, so
// the routines under test take it from archive(), which opens the files again. count_ follows the
// highest production stored and is the count that run() hands on.
class ProductionFiles : public ::testing::Test {
protected:
    ProductionFiles() {
        // context_ goes to the movement run, the list and the article check, which so read dated
        // records with DATNUM. Mill::production puts a constant 0 there instead, enough for
        // registered(), which looks at the flag alone.
        context_.date_sort_number = framework::DATNUM;
    }
    ~ProductionFiles() override { archive().close_all(); }

    // The files the routines read, open again: the mill's readers close them.
    Archive& archive() {
        // Only closed files are opened, since Mill::put leaves its own file open. Fattur is not
        // among these: a test that writes to it directly opens it itself.
        for (int slot : {Produ_slot, Artico_slot, Compo_slot, Cister_slot, Indfat_slot})
            if (!mill_.archive().is_open(slot)) mill_.archive().O(slot);
        return mill_.archive();
    }

    // Production k of `pieces` of article 5 with the given keys.
    void production(long k, long pieces, const std::string& lot, const std::string& date = "140225",
                    long customer = 0, const std::string& tank = "1") {
        Production p = bottling(pieces, date, lot, tank);
        p.customer = customer;
        p.causale = "L";
        mill_.store_production(k, p);
        // The maximum lets productions be stored in any order, or a single one under a high number
        // such as 12.
        count_ = std::max(k, count_);
    }
    RunResult run(const std::string& from = "010225", const std::string& to = "280225") {
        RunResult done;
        create_movements(archive(), count_, framework::DATNUM(from), framework::DATNUM(to), {0, 6, 0, 0, 0}, context_,
                         done);
        return done;
    }
    std::string registered(long k) { return trim(mill_.production(k).prod_registered); }
    // Document n has the 100 line records from (n - 1) x 100 + 1: document 7 has 601 to 700,
    // document 8 starts at 701. The mill already counts six documents, so the first one a test
    // writes is number 7.
    Fattur line(long k) { return mill_.get<Fattur>(Fattur_slot, k, L_18); }

    Mill mill_{"qira-makedesk-files"};
    LayoutContext context_;
    long count_ = 0;
};

TEST_F(ProductionFiles, TheDocumentOfOneProduction) {
    ProductionDocument d;
    d.date = "140225";
    d.customer = 12;
    d.causale = "TL1";
    d.lot = "1.44.25";
    d.tank = "1";
    d.oil_kind = 'E';
    d.first_production = 3;
    d.vintage = "2024";
    d.lines[0] = {1, 69};
    d.lines[1] = {5, 100};
    // Whatever a line record held before goes.
    archive().O(Fattur_slot);
    // Record 650 lies inside the block of document 7 but past its two lines. Filled with Z
    // beforehand, it shows that WDOC blanks the unused rest of the block.
    archive().buffer(Fattur_slot) = Record(std::string(Fattur_length, 'Z'));
    archive().put(Fattur_slot, 650);
    const WrittenDocument w = WDOC(archive(), d);
    // Both numbers follow the mill's counters: 6 documents give record 7, and 41 operations give
    // progressive 42.
    EXPECT_EQ(w.record, 7);
    EXPECT_EQ(w.progressive, 42);
    EXPECT_EQ(w.lines, 2);
    const Indfat c = mill_.counters();
    EXPECT_EQ(trim(c.doc_count), "7");
    EXPECT_EQ(trim(c.absolute_index.text), "42");
    EXPECT_EQ(trim(c.last_invoice_no), "12");  // the other counters as they were
    const std::string header = mill_.bytes(Intfat_slot, 7);
    // Offsets count from 0 and the blanks are part of the comparison: the customer has one before
    // its digits, the progressive at 33 has none.
    EXPECT_EQ(header.substr(0, 7), " 12    ");
    EXPECT_EQ(header.substr(14, 6), "140225");
    EXPECT_EQ(header.substr(33, 5), "42   ");
    const std::string data = mill_.bytes(Datfat_slot, 7);
    EXPECT_EQ(data.substr(0, 8), "TL1     ");
    EXPECT_EQ(data.substr(8, 8), "TL1     ");
    EXPECT_EQ(data.substr(109, 1), "X");
    EXPECT_EQ(data.substr(114, 4), "3   ");
    EXPECT_EQ(data.substr(118, 4), "2024");
    EXPECT_EQ(data.substr(122, 1), "X");  // packaging without labelling
    EXPECT_EQ(mill_.bytes(Tipfat_slot, 7).substr(0, 4), "PR E");
    EXPECT_EQ(trim(line(601).line_qty.text), "69");
    EXPECT_EQ(trim(line(601).line_description), "OLIO EVO SFUSO");
    EXPECT_EQ(mill_.bytes(Fatdor_slot, 601).substr(0, 3), "SEE");
    EXPECT_EQ(mill_.bytes(Fatdor_slot, 601).substr(25, 4), "1   ");
    EXPECT_EQ(mill_.bytes(Fatdor_slot, 602).substr(3, 12), "1.44.25     ");
    EXPECT_EQ(mill_.bytes(Fattur_slot, 650), std::string(Fattur_length, ' '));
    EXPECT_EQ(mill_.bytes(Fattur_slot, 700), std::string(Fattur_length, ' '));
}

TEST_F(ProductionFiles, OneLineWithoutACustomerIsAnS7DocumentOfNoParty) {
    ProductionDocument d;
    d.date = "140225";
    // lines[0] stays empty, so only the second entry is filled and the count of lines written is
    // 1.
    d.lines[1] = {5, 100};
    const WrittenDocument w = WDOC(archive(), d);
    EXPECT_EQ(w.lines, 1);
    const std::string data = mill_.bytes(Datfat_slot, w.record);
    EXPECT_EQ(data.substr(0, 8), "S7      ");
    EXPECT_EQ(data.substr(8, 8), "L       ");
    EXPECT_EQ(data.substr(109, 1), " ");
    EXPECT_EQ(mill_.bytes(Intfat_slot, w.record).substr(0, 7), std::string(7, ' '));
    // With 2 passed in place of the single line, the same document gives L instead of S7, and a
    // customer then turns L into TL.
    EXPECT_EQ(document_causale(d, 2), "L");
    d.customer = 7;
    EXPECT_EQ(document_causale(d, 2), "TL");
}

// Productions 1 and 2 share lot A and become document 7, production 3 becomes document 8. Number 4
// has lot A too, but its March date is outside the February range of run(), so it stays
// unregistered.
TEST_F(ProductionFiles, ProductionsOfOneLotGoIntoOneDocumentOnce) {
    production(1, 100, "A");
    production(2, 50, "A");
    production(3, 10, "B");
    production(4, 10, "A", "150325");  // outside the range
    const RunResult done = run();
    EXPECT_EQ(done.documents, 2);
    EXPECT_EQ(done.productions, 3);
    // The first production needs 0.687 x 100 = 68.7 kg, rounded up to 69.
    EXPECT_EQ(trim(line(601).line_qty.text), "104");  // 69 + 35 (0.687 x 50 = 34.35)
    EXPECT_EQ(trim(line(602).line_article), "6");
    EXPECT_EQ(trim(line(602).line_qty.text), "112.5");  // 150 pieces of 0.75 l
    EXPECT_EQ(trim(line(701).line_qty.text), "7");       // lot B: 6.87 rounded up
    for (long k : {1L, 2L, 3L}) EXPECT_EQ(registered(k), "X") << k;
    EXPECT_EQ(registered(4), "");
    EXPECT_EQ(trim(mill_.bytes(Datfat_slot, 7).substr(114, 4)), "1");  // the first production
    // A second run finds nothing.
    EXPECT_EQ(run().documents, 0);
    // Six documents before and two from the first run make 8; the second run skips the productions
    // marked X and leaves the counter alone.
    EXPECT_EQ(trim(mill_.counters().doc_count), "8");
}

// The order of the productions matters. Number 1 has no customer and number 2 has customer 1, so
// they share document 7, which takes that customer. Number 3 comes after them without a customer
// and opens document 8, whose customer field stays blank.
TEST_F(ProductionFiles, AProductionForACustomerJoinsOneOfOwnAccountBeforeIt) {
    production(1, 10, "A", "140225", 0);
    production(2, 10, "A", "140225", 1);
    production(3, 10, "A", "140225", 0);
    EXPECT_EQ(run().documents, 2);
    EXPECT_EQ(mill_.bytes(Intfat_slot, 7).substr(0, 7), " 1     ");
    EXPECT_EQ(trim(line(601).line_qty.text), "14");  // 6.87 + 6.87 rounded up each: 7 + 7
    EXPECT_EQ(mill_.bytes(Intfat_slot, 8).substr(0, 7), std::string(7, ' '));
}

TEST_F(ProductionFiles, TheListOfProductionsKeepsItsColumns) {
    production(12, 100, "L,1");
    Artico a = mill_.article(5);
    // Commas and double quotes would break a comma-separated row. The list is expected to turn
    // them into periods and single quotes, here in the description and below in the lot, L,1 to
    // L.1.
    a.art_description = "OLIO, EVO \"0.75\"";
    mill_.put(Artico_slot, 5, a, W_6);
    const std::string list = production_list(archive(), 12, context_);
    const auto lines = tools::split_lines(list);
    // The first line is the heading and the third is production 12.
    ASSERT_EQ(lines.size(), 3u);  // the empty records 1 to 11 are not listed
    EXPECT_EQ(lines[0], "Prog,Data,Articolo,Causale,Pezzi,Kg Olio,Litri Olio,Tipo,Bio,Fre,Lotto,Silos,Reg,Prog");
    const auto fields = tools::split_fields(lines[2]);
    ASSERT_EQ(fields.size(), 14u);
    EXPECT_EQ(fields[0], "00012");
    EXPECT_EQ(fields[1], "14/02/25");
    EXPECT_EQ(fields[2], "5  OLIO. EVO '0.75'");  // blanks before a field are the format's
    EXPECT_EQ(fields[4], "100");
    // The kilos are 68.7 rounded up, as in the movement run; the litres are 100 x 0.75.
    EXPECT_EQ(fields[5], "69.00");
    EXPECT_EQ(fields[6], "75.00");
    EXPECT_EQ(fields[7], "2");
    EXPECT_EQ(fields[10], "L.1");
    EXPECT_EQ(fields[13], "00012");
}

TEST_F(ProductionFiles, ADamagedDateShiftsNoColumn) {
    // The date is six characters, among them a comma and a carriage return. Copied as they are,
    // the one would add a field and the other could split the row; the row must still have 14
    // fields.
    production(1, 10, "A", "1,\r225");
    const auto lines = tools::split_lines(production_list(archive(), 1, context_));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(tools::split_fields(lines[2]).size(), 14u);
}

TEST_F(ProductionFiles, TheArticleCheckListsEachUseWithItsQuantity) {
    production(1, 100, "A");
    production(2, 7, "A", "150225");
    // Article 7 is used at 0.3 a piece: 100 pieces take 30, and 7 pieces take 2.1, rounded up to
    // 3. The total below adds the rounded quantities, 30 + 3 = 33.
    const std::string report = article_check(archive(), 7, 2, context_);
    EXPECT_NE(report.find("Movimenti Produzione Articolo:  7 FILM CAPSULA\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("|   5|OLIO EVO 0.75L                |14/02/25|      100 ||        30.00   |"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("|   5|OLIO EVO 0.75L                |15/02/25|        7 ||         3.00   |"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find(std::string(57, ' ') + "         33.00\r\n\f"), std::string::npos) << report;
    // An article no production used: the closing rule and a total of 0.
    const std::string none = article_check(archive(), 6, 2, context_);
    // Article 6 is not a component of article 5, so the report has no heading for it, yet it still
    // ends with a form feed.
    EXPECT_EQ(none.find("Movimenti"), std::string::npos);
    EXPECT_EQ(none.back(), '\f');
}

}  // namespace
}  // namespace qira::makedesk::testing
