// A professional-fee invoice driven through the whole program: the fee
// questions before the first line build the eight lines and the total to
// pay; ESC leaves the lines as they were; a large fee shows as a number.
#include <gtest/gtest.h>

#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"

namespace qira::documents {
namespace {

using namespace desk_testing;

void company(DocdeskFolder& folder) {
    company_with_documents(folder, 1);
    archives::Param settings = raw_settings();
    settings.par_pension_rate = num(4);
    settings.par_fee_vat_rate = num(22);
    settings.par_withholding_rate = num(20);
    folder.write_settings(settings);
    folder.write_party(1, 1, "Rossi Mario", "ROSSI", "N");
    folder.close();
}

// A new FA for customer 1, up to the fee question.
std::vector<Event> to_the_fee() {
    return enters(1) + typed("FA") + enters(2) + typed("150325") + enters(3) + typed("1") + enters(3) + enters(1) +
           typed("1") + enters(3) + typed("0") + enters(1);
}

TEST(FeeLines, QuestionsBuildTheLinesAndTheTotal) {
    DocdeskFolder folder("fee-lines");
    company(folder);
    // Fee 1000, the base as proposed, no expenses, stamp duty as proposed.
    HeaderRun run(to_the_fee() + typed("1000") + enters(3) + keys({Key::F9}));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "PRESTAZIONE PROFESSIONALE", 10));
    const LineTable& lines = run.state().lines;
    const float expected[] = {1000, 40, 1040, 228.8f, 1268.8f, 200, 0, 1068.8f};
    for (size_t k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(lines[k].fattur.line_price.value, expected[k]) << k + 1;
    EXPECT_EQ(archives::trim(lines[0].fattur.line_vat_code), "22");
    EXPECT_EQ(run.state().intfat.stamp_duty, "S");
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "   1068.80", 50));  // the amount to pay
    EXPECT_FLOAT_EQ(run.state().totals.to_pay, 1068.8f);
}

TEST(FeeLines, EscLeavesTheLinesAsTheyWereAndF5HalvesTheBase) {
    DocdeskFolder folder("fee-esc");
    company(folder);
    // ESC at the expenses, after the fee was taken.
    HeaderRun esc(to_the_fee() + typed("1000") + enters(1) + keys({Key::Esc}));
    EXPECT_EQ(esc.state().lines[0].fattur.line_price.value, 0);
    EXPECT_TRUE(esc.state().lines[7].fattur.line_description.find("NETTO") == std::string::npos);

    HeaderRun half(to_the_fee() + typed("1000") + keys({Key::F5}) + enters(3));
    EXPECT_FLOAT_EQ(half.state().lines[5].fattur.line_price.value, 100);

    // A fee of 100,000 shows as its number under the base's label.
    HeaderRun large(to_the_fee() + typed("100000") + enters(1));
    EXPECT_EQ(large.at(13, 37, 8), "100000  ");
}

}  // namespace
}  // namespace qira::documents
