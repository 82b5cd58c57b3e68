// End-to-end: ZAVEZA on the real terminal back end inside a private tmux
// server, driven by keys as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "archives/record.h"
#include "citrus/tests/citrus_folder.h"
#include "testsupport/stray_nuls.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_steps.h"
#include "testsupport/tmux_walk.h"
#include "testsupport/usage.h"

namespace qira::zaveza {
namespace {

namespace fs = std::filesystem;
using citrus::testing::CitrusFolder;
using testsupport::TmuxSession;
using namespace std::chrono_literals;

// Shared start for the tests below; each gives its own folder and tmux server, so no state passes
// from one to the next.
class ZavezaTmux : public testsupport::ProgramWalk {
protected:
    ZavezaTmux() : ProgramWalk("ZAVEZA") {}

    // `command` on `folder`, the suite's programs looked for in `bin_dir`.
    bool run(const TmuxSession& session, const CitrusFolder& folder, const std::vector<std::string>& command,
             const std::string& bin_dir = QIRA_BIN_DIR) const {
        // The pane is 130 columns by 50 rows because the form reaches column 120 and row 37. The
        // -e option puts QIRA_BIN_DIR in the session's environment, which is how a test swaps in
        // its own folder of programs.
        return start_with(session, folder, 130, 50, command, {"-e", "QIRA_BIN_DIR=" + bin_dir});
    }
};

// A folder of programs holding a copy of ZAVEZA and, in place of
// citrustools, a stand-in that records its words and hands back to ZAVEZA
// as citrustools does; without the main menu, so that ZAVEZA's exit ends.
fs::path with_stand_in_receipt_program(const CitrusFolder& folder, const fs::path& zaveza) {
    const fs::path bin = folder.work() / "bin";
    fs::create_directories(bin);
    fs::copy_file(zaveza, bin / "ZAVEZA");
    // The words are appended to handed.txt in the working folder, so a second hand-over would show
    // as a second line. `exec` keeps the process id, and the closing 0 0 brings ZAVEZA back at its
    // menu, not on a delivery.
    testsupport::write_file(bin / "citrustools",
                            "#!/bin/sh\necho \"$@\" >> handed.txt\nexec \"$(dirname \"$0\")/ZAVEZA\" \"$1\" \"$2\" 0 0\n");
    // The script is written as a plain file and needs the execute permission before it can be
    // started.
    fs::permissions(bin / "citrustools", fs::perms::owner_all);
    return bin;
}

std::string title_when_shown(const TmuxSession& session) {
    std::string title;
    // The title may reach tmux after the screen text, so it is polled for about four seconds. The
    // last title seen is returned even when the season never appears, which lets the caller's
    // check fail with it.
    for (int i = 0; i < 200; ++i) {
        title = session.pane("#{pane_title}");
        if (title.find("Campagna") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return title;
}

// The season changes between 31 August and 1 September: 310825 still belongs to 2425, while 010925
// opens 2526.
TEST_F(ZavezaTmux, TitleCarriesTheSeasonOfTheWorkDate) {
    struct Case {
        const char* date;
        const char* title;
    } cases[] = {
        {"151024", ":: Olvenio W 1.0         :: 15/10/24   [ Azienda: 001  AZIENDA PROVA ] .CONFERIMENTI. "
                   "<Campagna 2425>"},
        {"010925", "<Campagna 2526>"},
        {"310825", "<Campagna 2425>"},
    };
    for (const Case& c : cases) {
        CitrusFolder folder("zaveza-tmux-title", c.date);
        TmuxSession session(std::string("zaveza-title-") + c.date);  // a server of its own for each case
        ASSERT_TRUE(run(session, folder, {program().string()}));
        const std::string seen = session.wait_for("Conferimenti");
        // Only the end of the title is compared, so the later cases need to give no more than the
        // season.
        EXPECT_TRUE(title_when_shown(session).ends_with(c.title)) << session.pane("#{pane_title}");
        // The count stands at column 113, index 112 in the row's text; a new folder shows 0 in its
        // five columns.
        EXPECT_NE(session.row(4).find("    0", 112), std::string::npos) << seen;
        session.keys({"Escape"});
        session.wait_for_exit_to_main_menu();
    }
}

TEST_F(ZavezaTmux, UnfitWordsCreateNothingOutsideTheFolder) {
    CitrusFolder folder("zaveza-tmux-words");
    const fs::path parent = folder.work().parent_path();
    // Taken once the test folder exists, so that the folder itself is no difference when the two
    // listings are compared at the end.
    const auto before = testsupport::folder_files(parent);
    TmuxSession session("zaveza-words");
    // The first two words, elsewhere 24 and 001, here hold path parts. The data files must still
    // be those named 24.001, inside the folder.
    ASSERT_TRUE(run(session, folder, {program().string(), "../x", "a/b", "0", "0"}));
    session.wait_for("Conferimenti");
    EXPECT_TRUE(fs::exists(folder.work() / "MOVAGR24.001"));
    EXPECT_TRUE(fs::exists(folder.work() / "INDAGR24.001"));
    session.keys({"Escape"});
    session.wait_for_exit_to_main_menu();
    EXPECT_EQ(testsupport::folder_files(parent), before);
    for (const auto& entry : fs::directory_iterator(folder.work()))
        EXPECT_EQ(entry.path().filename().string().find('/'), std::string::npos);
}

// The menu hands over to citrustools in the same process with the four
// words, and citrustools' own exit brings ZAVEZA back the same way. A
// stand-in for citrustools records its words and hands back.
TEST_F(ZavezaTmux, ArchivesHandOverInOneProcess) {
    CitrusFolder folder("zaveza-tmux-handover");
    const fs::path bin = with_stand_in_receipt_program(folder, program());
    TmuxSession session("zaveza-handover");
    ASSERT_TRUE(run(session, folder, {(bin / "ZAVEZA").string()}, bin.string()));
    session.wait_for("Conferimenti");
    // The process id is noted before the hand-over, to be compared once ZAVEZA is back.
    const std::string pid = session.pane("#{pane_pid}");
    // The key letters choose here: a opens Archivi, then c picks Cestelli, whose hand-over carries
    // 2 and 0.
    session.keys({"a"});
    session.wait_for("Cestelli");
    session.keys({"c"});
    // The file is awaited before the menu, since the menu's text alone would not prove that the
    // hand-over took place.
    ASSERT_TRUE(testsupport::wait_for_file(folder.work() / "handed.txt"));
    session.wait_for("Conferimenti");
    // The whole file is compared, so this also proves that there was exactly one hand-over.
    EXPECT_EQ(testsupport::read_file(folder.work() / "handed.txt"), "24 001 2 0\n");
    EXPECT_EQ(session.pane("#{pane_pid}"), pid);
    std::string args = testsupport::read_file("/proc/" + pid + "/cmdline");
    // The kernel ends each argument with a NUL, the last one too, hence the closing blank in the
    // text expected below.
    for (char& c : args)
        if (c == '\0') c = ' ';
    EXPECT_TRUE(args.ends_with("ZAVEZA 24 001 0 0 ")) << args;
    // No main menu lies in this folder of programs, so Escape ends the session instead of leading
    // there.
    session.keys({"Escape"});
    session.wait_for_end();
}

// A new delivery typed in as a user would, saved, handed to the receipt
// program and back, and then listed with its valuation.
TEST_F(ZavezaTmux, ANewDeliveryIsSavedAndListedWithItsValue) {
    CitrusFolder folder("zaveza-tmux-delivery");
    const fs::path bin = with_stand_in_receipt_program(folder, program());
    // Kept to show later that saving changes a single field of this file.
    const std::string indfat_before = testsupport::read_file(folder.work() / "INDFAT24.001");

    TmuxSession session("zaveza-delivery");
    ASSERT_TRUE(run(session, folder, {(bin / "ZAVEZA").string()}, bin.string()));
    session.wait_for("Conferimenti");
    session.keys({"c"});
    session.wait_for("Peso Valutato");
    // Enter keeps the proposed delivery number, then 1 is the grower. Each wait below looks for
    // the name a code brings up, so no key is sent ahead of the form.
    session.keys_one_by_one({"Enter", "1", "Enter"});
    session.wait_for("ROSSI MARIO");
    session.keys_one_by_one({"2", "Enter"});
    session.wait_for("COMMERCIO");
    // Receipt number 58 is proposed by the program, and the Enter that follows accepts it.
    EXPECT_NE(session.row(14).find("58"), std::string::npos) << session.screen();
    // The receipt date typed over the proposed work date, on its DD/MM/YY cells.
    session.keys_one_by_one({"Enter"});
    ASSERT_TRUE(testsupport::type_date(session, 15, 23, "311024"));
    session.keys_one_by_one({"Enter", "Enter", "1", "Enter"});
    session.wait_for("CASSETTA");
    session.keys_one_by_one({"P", "Enter", "1", "Enter"});
    session.wait_for("ARANCE TAROCCO");
    // The quality is passed with Enter, then come 20 crates, 0 returned, 1000 gross and 50 tare.
    // The crates weigh 30, which leaves the net weight of 920 awaited next.
    session.keys_one_by_one({"Enter", "2", "0", "Enter", "0", "Enter", "1", "0", "0", "0", "Enter", "5", "0", "Enter"});
    EXPECT_NE(session.wait_for("920").find("920"), std::string::npos);
    // Waste 3 %, allowance 2 %, price 0.35 and VAT 4 %; Enter on the VAT, the last field, saves
    // the delivery and hands over.
    session.keys_one_by_one({"3", "Enter", "2", "Enter", "0", ".", "3", "5", "Enter", "4", "Enter"});
    ASSERT_TRUE(testsupport::wait_for_file(folder.work() / "handed.txt"));
    session.wait_for("Conferimenti");
    EXPECT_EQ(testsupport::read_file(folder.work() / "handed.txt"), "24 001 1 1\n");

    const std::string movagr = testsupport::read_file(folder.work() / "MOVAGR24.001");
    ASSERT_EQ(movagr.size(), 1000u);
    // Grower 1 in five columns, type 2 in one and receipt 58 in five, with the receipt date right
    // after them.
    EXPECT_EQ(movagr.substr(0, 11), "1    258   ");
    EXPECT_EQ(movagr.substr(11, 6), "311024");
    EXPECT_EQ(testsupport::read_file(folder.work() / "INDAGR24.001").substr(0, 10), "1    1    ");
    const std::string indfat = testsupport::read_file(folder.work() / "INDFAT24.001");
    // The five bytes from 87 now hold the receipt number just used. The next check cuts them out
    // of both copies and wants the rest unchanged.
    EXPECT_EQ(indfat.substr(87, 5), "58   ");
    EXPECT_EQ(indfat.substr(0, 87) + indfat.substr(92), indfat_before.substr(0, 87) + indfat_before.substr(92));
    // The season's first delivery and its counters are text: no byte left NUL.
    EXPECT_EQ(testsupport::stray_nuls(folder.work()), std::vector<std::string>{});

    session.keys({"c"});
    session.wait_for("Peso Valutato");
    session.keys({"F6"});
    const std::string list = session.wait_for("Imponib");
    // Net 920 less 28 (3 %) and 18 (2 %) gives 874; at 0.35 that is 305.90, VAT at 4 % is 12.24
    // and the total 318.14. The weights are whole kilos, so the value comes from the rounded 874.
    EXPECT_NE(list.find("\u2502   1000\u2502     50\u2502     30\u2502 3.00000      28\u2502 2.00000      18\u2502    874"
                        "\u2502  305.90\u2502   12.24\u2502  318.14\u2502"),
              std::string::npos)
        << list;
    session.keys({"Escape"});
    session.keys({"Escape"});
    // The second text must have left the screen. Without it the wait could end while the list is
    // still shown, and the next Escape would come too early.
    session.wait_for("Conferimenti", "Imponib");
    session.keys({"Escape"});
    session.wait_for_end();
}

// Word 3 opens deliveries 1 to N + 1 only; F5 on the number compacts the
// season, leaving no work copy.
TEST_F(ZavezaTmux, WordThreeOpensADeliveryAndF5Compacts) {
    CitrusFolder folder("zaveza-tmux-compact");
    for (long k = 1; k <= 3; ++k) {
        archives::Movagr d = citrus::testing::worked_example();
        // Delivery 2 is stored blank, the gap that compaction has to close.
        if (k == 2) d = {};
        folder.write_delivery(k, d);
    }
    folder.set_delivery_count(3);
    {
        TmuxSession session("zaveza-beyond");
        // With 3 deliveries stored the highest word accepted is 4, so 7 must lead to the menu. The
        // block ends this session before the next one opens the same folder.
        ASSERT_TRUE(run(session, folder, {program().string(), "24", "001", "7", "0"}));
        session.wait_for("Conferimenti");
        session.keys({"Escape"});
        session.wait_for_exit_to_main_menu();
    }
    TmuxSession session("zaveza-compact");
    ASSERT_TRUE(run(session, folder, {program().string(), "24", "001", "3", "0"}));
    session.wait_for("ROSSI MARIO");
    // The delivery's number is shown on row 2, in the same columns as the count on row 4.
    EXPECT_NE(session.row(2).find("    3", 112), std::string::npos) << session.screen();
    session.keys({"Escape"});
    // Escape empties the form and goes back to the number, where F5 means compaction; on the
    // grower F5 would cancel the delivery.
    session.wait_for("Peso Valutato", "ROSSI MARIO");
    session.keys({"F5"});
    session.wait_for("Procedo [S/N]:");
    session.keys_one_by_one({"S", "Enter"});
    // The keys return before the program has rewritten the file, so its size is polled for about
    // four seconds; the check after the loop decides.
    for (int i = 0; i < 200 && fs::file_size(folder.work() / "MOVAGR24.001") != 2000; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(fs::file_size(folder.work() / "MOVAGR24.001"), 2000u);
    session.wait_for("    2");
    // The count is the first five bytes, and falls from 3 to 2 as the blank delivery goes.
    EXPECT_EQ(testsupport::read_file(folder.work() / "INDAGR24.001").substr(0, 5), "2    ");
    for (const auto& entry : fs::directory_iterator(folder.work()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("MOVAGRXXX")) << entry.path();
    session.keys({"Escape"});
    session.keys({"Escape"});
    session.wait_for_exit_to_main_menu();
}

// A click on a field of a stored delivery moves there; F5 on the grower
// cancels a delivery; F1 on the number lowers the count and, asked, empties
// the deliveries above it.
TEST_F(ZavezaTmux, ClickMovesToAFieldF5CancelsAndTheCountIsLowered) {
    CitrusFolder folder("zaveza-tmux-click");
    for (long k = 1; k <= 3; ++k) folder.write_delivery(k, citrus::testing::worked_example());
    folder.set_delivery_count(3);
    // Reads a field straight from the file: records are 500 bytes and k counts from 1, so delivery
    // 2 starts at byte 500.
    const auto stored = [&](long k, size_t offset, size_t width) {
        return testsupport::read_file(folder.work() / "MOVAGR24.001").substr((k - 1) * 500 + offset, width);
    };
    TmuxSession session("zaveza-click");
    ASSERT_TRUE(run(session, folder, {program().string(), "24", "001", "1", "0"}));
    session.wait_for("ROSSI MARIO");
    // Row 29, column 66 lies just under the caption "Euro Kg".
    session.click(29, 66);  // the price
    // The backspaces clear the stored price before 0.4 is typed. The first Enter leaves the price
    // and the second the VAT, which saves.
    session.keys_one_by_one({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "0", ".", "4", "Enter",
                             "Enter"},
                            80ms);
    session.wait_for("Peso Valutato", "ROSSI MARIO");
    // The form may be empty again before the file is seen to change, so the stored price is polled
    // for about two seconds.
    for (int i = 0; i < 100 && archives::trim(stored(1, 99, 10)) != "0.4"; ++i) std::this_thread::sleep_for(20ms);
    EXPECT_EQ(archives::trim(stored(1, 99, 10)), "0.4");
    EXPECT_EQ(archives::trim(stored(1, 0, 5)), "1");  // the rest as it was

    session.keys_one_by_one({"2", "Enter"}, 100ms);
    session.wait_for("ROSSI MARIO");
    session.keys({"F5"});
    session.wait_for("Vuoi annullare il movimento [SI/NO]:");
    // Two backspaces wipe the answer already in the two-letter field, then SI confirms.
    session.keys_one_by_one({"BSpace", "BSpace", "S", "I", "Enter"}, 80ms);
    session.wait_for("Peso Valutato", "Vuoi annullare");
    for (int i = 0; i < 100 && archives::trim(stored(2, 0, 5)) != ""; ++i) std::this_thread::sleep_for(20ms);
    // Cancelling blanks the record where it stands; delivery 3 keeps its number and its place.
    EXPECT_EQ(archives::trim(stored(2, 0, 100)), "");

    session.keys({"F1"});
    // Five backspaces clear the whole number field, so that 1 is the new count asked for.
    session.keys_one_by_one({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "1", "Enter"}, 80ms);
    session.wait_for("Procedo [SI/NO]:");
    session.keys_one_by_one({"BSpace", "BSpace", "S", "I", "Enter"}, 80ms);
    // Lowering the count from 3 to 1 leaves 2 and 3 above it, the range the question names.
    session.wait_for("Vuoi annullare i movimenti dal     2 al     3 [SI/NO]:");
    session.keys_one_by_one({"BSpace", "BSpace", "S", "I", "Enter"}, 80ms);
    session.wait_for("Peso Valutato", "Vuoi annullare");
    for (int i = 0; i < 100 && testsupport::read_file(folder.work() / "INDAGR24.001").substr(0, 5) != "1    "; ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(testsupport::read_file(folder.work() / "INDAGR24.001").substr(0, 5), "1    ");
    // Delivery 3 was emptied by the second SI, while delivery 1, within the new count, must be
    // untouched.
    EXPECT_EQ(archives::trim(stored(3, 0, 100)), "");
    EXPECT_EQ(archives::trim(stored(1, 0, 5)), "1");
    session.keys({"Escape"});
    session.keys({"Escape"});
    session.wait_for_exit_to_main_menu();
}

TEST(ZavezaUsage, HelpAndWrongArgumentsAnswerFromTheShell) {
    // ZAVEZA takes up to four words, so the fifth makes this list wrong. No terminal session is
    // needed for it.
    testsupport::expect_usage_answers((fs::path(QIRA_BIN_DIR) / "ZAVEZA").string(), {"25", "001", "1", "2", "X"});
}

}  // namespace
}  // namespace qira::zaveza
