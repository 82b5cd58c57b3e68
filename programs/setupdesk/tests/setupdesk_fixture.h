// The settings program run headless on a scripted console of 50 x 130 in a
// working folder of company 001, year 25.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/console/scripted_backend.h"
#include "programs/setupdesk/setupdesk.h"
#include "archives/layouts.h"
#include "testsupport/records.h"
#include "testsupport/scripted_console.h"
#include "testsupport/work_folder.h"

namespace qira::setupdesk::testing {

using console::Event;
using console::Key;
using testsupport::operator+;

inline std::vector<Event> keys(std::initializer_list<Key> list) {
    std::vector<Event> events;
    for (Key k : list) events.push_back(Event::key_event(k));
    return events;
}
inline std::vector<Event> enters(int n) { return std::vector<Event>(static_cast<size_t>(n), Event::key_event(Key::Enter)); }

// The terminal, work date and company of a working folder.
inline void company_001(testsupport::Company& c) {
    archives::Dikta firm;
    firm.company_name = "Frantoio Test";
    c.terminal().company_from_terminal().work_date("150325", "2025.01a").company(firm);
    c.archive().close_all();
}

// The files of company 001, year 25, as a program opens them.
inline archives::Archive archive_001_25() {
    archives::Codes codes;
    codes.company = codes.archive = "001";
    codes.year = "25";
    return archives::Archive(codes);
}

struct SetupDeskTest : ::testing::Test {
    testsupport::RecordFolder folders{"setupdesk", "25"};
    std::unique_ptr<testsupport::ScriptedConsole> run_console;

    void SetUp() override { company_001(folders); }

    // INDFAT record 1 with the named counters as given, blank elsewhere.
    void counters(std::initializer_list<std::pair<std::string_view, std::string>> texts) {
        folders.fields(archives::Indfat_slot, 1, texts);
        folders.archive().close_all();
    }

    // Runs the program on `events`; the script used up ends it. The main
    // menu is not found, so that the exit ends the program instead of
    // replacing the test with it.
    console::ScriptedBackend& run(std::vector<Event> events) {
        testsupport::EnvVar no_main_menu("QIRA_BIN_DIR", nullptr);
        run_console = std::make_unique<testsupport::ScriptedConsole>(std::move(events), 50, 130);
        SetupDesk program(*run_console->console, {});
        program.run();
        return *run_console->backend;
    }
    std::string param() const { return testsupport::read_file("PARAM.001"); }
};

}  // namespace qira::setupdesk::testing
