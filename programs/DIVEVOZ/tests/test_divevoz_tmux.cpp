// End-to-end: DIVEVOZ on the real terminal back end inside a private tmux
// server, as a user enters a crop with its product rows and saves it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "archives/archive.h"
#include "programs/DIVEVOZ/crop_store.h"
#include "programs/DIVEVOZ/tests/divevoz_fixture.h"
#include "testsupport/stray_nuls.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_walk.h"

namespace qira::divevoz {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;

void enter(const TmuxSession& session, const std::string& text, int enters = 1) {
    if (!text.empty()) session.type(text);
    session.keys_one_by_one(std::vector<std::string>(static_cast<size_t>(enters), "Enter"));
}

void surface(const TmuxSession& session, const std::string& digits) {
    session.keys_one_by_one(std::vector<std::string>(6, "BSpace"));
    enter(session, digits);
}

std::string file_when(const fs::path& path, size_t size) {
    for (int i = 0; i < 300 && (!fs::exists(path) || fs::file_size(path) < size); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return testsupport::read_file(path);
}

// Every walk runs DIVEVOZ as ZAVEZA starts it (season 2425 of company
// 001), on a folder of its own, from the member prompt; the desktop's
// viewer stands in as a script that keeps each PDF in out/.
class DivevozTmux : public testsupport::ProgramWalk {
protected:
    DivevozTmux() : ProgramWalk("DIVEVOZ") {}

    bool open() {
        if (!start_with(session, folder, 130, 50,
                        {"env", testsupport::viewer_keeping_pdfs(folder.work()), program().string(), "24", "001", "5",
                         "0"},
                        {"-e", "QIRA_BIN_DIR=" + std::string(QIRA_BIN_DIR)}))
            return false;
        session.wait_for("SOCIO");
        return true;
    }
    // Member 1's crops.
    void member_one() {
        enter(session, "1");
        session.wait_for("ROSSI MARIO");
    }
    // ESC on the member prompt goes back to ZAVEZA, a second ESC out.
    void leave_from_the_member_prompt() {
        session.keys({"Escape"});
        session.wait_for("Conferimenti");
        session.keys({"Escape"});
        session.wait_for_exit_to_main_menu();
    }

    testing::LandFolder folder{"divevoz-tmux"};
    TmuxSession session{"divevoz"};
};

// A member's new crop, its planting distances worked out from the surface
// and the plants, two product rows that add up to the crop: saved without
// the check's window, on the first crop record; then back to ZAVEZA.
TEST_F(DivevozTmux, ACropWithItsRowsIsSaved) {
    const std::string counters_before = testsupport::read_file(folder.work() / "INDAGR24.001");
    ASSERT_TRUE(open());
    EXPECT_NE(session.pane("#{pane_title}").find(".DIVEVOZ ZAVEZA. <Campagna 2425>"), std::string::npos);
    member_one();
    enter(session, "");
    session.wait_for("<      1>");
    enter(session, "PALERMO");
    enter(session, "PA", 2);
    enter(session, "CIACULLI");
    enter(session, "2010", 3);
    surface(session, "010000");
    enter(session, "400");
    session.wait_for("  500");
    EXPECT_NE(session.row(13).find("500"), std::string::npos) << session.row(13);
    enter(session, "1", 4);    // tenure, both distances, page
    enter(session, "12");      // sheet
    enter(session, "123");     // parcel 1
    enter(session, "1");       // sub-parcel 1
    enter(session, "45", 2);   // parcel 2 and its empty sub-parcel
    enter(session, "", 15);    // parcel 3 ends the list; crop kind to water regime
    for (int k = 0; k < 4; ++k) surface(session, "000000");
    session.wait_for("Registra");
    for (int row = 0; row < 2; ++row) {
        enter(session, "1");
        surface(session, "005000");
        enter(session, "200", 2);  // plants; the year is the crop's
        enter(session, "1500");
    }
    // The page keys on a row's article step the shown season's label only.
    session.keys({"PPage"});
    session.wait_for("23/24");
    session.keys({"NPage"});
    session.wait_for("24/25");
    enter(session, "0");
    const std::string coltur = file_when(folder.work() / "COLTUR24.001", 2000);
    ASSERT_EQ(coltur.size(), 2000u);
    EXPECT_EQ(coltur.substr(0, 4), "1   ");
    EXPECT_EQ(coltur.substr(4, 7), "PALERMO");
    EXPECT_EQ(coltur.substr(84, 4), "2010");
    EXPECT_EQ(coltur.substr(88, 8), "01.00.00");
    EXPECT_EQ(coltur.substr(96, 6), "400   ");
    EXPECT_EQ(coltur.substr(105, 10), "500  500  ");
    EXPECT_EQ(coltur.substr(188, 10), "123  45   ");
    EXPECT_EQ(coltur.substr(388, 8), "1   1   ");
    EXPECT_EQ(coltur.substr(468, 16), "00.50.0000.50.00");
    EXPECT_EQ(coltur.substr(628, 12), "200   200   ");
    EXPECT_EQ(coltur.substr(748, 8), "20102010");
    EXPECT_EQ(coltur.substr(1998, 2), "\r\n");
    EXPECT_EQ(testsupport::read_file(folder.work() / "IMPEGN24.001").substr(0, 16), "1500    1500    ");
    EXPECT_EQ(testsupport::read_file(folder.work() / "K-COLT24.001").substr(0, 7), "1      ");
    const std::string counters = testsupport::read_file(folder.work() / "INDAGR24.001");
    EXPECT_EQ(counters.substr(30, 5), "1    ");
    EXPECT_EQ(counters.substr(0, 30), counters_before.substr(0, 30));
    // The crop, its commitment and the counters are text: no byte left NUL.
    EXPECT_EQ(testsupport::stray_nuls(folder.work()), std::vector<std::string>{});

    // The commitment totals: the article's line, then 10,000 kg spread
    // over its two rows of 200 plants each.
    session.keys({"Escape"});
    session.wait_for("INVIO nuova coltura");
    session.keys({"F8"});
    const std::string listed = session.wait_for("TOTALI..........");
    EXPECT_NE(listed.find("ARANCIO  TAROCCO\u2502 01.00.00\u2502  400\u2502    30,000\u2551     3,000"), std::string::npos)
        << listed;
    session.keys_one_by_one({"Enter"});
    session.wait_for("RIPARTIZIONE");
    session.keys_one_by_one(std::vector<std::string>(8, "BSpace"));
    enter(session, "10000");
    session.wait_for("25.00");
    session.keys_one_by_one({"BSpace"});
    enter(session, "S");
    const fs::path impegn = folder.work() / "IMPEGN24.001";
    for (int i = 0; i < 300 && testsupport::read_file(impegn).substr(0, 4) != "5000"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(testsupport::read_file(impegn).substr(0, 16), "5000    5000    ");

    // The presumed-production declaration as PDF.
    testsupport::write_file(folder.work() / "DESIMP.001", archives::fit("TESTO IMPEGNO", 76) + "\r\n");
    session.wait_for("INVIO nuova coltura", "RIPARTIZIONE");
    session.keys({"F2"});
    session.wait_for("Impegno Annuale o Pluriennale");
    enter(session, "", 2);
    session.wait_for("Stampo");
    enter(session, "");
    const std::string pdf = file_when(folder.work() / "out" / "LASER0001.PDF", 1);
    ASSERT_FALSE(pdf.empty());
    const std::string text =
        testsupport::run_program({"pdftotext", "-layout", (folder.work() / "out" / "LASER0001.PDF").string(), "-"}, true);
    for (const char* expected : {"DICHIARAZIONE DI PRODUZIONE PRESUNTA PER LA CAMPAGNA: 2024/2025", "Del socio ROSSI MARIO",
                                 "TESTO IMPEGNO", "DATI CATASTALI", "123- 45-", "01.00.00", "DESTINAZIONE COLTURALE",
                                 "30,000", "IN FEDE"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("IMPEGNO DI CONFERIMENTO"), std::string::npos);

    session.wait_for("INVIO nuova coltura", "STAMPA IMPEGNO");
    session.keys({"Escape"});
    session.wait_for("SOCIO");
    leave_from_the_member_prompt();
}

// A new crop left before its first save writes nothing: no crop, no
// commitments, no key, the counter unchanged; crop number 6 beeps.
TEST_F(DivevozTmux, ANewCropLeftUnsavedLeavesNothing) {
    const std::string counters_before = testsupport::read_file(folder.work() / "INDAGR24.001");
    ASSERT_TRUE(open());
    member_one();
    enter(session, "");
    session.wait_for("<      1>");
    enter(session, "PALERMO");
    session.keys({"Escape"});
    session.wait_for("INVIO nuova coltura");
    enter(session, "6");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(session.screen().find("PALERMO"), std::string::npos);
    for (const char* name : {"COLTUR24.001", "IMPEGN24.001", "K-COLT24.001"})
        EXPECT_EQ(fs::file_size(folder.work() / name), 0u) << name;
    EXPECT_EQ(testsupport::read_file(folder.work() / "INDAGR24.001"), counters_before);
    session.keys({"Escape"});
    leave_from_the_member_prompt();
}

// The crop list opens a saved crop; cancelling it empties its crop and
// commitment records and keeps its crop number, which the list still
// offers, as an empty crop.
TEST_F(DivevozTmux, CropListAndCancellation) {
    {
        archives::Archive a;
        a.codes() = folder.archive().codes();
        for (int slot : {archives::Indagr_slot, archives::Coltur_slot, archives::Impegn_slot, archives::Kcolt_slot})
            a.O(slot);
        archives::Coltur crop;
        crop.land_town = "PALERMO";
        crop.locality = "CIACULLI";
        crop.parcels[0] = "123";
        crop.plants = {"400", 400};
        archives::Impegn commitments;
        commitments.quantities[0] = {"1500", 1500};
        save_crop(a, 1, 5, 1, 0, crop, commitments);
        a.close_all();
    }
    ASSERT_TRUE(open());
    member_one();
    session.keys({"F9"});
    const std::string listed = session.wait_for("PALERMO");
    EXPECT_NE(listed.find("PALERMO        \u2502CIACULLI      \u2502"), std::string::npos) << listed;
    session.keys_one_by_one({"Enter"});
    session.wait_for("Ric Comuni");
    EXPECT_NE(session.row(9).find("PALERMO"), std::string::npos) << session.row(9);
    session.keys({"F3"});
    session.wait_for("ANNULLA PARTICELLA");
    session.keys_one_by_one({"BSpace", "BSpace"});
    enter(session, "SI");
    session.wait_for("INVIO nuova coltura");
    const std::string coltur = testsupport::read_file(folder.work() / "COLTUR24.001");
    ASSERT_EQ(coltur.size(), 2000u);
    EXPECT_EQ(coltur.substr(0, 1998), std::string(1998, ' '));
    EXPECT_EQ(testsupport::read_file(folder.work() / "IMPEGN24.001").substr(0, 160), std::string(160, ' '));
    EXPECT_EQ(testsupport::read_file(folder.work() / "K-COLT24.001").substr(0, 7), "1      ");
    session.keys({"F9"});
    const std::string again = session.wait_for("\u2502   1");
    EXPECT_EQ(again.find("PALERMO"), std::string::npos);
    session.keys({"Escape"});
    session.wait_for("INVIO nuova coltura");
    session.keys({"Escape"});
    leave_from_the_member_prompt();
}

}  // namespace
}  // namespace qira::divevoz
