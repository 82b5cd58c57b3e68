// The console menu run headless on a scripted console of 52 x 130 in a
// working folder of company 001, work date 15/03/25, with the main menu and
// the suite's other programs out of reach (the exit and the starts then say
// so instead of replacing the test).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/console/scripted_backend.h"
#include "programs/textdeck/textdeck.h"
#include "testsupport/scripted_console.h"
#include "testsupport/work_folder.h"

namespace qira::textdeck::testing {

using console::Event;
using console::Key;
using testsupport::operator+;
using testsupport::read_file;
using testsupport::write_file;

inline Event key(Key k) { return Event::key_event(k); }
inline Event letter(char c) { return Event::char_event(static_cast<std::uint8_t>(c)); }

// The terminal, work date and company of a working folder.
inline void company_001() {
    write_file("TTY.DAT", "C       P001 ");
    write_file("DATA.DAT", "1503252025.01a   ");
    std::string dikta(1054, ' ');
    dikta.replace(0, 16, "   Frantoio Test");
    write_file("DIKTA.001", dikta);
}

// A QMENU.DAT record with `fields` placed at their offsets over blanks.
inline void menu_record(std::initializer_list<std::pair<size_t, std::string>> fields) {
    std::string record(111, ' ');
    for (const auto& [offset, text] : fields) record.replace(offset, text.size(), text);
    write_file("QMENU.DAT", record);
}

struct TextDeckTest : ::testing::Test {
    testsupport::WorkAndRoot folders{"textdeck"};
    std::unique_ptr<testsupport::ScriptedConsole> run_console;

    void SetUp() override { company_001(); }

    console::ScriptedBackend& run(std::vector<Event> events) {
        testsupport::EnvVar no_programs("QIRA_BIN_DIR", "/nonexistent");
        run_console = std::make_unique<testsupport::ScriptedConsole>(std::move(events), 52, 130);
        TextDeck program(*run_console->console, {});
        program.run();
        return *run_console->backend;
    }
    static std::string tty() { return read_file("TTY.DAT"); }
};

}  // namespace qira::textdeck::testing
