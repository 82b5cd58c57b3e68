// The schedule's lists on a fixture schedule: the search list's lines and
// key, the due-date list's order and selection.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "archives/numtext.h"
#include "programs/duedesk/lists.h"
#include "testsupport/records.h"

namespace qira::duedesk {
namespace {

// Splits at CR LF. A terminator at the very end adds no empty line, while an empty line in between
// is kept: "a\r\n\r\nb\r\n" gives "a", "" and "b".
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        // A last line without terminator runs to the end of the text; `start` then passes the size
        // and the loop stops.
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// Two parties and one bank account are on file from the start; each test adds its own instalments
// and passes the highest record number to the list functions itself.
class Schedule {
public:
    Schedule() : folder_("duedesk-lists", "24") {
        folder_.archive().set_party_type(1);
        folder_.archive().O(archives::Party_slot);
        archives::Party p;
        p.party_name = "ROSSI, MARIO";  // a comma would shift the columns
        folder_.put(archives::Party_slot, 1, p, archives::W_2);
        p.party_name = "BIANCHI NICOL\x95 \xfa";  // a letter and a dot of the screen's code page
        folder_.put(archives::Party_slot, 2, p, archives::W_2);
        archives::Casban bank;
        bank.account_name = "  BANCA DEMO";
        folder_.put(archives::Casban_slot, 1, bank, archives::W_43);
        folder_.archive().set_stem(archives::Scaatt_slot, "SCAATT");
        folder_.archive().O(archives::Scaatt_slot);
    }
    void instalment(long k, std::string mark, std::string due, long party, float amount, float paid = 0,
                    long account = 0) {
        archives::Scaatt i;
        i.inst_mark = std::move(mark);
        i.inst_due_date = std::move(due);
        i.inst_party = archives::number_field(static_cast<float>(party));
        i.inst_text1 = "FT " + std::to_string(k);
        i.inst_date3 = "010124";
        i.inst_amount = archives::number_field(amount);
        i.inst_paid[0] = archives::number_field(paid);
        i.inst_payment = archives::number_field(static_cast<float>(account));
        folder_.put(archives::Scaatt_slot, k, i, archives::W_38);
    }
    archives::Archive& archive() { return folder_.archive(); }

private:
    testsupport::RecordFolder folder_;
};

TEST(DueLists, SearchListHasOneLinePerInstalmentWithItsKey) {
    Schedule s;
    s.instalment(1, "S", "150124", 1, 100, 20, 1);
    s.instalment(2, "", "", 0, 50);
    const std::vector<std::string> lines = lines_of(search_list(s.archive(), 2, 2));
    // Two lines stand before the instalments, so instalment 1 is lines[2] and instalment 2 is
    // lines[3].
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Pag ,Scadenza,Ragione Sociale,Num Doc,Data Doc,Rata,a Scomputo,Pagato,Data Pag,CODICE");
    EXPECT_EQ(lines[2].substr(0, 25), "S,2024.01.15,ROSSI. MARIO");
    // 80.00 is the amount of 100 less the 20 paid.
    EXPECT_NE(lines[2].find(",  100.00,   20.00,   80.00,"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[2].substr(lines[2].size() - 6), ",00001");
    // An empty mark still fills its column with a blank, and an empty due date becomes zeros,
    // which sort before every real date.
    EXPECT_EQ(lines[3].substr(0, 13), " ,0000.00.00,");
    EXPECT_EQ(lines[3].substr(lines[3].size() - 6), ",00002");
    // The tool reads the Windows code page: the name as the screen shows it.
    s.instalment(3, "N", "310124", 2, 10);
    const std::vector<std::string> with_accent = lines_of(search_list(s.archive(), 3, 2));
    ASSERT_EQ(with_accent.size(), 5u);
    // Bytes 0x95 and 0xFA of the stored name come out as 0xF2 and 0xB7, the same letter and dot in
    // the Windows code page.
    EXPECT_EQ(with_accent[4].substr(0, 29), "N,2024.01.31,BIANCHI NICOL\xf2 \xb7") << with_accent[4];
}

TEST(DueLists, DueDateListSelectsByPeriodPaidAndPartyInItsOrder) {
    Schedule s;
    s.instalment(1, "S", "150124", 1, 100, 0, 1);
    s.instalment(2, "N", "200124", 2, 30);
    s.instalment(3, "N", "050124", 1, 40);
    s.instalment(4, " ", "100124", 1, 10);
    s.instalment(5, "N", "050224", 1, 99);  // after the period
    DueListChoice choice{"010124", "310124", 'T', 0};
    // The mark orders first and the date second: blank (4), then "N" by date, 5 January (3) before
    // 20 January (2), then "S" (1), although 15 January is earlier than the 20th. Party 0 selects
    // all parties.
    EXPECT_EQ(due_list_records(s.archive(), 5, choice), (std::vector<long>{4, 3, 2, 1}));
    // 'N' takes the blank mark as unpaid too, so instalment 4 stays in.
    choice.paid = 'N';
    EXPECT_EQ(due_list_records(s.archive(), 5, choice), (std::vector<long>{4, 3, 2}));
    choice.paid = 'S';
    EXPECT_EQ(due_list_records(s.archive(), 5, choice), (std::vector<long>{1}));
    choice.paid = 'T';
    choice.party = 2;
    EXPECT_EQ(due_list_records(s.archive(), 5, choice), (std::vector<long>{2}));

    choice.party = 0;
    const std::vector<std::string> lines = lines_of(due_list_file(s.archive(), 5, 2, choice, " FRANTOIO DEMO "));
    // Three heading lines and the four selected instalments: lines[3] to lines[6] are records 4,
    // 3, 2 and 1.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "V!6!FRANTOIO DEMO - Lista Scadenze (TUTTE) Dal: 01/01/24 Al: 31/01/24");
    EXPECT_EQ(lines[4].substr(0, 2), " ,");  // "N" is written blank
    EXPECT_EQ(lines[6].substr(0, 13), "S,2024.01.15,");
    // The account's name loses its leading blanks, and its number follows right-aligned in five
    // characters.
    EXPECT_NE(lines[6].find(",BANCA DEMO,    1"), std::string::npos) << lines[6];
}

// With the year first, comparing the texts compares the dates. Blanks and NUL bytes, the two forms
// of an unfilled field, must give the same zeros.
TEST(DueLists, DueDatesRewrittenForTheirOrder) {
    EXPECT_EQ(list_due_date("311224"), "2024.12.31");
    EXPECT_EQ(list_due_date("      "), "0000.00.00");
    EXPECT_EQ(list_due_date(std::string(6, '\0')), "0000.00.00");
}

}  // namespace
}  // namespace qira::duedesk
