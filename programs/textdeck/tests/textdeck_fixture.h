// The console menu run headless on a scripted console of 52 x 130 in a
// working folder of company 001, work date 15/03/25, with the main menu and
// the suite's other programs out of reach (the exit and the starts then say
// so instead of replacing the test).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "platform/console/scripted_backend.h"
#include "programs/textdeck/textdeck.h"
#include "testsupport/records.h"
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

// The terminal, work date and company 001 of a working folder.
inline void company_001(testsupport::Company& c) {
    archives::Dikta firm;
    firm.company_name = "   Frantoio Test";
    c.terminal().company_from_terminal().work_date("150325", "2025.01a").company(firm);
    c.archive().close_all();
}

// The company record of company `code` named `name`, in a company list
// holding `companies` (INDIT); no name: only the count.
inline void company_record(const std::string& code, const std::string& name, long companies = 0) {
    archives::Codes codes;
    codes.company = codes.archive = code;
    codes.year = "25";
    archives::Archive archive(codes);
    testsupport::Company c(archive);
    if (!name.empty()) {
        archives::Dikta d;
        d.company_name = name;
        c.company(d);
    }
    if (companies > 0) {
        archives::Indit count;
        count.indit_companies = archives::number_field(static_cast<float>(companies));
        c.put(archives::Indit_slot, 1, count, archives::W_8);
    }
    archive.close_all();
}

// The menu hand-over record as the test gives it.
inline void menu_record(const archives::Qmenu& q) {
    archives::Archive archive;
    testsupport::Company(archive).put(archives::Qmenu_slot, 1, q, archives::W_90);
    archive.close_all();
}
// A request of item `item` of menu `menu` handed to the console menu.
inline void menu_request(int menu, int item) {
    archives::Qmenu q;
    q.requested_menu = archives::number_field(static_cast<float>(menu));
    q.requested_item = archives::number_field(static_cast<float>(item));
    menu_record(q);
}

// The terminal's hand-over mark (position 13) as another program left it.
inline void handover_mark(const std::string& mark) {
    archives::Archive archive;
    archives::Tty t;
    t.tty_char = mark;
    testsupport::Company(archive).put(archives::Tty_slot, 13, t, archives::W_10);
    archive.close_all();
}

struct TextDeckTest : ::testing::Test {
    testsupport::RecordFolder folders{"textdeck", "25"};
    std::unique_ptr<testsupport::ScriptedConsole> run_console;

    void SetUp() override { company_001(folders); }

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
