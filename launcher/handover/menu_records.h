// The hand-over records a menu writes before it starts a program: the
// hand-over mark, year and company in TTY.DAT, the archive kind in MENU.
// plus the company code, and the requests and marks of QMENU.DAT. Each is
// read, changed and written back whole, so that the fields this layer does
// not know keep what other programs stored there.
#pragma once

#include <optional>
#include <string_view>

#include "archives/archive.h"

namespace qira::handover {

// The archive the party program opens.
enum class ArchiveKind { none = 0, customers = 2, suppliers = 3, agents = 4 };

// Before every program start from a menu: "X" into TTY.DAT 13 (the mark the
// console menu's password gate looks for), record 1 of MENU. plus the
// company code with the console menu's number (" 0" from the other menus)
// and the archive kind, a blank into TTY.DAT 3, the
// third and fourth digits of the four-digit year into 4 and 5, and the
// company into 10-12. The company is the archive's codes().company; the
// MENU. file is named by the catalogue (with the folder prefix).
void write_handover(archives::Archive& archive, std::string_view year4, ArchiveKind kind,
                    int console_menu_state = 0);

// A request to the console menu to run item `item` of menu `menu` without
// showing itself: QMENU.DAT 107 and 109, two characters right-aligned.
void write_console_request(archives::Archive& archive, int menu, int item);

// "S" at QMENU.DAT 0: the launcher has just started the payment reminder.
void mark_reminder_start(archives::Archive& archive);

// Before the cash journal: the company at QMENU.DAT 1 and its mode "2" at 34.
void write_journal_request(archives::Archive& archive, std::string_view company);
// Before the document report in its exchange-file mode: "3" at QMENU.DAT 6.
void write_report_exchange_request(archives::Archive& archive);

// "KV" at QMENU.DAT 4: the main menu works on behalf of the outer launcher.
void mark_outer_launcher(archives::Archive& archive);
// Whether the mark was there; it is blanked.
bool take_outer_launcher_marker(archives::Archive& archive);

// Leaving the main menu with ESC: the product-line flag at QMENU.DAT 0 is
// returned, and 0, the company at 1 and the work date at 36 are blanked.
char clear_menu_on_leaving(archives::Archive& archive);

// The product lines a menu switches to on leaving (QMENU.DAT 0 "1" to "3"):
// the folder the line works in and its menu program.
struct ProductLine {
    char flag;
    std::string_view folder;  // as the suite names it, to go through map_windows_path
    std::string_view program;
};
std::optional<ProductLine> product_line(char flag);

}  // namespace qira::handover
