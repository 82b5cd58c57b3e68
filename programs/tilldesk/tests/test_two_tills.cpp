// Two tills of one working folder saving at once: each new line takes its
// own movement number under the counter's lock, and the counters other
// programs keep in the same record are never written back old.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "archives/counters.h"
#include "programs/tilldesk/tests/till_fixture.h"
#include "programs/tilldesk/tilldesk.h"
#include "testsupport/scripted_console.h"

namespace qira::tilldesk::testing {
namespace {

using console::Event;
using console::Key;
using testsupport::operator+;

// A till that saves `sales` new lines of article 1 at the proposed number.
pid_t start_till(int sales) {
    const pid_t child = fork();
    if (child != 0) return child;
    std::vector<Event> events;
    for (int i = 0; i < sales; ++i)
        events = events + std::vector<Event>{Event::key_event(Key::Enter)} + testsupport::typed("1") +
                 std::vector<Event>{Event::key_event(Key::Enter)};
    testsupport::ScriptedConsole screen(std::move(events), 50, 130);
    TillDesk(*screen.console, {}).run();
    _exit(0);
}

TEST(TwoTills, EveryMovementItsOwnNumberAndOtherCountersSurvive) {
    TillFolder folders("tilldesk-two", {{"Pane", 2, 4, 1000}});
    testsupport::EnvVar no_main_menu("QIRA_BIN_DIR", nullptr);
    constexpr int kSales = 200, kInvoices = 50;
    const pid_t first = start_till(kSales), second = start_till(kSales);
    // An invoice program taking its numbers meanwhile.
    archives::Archive invoices = archive_001_25();
    for (int i = 0; i < kInvoices; ++i)
        archives::take_next(invoices, archives::Indfat_slot, 1, "last_invoice_no");
    invoices.close_all();
    for (pid_t till : {first, second}) {
        int status = 0;
        ASSERT_EQ(waitpid(till, &status, 0), till);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string movements = testsupport::read_file("MOVBAN25.001");
    ASSERT_EQ(movements.size(), 100u * 2 * kSales);
    for (int n = 0; n < 2 * kSales; ++n)
        ASSERT_EQ(movements.substr(static_cast<size_t>(n) * 100 + 6, 5), "1    ") << "movement " << n + 1;
    const std::string counters = testsupport::read_file("INDFAT25.001");
    EXPECT_EQ(counters.substr(30, 7), "400    ");
    EXPECT_EQ(counters.substr(5, 5), "50   ");
    EXPECT_EQ(unloaded(1), "400       ");
}

}  // namespace
}  // namespace qira::tilldesk::testing
