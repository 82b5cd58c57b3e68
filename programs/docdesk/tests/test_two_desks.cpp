// Two terminals, each its own document program on the same folder, saving
// new invoices at the same time: every save ends in its own record with its
// own invoice number, the numbers in the order of the records, nothing is
// overwritten, and the counters and the
// party's and articles' totals end equal to what the saves posted.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <set>

#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"

namespace qira::documents {
namespace {

using namespace desk_testing;

constexpr int kEach = 200;

std::vector<Event> invoice() {
    return to_the_party() + typed("1") + enters(3) + enters(1) + typed("1") + enters(3) + typed("0") + enters(1) +
           typed("10") + typed("12") + enters(9) + typed("12.5") + typed("13") + enters(9) + keys({Key::F9});
}

TEST(TwoDesks, SavingAtOnceEachSaveKeepsItsOwnRecordAndNumber) {
    DocdeskFolder folder("two-desks");
    company_with_documents(folder, 1);
    folder.write_article(12, {"Olio extravergine 1 l", 10, 22, 6, 100});
    folder.write_article(13, {"Olive verdi", 4, 10, 0, 100});
    folder.close();
    // The second terminal: its own install root, terminal number 8.
    const std::filesystem::path second = folder.work().parent_path() / "root8";
    std::filesystem::copy(folder.work().parent_path() / "root", second, std::filesystem::copy_options::recursive);

    int release[2];
    ASSERT_EQ(::pipe(release), 0);
    pid_t desks[2];
    for (int t = 0; t < 2; ++t) {
        desks[t] = ::fork();
        ASSERT_GE(desks[t], 0);
        if (desks[t] == 0) {
            if (t == 1) {
                ::setenv("QIRA_ROOT", second.c_str(), 1);
                archives::Qterm terminal;
                terminal.terminal_number = " 8";
                folder.put(91, 1, terminal, archives::W_91);
                folder.close();
            }
            char go = 0;
            if (::read(release[0], &go, 1) != 1) ::_exit(2);
            for (int k = 0; k < kEach; ++k) HeaderRun run(invoice());
            ::_exit(0);
        }
    }
    ASSERT_EQ(::write(release[1], "gg", 2), 2);
    for (pid_t desk : desks) {
        int status = -1;
        ASSERT_EQ(::waitpid(desk, &status, 0), desk);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    constexpr long kSaves = 2 * kEach;
    const archives::Indfat c = read(folder, 11, 1, archives::L_11);
    EXPECT_EQ(archives::trim(c.doc_count), std::to_string(1 + kSaves));
    EXPECT_EQ(archives::trim(c.last_invoice_no), std::to_string(41 + kSaves));
    std::set<long> numbers;
    for (long n = 2; n <= 1 + kSaves; ++n) {
        const archives::Intfat header = read(folder, 12, n, archives::L_12);
        numbers.insert(archives::whole(header.doc_number));
        // Record order is number order, whichever terminal saved first.
        EXPECT_EQ(archives::whole(header.doc_number), 40 + n) << "record " << n;
        const archives::Fattur first = read(folder, 18, archives::document_line_record(n, 1), archives::L_18);
        EXPECT_EQ(archives::trim(first.line_article), "12") << "record " << n;
        EXPECT_EQ(first.line_qty.value, 10) << "record " << n;
    }
    EXPECT_EQ(numbers.size(), static_cast<size_t>(kSaves));
    EXPECT_EQ(*numbers.begin(), 42);
    EXPECT_EQ(*numbers.rbegin(), 41 + kSaves);
    EXPECT_EQ(archives::whole(read(folder, 12, 2 + kSaves, archives::L_12).doc_number), 0) << "nothing past them";
    folder.archive().set_party_type(1);
    // Over what the earlier invoice posted.
    EXPECT_NEAR(read(folder, 2, 1, archives::L_2).party_turnover1.value, folder.to_pay(1) + 177.0 * kSaves, 1e-6);
    EXPECT_EQ(read(folder, 6, 12, archives::L_6).art_stock_unloaded.value, 10.0f * kSaves);
    EXPECT_EQ(read(folder, 6, 13, archives::L_6).art_stock_unloaded.value, 12.5f * kSaves);
}

}  // namespace
}  // namespace qira::documents
