// What the end-to-end tests of the document program share: docdesk started
// on a test's folder in tmux, the keys a user types, the steps many walks
// take (a new invoice to its lines, a document's print question), the text
// read off the pane, the print settings and the terminal's LASER PDF.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "programs/docdesk/tests/docdesk_fixture.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_walk.h"
#include "testsupport/work_folder.h"

namespace qira::documents::desk_testing {

// The text at a 1-based column of a screen row, one code-page byte a cell.
inline std::string at(const testsupport::TmuxSession& session, int row, int col, size_t width) {
    const std::string line = console::utf8_to_cp437(session.row(row));
    return line.size() >= static_cast<size_t>(col) ? line.substr(static_cast<size_t>(col - 1), width) : "";
}

// Keys by tmux's names as a walk types them; a walk takes them with
// `using namespace desk_testing::typing;` (the scripted tests have their own).
namespace typing {
inline std::vector<std::string> chars(const std::string& text) {
    std::vector<std::string> keys;
    for (char c : text) keys.emplace_back(1, c);
    return keys;
}
inline std::vector<std::string> enters(int n) { return std::vector<std::string>(static_cast<size_t>(n), "Enter"); }
inline std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}  // namespace typing

// The fixture of docdesk's walks: skipped without tmux, a failure where
// docdesk is not built.
class DeskWalk : public testsupport::ProgramWalk {
protected:
    DeskWalk() : ProgramWalk("docdesk") {}

    // docdesk as built (or the copy `installed`), in a 132 by 52 session on
    // `folder`, to its document selection; `environment` adds NAME=value
    // settings.
    ::testing::AssertionResult open_desk(const testsupport::TmuxSession& session, const DocdeskFolder& folder,
                                         const std::vector<std::string>& environment = {},
                                         const std::filesystem::path& installed = {}) const {
        std::vector<std::string> options;
        for (const std::string& setting : environment) options.insert(options.end(), {"-e", setting});
        const std::filesystem::path& started = installed.empty() ? program() : installed;
        if (!start_with(session, folder, 132, 52, {started.string()}, options))
            return ::testing::AssertionFailure() << "docdesk did not start";
        if (!session.shows("Ultimo Doc")) return ::testing::AssertionFailure() << "no selection\n" << session.screen();
        return ::testing::AssertionSuccess();
    }
};

// From the selection through a new invoice's header, dated 16/03/25, for
// customer 1 to its first line.
inline ::testing::AssertionResult new_invoice(const testsupport::TmuxSession& session) {
    session.keys_one_by_one({"Enter"});
    if (!session.shows("F2 Stampa Doc")) return ::testing::AssertionFailure() << "no header\n" << session.screen();
    session.keys_one_by_one({"Enter", "Enter", "Enter", "1", "6", "0", "3", "2", "5", "Enter", "Enter", "Enter",
                             "Enter"});
    if (!session.shows("Ric Nome")) return ::testing::AssertionFailure() << "no customer field\n" << session.screen();
    session.keys_one_by_one({"1", "Enter", "Enter", "Enter", "Enter", "Enter", "1", "Enter", "Enter", "Enter",
                             "Enter", "0", "Enter", "Enter"});
    if (!session.shows("Fine Docum")) return ::testing::AssertionFailure() << "no lines\n" << session.screen();
    return ::testing::AssertionSuccess();
}

// The document numbered `document` chosen and its print question asked (F2).
inline ::testing::AssertionResult ask_print(const testsupport::TmuxSession& session, const std::string& document) {
    session.keys({document, "Enter"});
    if (!session.shows("F2 Stampa Doc")) return ::testing::AssertionFailure() << "no header\n" << session.screen();
    session.keys({"F2"});
    if (!session.shows("[S/N/P/E/A/X/V/M/F]: "))
        return ::testing::AssertionFailure() << "no print question\n" << session.screen();
    return ::testing::AssertionSuccess();
}

// The print settings: `paper` (B plain, I over the background form), the
// first model, one copy, graphics as given (blank: the default).
inline void write_print_settings(DocdeskFolder& folder, const std::string& paper, const std::string& graphics = "") {
    archives::Parfat settings;
    settings.print_paper = paper;
    settings.print_model = "1";
    if (!graphics.empty()) settings.print_graphics = graphics;
    settings.print_copies = "1";
    folder.put(archives::Parfat_slot, 1, settings, archives::W_31);
}

// The terminal's LASER<suffix>.PDF in `work` once it is there and whole;
// empty when none comes.
inline std::filesystem::path laser_pdf(const std::filesystem::path& work) {
    std::filesystem::path found;
    testsupport::eventually([&] {
        for (const auto& entry : std::filesystem::directory_iterator(work))
            if (std::regex_match(entry.path().filename().string(), std::regex("LASER[0-9]*\\.PDF")))
                found = entry.path();
        return !found.empty();
    });
    if (found.empty() || !testsupport::wait_for_file(found)) return {};
    return found;
}

// A PDF's text as pdftotext lays it out.
inline std::string pdf_text(const std::filesystem::path& pdf) {
    return testsupport::run_program({"pdftotext", "-layout", pdf.string(), "-"}, true);
}

}  // namespace qira::documents::desk_testing
