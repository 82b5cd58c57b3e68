// End-to-end: citrustools on the real terminal back end inside a private
// tmux server, reached from ZAVEZA's menu as a user would and handing back.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "citrus/tests/citrus_folder.h"
#include "framework/pcl.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_walk.h"

namespace qira::citrustools {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;
using citrus::testing::CitrusFolder;

std::string title_when_shown(const TmuxSession& session, const std::string& part) {
    std::string title;
    for (int i = 0; i < 200; ++i) {
        title = session.pane("#{pane_title}");
        if (title.find(part) != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return title;
}

class CitrustoolsTmux : public testsupport::ProgramWalk {
protected:
    CitrustoolsTmux() : ProgramWalk("citrustools") {}

    // `command` on `folder`, the suite's programs beside it.
    bool run(const TmuxSession& session, const CitrusFolder& folder, const std::vector<std::string>& command,
             const std::vector<std::string>& options = {}) const {
        std::vector<std::string> all{"-e", "QIRA_BIN_DIR=" + std::string(QIRA_BIN_DIR)};
        all.insert(all.end(), options.begin(), options.end());
        return start_with(session, folder, 130, 50, command, all);
    }
    // citrustools with `words`; `data_dir`, when given, stands for the
    // suite's data folder.
    bool start_tools(const TmuxSession& session, const CitrusFolder& folder, const std::vector<std::string>& words,
                     const std::string& data_dir = {}) const {
        std::vector<std::string> command{program().string()};
        command.insert(command.end(), words.begin(), words.end());
        if (data_dir.empty()) return run(session, folder, command);
        return run(session, folder, command, {"-e", "QIRA_DATA_DIR=" + data_dir});
    }
};

// The settings' PDF command set to a script that writes down what it was
// given, in place of the desktop's viewer.
fs::path record_viewer(CitrusFolder& folder) {
    const fs::path script = folder.work() / "viewer.sh";
    testsupport::write_file(script, "#!/bin/sh\necho \"$1\" > '" + (folder.work() / "viewed").string() + "'\n");
    fs::permissions(script, fs::perms::owner_all);
    archives::Param settings;
    settings.par_pdf_command = script.string();
    folder.put(7, 1, settings, archives::W_7);
    folder.archive().close_all();
    return folder.work() / "viewed";
}

std::string file_when_written(const fs::path& path) {
    for (int i = 0; i < 300 && (!fs::exists(path) || fs::file_size(path) == 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return testsupport::read_file(path);
}

// ZAVEZA's archives menu, "Cestelli": the crate types window of
// citrustools in the same process; a new type takes the next code, and ESC
// brings ZAVEZA's menu back.
TEST_F(CitrustoolsTmux, CrateTypesFromZavezaAndBack) {
    CitrusFolder folder("citrustools-tmux-crates");
    TmuxSession session("citrustools-crates");
    ASSERT_TRUE(run(session, folder, {(program().parent_path() / "ZAVEZA").string()}));
    session.wait_for("Conferimenti");
    const std::string pid = session.pane("#{pane_pid}");
    session.keys({"a"});
    session.wait_for("Cestelli");
    session.keys({"c"});
    const std::string seen = session.wait_for("CESTELLI");
    EXPECT_NE(title_when_shown(session, ".UT ZAVEZA.").find(".UT ZAVEZA. <Campagna 2425>"), std::string::npos);
    EXPECT_NE(session.row(12).find("Codice     : "), std::string::npos) << seen;
    EXPECT_NE(session.row(12).find("[    1]"), std::string::npos) << seen;
    EXPECT_EQ(session.row(1).substr(0, 11), "24-001-2-0 ") << seen;
    EXPECT_EQ(session.pane("#{pane_pid}"), pid);

    session.keys_one_by_one({"Enter", "B", "I", "N", "S", "Enter", "5", "Enter", "2", "0", "Enter"});
    session.wait_for("[    2]");
    const std::string cestel = testsupport::read_file(folder.work() / "CESTEL.001");
    ASSERT_EQ(cestel.size(), 400u);
    EXPECT_EQ(cestel.substr(200, 46), archives::fit("BINS", 30) + archives::fit("5", 10) + archives::fit("20", 6));
    EXPECT_EQ(cestel.substr(398, 2), "\r\n");
    EXPECT_EQ(testsupport::read_file(folder.work() / "INDAGR24.001").substr(5, 5), archives::fit("2", 5));

    // Code 4 is beyond the next new one: nothing opens.
    session.keys_one_by_one({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "4", "Enter"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(testsupport::read_file(folder.work() / "CESTEL.001").size(), 400u);

    session.keys({"Escape"});
    session.wait_for("Conferimenti", "CESTELLI");
    EXPECT_EQ(session.pane("#{pane_pid}"), pid);
    session.keys({"Escape"});
    session.wait_for_exit_to_main_menu();
}

// The parameters write only the field whose text was changed, and ESC
// hands back to ZAVEZA's menu.
TEST_F(CitrustoolsTmux, ParametersWriteOnlyWhatChanged) {
    CitrusFolder folder("citrustools-tmux-parameters");
    const std::string before = testsupport::read_file(folder.work() / "INDFAT24.001");
    TmuxSession session("citrustools-parameters");
    ASSERT_TRUE(start_tools(session, folder, {"24", "001", "4", "0"}));
    const std::string seen = session.wait_for("Bollette di Carico");
    EXPECT_NE(session.row(15).find("Commercio:    57"), std::string::npos) << seen;
    session.keys_one_by_one({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "0", "Enter", "Enter", "Enter",
                             "Enter", "Enter"});
    for (int i = 0; i < 200 && testsupport::read_file(folder.work() / "INDFAT24.001") == before; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string after = testsupport::read_file(folder.work() / "INDFAT24.001");
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(82, 5), archives::fit("0", 5));
    EXPECT_EQ(after.substr(0, 82) + after.substr(87), before.substr(0, 82) + before.substr(87));
    session.keys({"Escape"});
    session.wait_for("Conferimenti");
    session.keys({"Escape"});
    session.wait_for_exit_to_main_menu();
}

// 300 quintals per hectare do not fit "##.##": they stand in the field's
// five places, inside the box.
TEST_F(CitrustoolsTmux, ParametersTooWideForTheirMaskStayInTheBox) {
    CitrusFolder folder("citrustools-tmux-quintals");
    folder.fields(archives::Indagr_slot, 1, {{"yield_1", "300"}});
    folder.archive().close_all();
    TmuxSession session("citrustools-quintals");
    ASSERT_TRUE(start_tools(session, folder, {"24", "001", "4", "0"}));
    const std::string seen = session.wait_for("Colture");
    EXPECT_NE(session.row(22).find("Q.li per Ettaro 1:   300\u2502"), std::string::npos) << seen;
    EXPECT_EQ(seen.find('%'), std::string::npos) << seen;
    session.keys({"Escape"});
    session.wait_for("Conferimenti");
    session.keys({"Escape"});
    session.wait_for_exit_to_main_menu();
}

// The receipt of the worked example: the soft font first, one page over
// the form, the viewer given the terminal's PDF, and ZAVEZA's menu after.
TEST_F(CitrustoolsTmux, ReceiptOfADeliveryOverItsForm) {
    CitrusFolder folder("citrustools-tmux-receipt");
    folder.write_delivery(1, citrus::testing::worked_example());
    folder.set_delivery_count(1);
    const fs::path viewed = record_viewer(folder);
    const std::string font = std::string("\x1b*c612D\x1b)s4W") + std::string(4, 'F');
    testsupport::write_file(folder.work() / "fon612.prn", font);
    ASSERT_TRUE(framework::pcl_to_pdf("BUONO TEST", folder.work() / "BUONOC.PDF").ok);
    TmuxSession session("citrustools-receipt");
    ASSERT_TRUE(start_tools(session, folder, {"24", "001", "1", "1"}));
    const std::string shown = file_when_written(viewed);
    const fs::path pdf = folder.work() / "LASER0001.PDF";
    EXPECT_EQ(shown, "LASER0001.PDF\n");
    const std::string laser = testsupport::read_file(folder.work() / "LASER0001");
    EXPECT_EQ(laser.substr(0, font.size()), font);
    EXPECT_TRUE(laser.ends_with("\f"));
    EXPECT_FALSE(fs::exists(folder.work() / "LAS10001.PDF"));
    const std::string info = testsupport::run_program({"pdfinfo", pdf.string()}, true);
    EXPECT_NE(info.find("Pages:"), std::string::npos) << info;
    EXPECT_EQ(archives::trim(info.substr(info.find("Pages:") + 6, info.find('\n', info.find("Pages:")) - info.find("Pages:") - 6)), "1") << info;
    const std::string text = testsupport::run_program({"pdftotext", "-layout", pdf.string(), "-"}, true);
    for (const char* expected : {"BUONO TEST", "AZIENDA PROVA", "ROSSI MARIO", "INDUSTRIA", "MITTENTE", "1000", "80",
                                 "920", "46", "874", "0.350000", "305.90", "12.24", "318.14"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    session.wait_for("Conferimenti");
    session.keys({"Escape"});
    session.wait_for_exit_to_main_menu();
}

// On a fresh install, with no form of the firm's in the folder, the
// receipt lies on the form the suite is delivered with, after its soft font.
TEST_F(CitrustoolsTmux, ReceiptOnAFreshInstallUsesTheSuitesForm) {
    CitrusFolder folder("citrustools-tmux-fresh");
    folder.write_delivery(1, citrus::testing::worked_example());
    folder.set_delivery_count(1);
    const fs::path viewed = record_viewer(folder);
    ASSERT_FALSE(fs::exists(folder.work() / "BUONOC.PDF"));
    TmuxSession session("citrustools-fresh");
    ASSERT_TRUE(start_tools(session, folder, {"24", "001", "1", "1"}));
    EXPECT_EQ(file_when_written(viewed), "LASER0001.PDF\n");
    const std::string laser = testsupport::read_file(folder.work() / "LASER0001");
    const std::string font = testsupport::read_file(fs::path(QIRA_BIN_DIR).parent_path() / "share/qira/fon612.prn");
    ASSERT_FALSE(font.empty());
    EXPECT_EQ(laser.substr(0, font.size()), font);
    const std::string text = testsupport::run_program(
        {"pdftotext", "-layout", (folder.work() / "LASER0001.PDF").string(), "-"}, true);
    for (const char* expected : {"BOLLETTA DI CARICO", "Conferente", "Bolletta n.", "Tipo conferimento", "Lordo Kg",
                                 "Imponibile", "Totale", "ROSSI MARIO", "INDUSTRIA", "1000", "318.14"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_FALSE(fs::exists(folder.work() / "BUONOC.PDF"));  // nothing copied into the folder
    session.wait_for("Conferimenti");
    session.keys({"Escape"});
    session.wait_for_exit_to_main_menu();
}

// Without the form (neither the firm's nor the suite's) nothing is shown:
// the user is told, and no PDF stays.
TEST_F(CitrustoolsTmux, ReceiptWithoutItsFormIsSaid) {
    CitrusFolder folder("citrustools-tmux-noform");
    folder.write_delivery(1, citrus::testing::worked_example());
    folder.set_delivery_count(1);
    const fs::path viewed = record_viewer(folder);
    TmuxSession session("citrustools-noform");
    ASSERT_TRUE(start_tools(session, folder, {"24", "001", "1", "1"}, (folder.work() / "nowhere").string()));
    session.wait_for("Modulo BUONOC.PDF non trovato");
    EXPECT_EQ(session.row(1).find("24-001-1-1"), std::string::npos) << session.screen();  // the run's words gone
    EXPECT_FALSE(fs::exists(folder.work() / "LASER0001.PDF"));
    session.keys({"Enter"});
    session.wait_for("Conferimenti");
    EXPECT_FALSE(fs::exists(viewed));
    session.keys({"Escape"});
    session.wait_for_exit_to_main_menu();
}

// A collection centre: a VAT number failing its check digit is stored as
// typed; the town list fills province and postcode with its leading zero.
TEST_F(CitrustoolsTmux, CollectionCentreWithTownAndVatNumber) {
    CitrusFolder folder("citrustools-tmux-centres");
    archives::ComInps rome;
    rome.town_post_code = "00118";
    rome.town_province = "RM";
    rome.town_name = archives::fit("ROMA", 71);
    {
        // The firm's own table in the working folder, in place of the suite's.
        archives::Record record(archives::ComInps_length);
        archives::W_52(rome, record);
        archives::DataFile(folder.work() / "COM_INPS.TXT", archives::ComInps_length).put(1, record);
    }
    TmuxSession session("citrustools-centres");
    ASSERT_TRUE(start_tools(session, folder, {"24", "001", "3", "0"}));
    const std::string seen = session.wait_for("CENTRI DI RACCOLTA");
    EXPECT_NE(session.row(12).find("Codice         : "), std::string::npos) << seen;
    session.keys_one_by_one({"Enter"});
    session.type("CENTRO NORD");
    session.keys_one_by_one({"Enter"});
    session.type("VIA ROMA 1");
    session.keys_one_by_one({"Enter", "F9"});
    session.wait_for("Comune");
    // Past the table's end the list's lines are blank and sort first.
    session.keys_one_by_one({"End", "Enter"});
    session.wait_for("00118", "Comune");
    session.keys_one_by_one({"Enter", "Enter", "Enter", "Enter"});
    session.type("01234567890");
    session.keys_one_by_one({"Enter"});
    session.wait_for("[    1]");
    const std::string ceracc = testsupport::read_file(folder.work() / "CERACC.001");
    ASSERT_EQ(ceracc.size(), 500u);
    const std::string& centre = ceracc;
    EXPECT_EQ(centre.substr(0, 40), archives::fit("CENTRO NORD", 40));
    EXPECT_EQ(centre.substr(80, 40), archives::fit("ROMA", 40));
    EXPECT_EQ(centre.substr(120, 7), "00118RM");
    EXPECT_EQ(centre.substr(127, 11), "01234567890");
    EXPECT_EQ(centre.substr(498, 2), "\r\n");
    EXPECT_EQ(testsupport::read_file(folder.work() / "INDAGR24.001").substr(10, 5), archives::fit("1", 5));
    // The stored VAT number shows in red on white (colour 12 on 15).
    const std::string coloured = session.output({"capture-pane", "-p", "-e", "-t", "t"});
    const size_t at = coloured.find("01234567890");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(coloured.substr(at > 40 ? at - 40 : 0, 40).find("107m"), std::string::npos) << coloured.substr(at - 40, 60);
    session.keys({"Escape"});
    session.wait_for("Conferimenti");
    session.keys({"Escape"});
    session.wait_for_exit_to_main_menu();
}

// The declaration texts: a line is written when confirmed; ESC on the next
// leaves it as it was; company 002 has a file of its own.
TEST_F(CitrustoolsTmux, DeclarationTextLinesOfTheCompany) {
    CitrusFolder folder("citrustools-tmux-texts");
    TmuxSession session("citrustools-texts");
    ASSERT_TRUE(start_tools(session, folder, {"24", "001", "0", "0"}));
    session.wait_for("Impegno");
    EXPECT_EQ(session.row(1).substr(0, 11), "24-001-6-0 ");
    session.keys({"i"});
    session.wait_for("IMPEGNO");
    session.type("Il sottoscritto dichiara");
    session.keys_one_by_one({"Enter"});
    session.type("non salvato");
    session.keys_one_by_one({"Escape"});
    const std::string text = file_when_written(folder.work() / "DESIMP.001");
    EXPECT_EQ(text, archives::fit("Il sottoscritto dichiara", 76) + "\r\n");
    EXPECT_FALSE(fs::exists(folder.work() / "DESIMP.002"));
    session.keys({"Escape"});
    session.wait_for("Conferimenti");
    session.keys({"Escape"});
    session.wait_for_exit_to_main_menu();
}

}  // namespace
}  // namespace qira::citrustools
