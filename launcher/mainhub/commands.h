// The main menu's command table: every button and menu item is a number
// with an action. A program item hands over and the new program takes the
// menu's place in the terminal; the items after which the menu stays wait
// for their program and show the menu again.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "launcher/handover/menu_records.h"

namespace qira::mainhub {

enum class Action {
    program,           // hand-over write, the program takes the menu's place
    program_waited,    // started and waited for, the menu stays (no hand-over write)
    console_request,   // item n of the console menu's menu 4
    restart,           // the launcher takes the menu's place
    news,              // the text file NEWS in the editor, the menu stays
    registry_files,    // a file of C:\TELE in the editor
    e_invoice_files,   // a file of the company's e-invoice folder in the editor
    customers_and_articles,  // CLIART.XML written and shown, the menu stays
    lot_lists,         // LOTTI.CON and LOTTI.RAG written, one shown (argument C or R)
    web_page,          // the address of an installation setting, in the browser
    not_available,     // no program of this system does it (yet): said so
    end,               // "Fine lavoro"
    nothing,           // the "?" button
};

// The QMENU.DAT field an item writes before its start.
enum class MenuWrite { none, journal, report_exchange };

struct Command {
    int id;
    Action action;
    std::string_view program;  // the program, what is not available, or a web page's setting
    handover::ArchiveKind archive_kind = handover::ArchiveKind::none;
    std::string_view argument;  // the program's one argument, or the web page's name
    int request_item = 0;       // console requests
    MenuWrite menu_write = MenuWrite::none;
};

// The command of an id; none for an id not in the table (it does nothing).
std::optional<Command> command(int id);
std::span<const Command> commands();

}  // namespace qira::mainhub
