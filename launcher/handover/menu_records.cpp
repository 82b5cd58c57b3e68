/*
 * Passes state between menus and programs through fixed positions of the terminal record and
 * through record 1 of two menu files. Starting a program fills the terminal record and the first
 * menu file; requests and marks go into the second, each changing only its own fields. Marks are
 * read and blanked in one change, so a reader sees each only once. The flag taken on leaving the
 * main menu is what the product-line lookup expects.
 */
#include "launcher/handover/menu_records.h"

#include <array>
#include <string>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "launcher/handover/record_1.h"
#include "launcher/handover/terminal_records.h"

namespace qira::handover {

namespace {

constexpr int kMenu = archives::Menu_slot;
constexpr int kQmenu = archives::Qmenu_slot;
constexpr int kMarkPosition = 13;
constexpr int kBlankPosition = 3;
constexpr int kYearPosition = 4;
constexpr int kCompanyPosition = 10;

constexpr std::array<ProductLine, 3> kProductLines{{
    {'1', "\\KVO", "prevhub"},
    {'2', "\\TAGO", "labeldesk"},
    {'3', "\\WUD", "textdeck"},
}};

template <typename Change>
void change_menu_record(archives::Archive& archive, Change change) {
    change_record_1<archives::Qmenu>(archive, kQmenu, archives::L_90, archives::W_90, change);
}

// " 4", "10": a number of one or two digits right-aligned in two places.
std::string two_places(int n) {
    // A number of three or more characters comes back uncut, so callers must keep to two places.
    std::string text = std::to_string(n);
    return text.size() < 2 ? std::string(2 - text.size(), ' ') + text : text;
}

}  // namespace

void write_handover(archives::Archive& archive, std::string_view year4, ArchiveKind kind, int console_menu_state) {
    archive.O(archives::Tty_slot);
    write_positions(archive, kMarkPosition, "X");

    change_record_1<archives::Menu>(archive, kMenu, archives::L_62, archives::W_62, [&](archives::Menu& menu) {
        menu.console_menu_state = archives::number_text_blank(static_cast<float>(console_menu_state));
        // The enum's numeric value is what gets stored (suppliers gives 3), so renumbering
        // ArchiveKind changes the record's contents.
        menu.archive_mode = archives::number_text_blank(static_cast<float>(kind));
    });

    write_positions(archive, kBlankPosition, " ");
    const std::string year(year4);
    // "2024" gives "24"; a year shorter than four characters writes two blanks, so an earlier year
    // does not remain.
    write_positions(archive, kYearPosition, year.size() >= 4 ? year.substr(2, 2) : "  ");
    write_positions(archive, kCompanyPosition, archive.codes().company);
}

void write_console_request(archives::Archive& archive, int menu, int item) {
    change_menu_record(archive, [&](archives::Qmenu& record) {
        record.requested_menu.text = two_places(menu);
        record.requested_item.text = two_places(item);
    });
}

void mark_reminder_start(archives::Archive& archive) {
    // This shares its field with the product-line flag: clear_menu_on_leaving would return this
    // 'S', for which product_line finds no line.
    change_menu_record(archive, [](archives::Qmenu& record) { record.product_line.text = "S"; });
}

void write_journal_request(archives::Archive& archive, std::string_view company) {
    change_menu_record(archive, [&](archives::Qmenu& record) {
        record.handover_company = std::string(company);
        record.journal_mode = "2";
    });
}

void write_report_exchange_request(archives::Archive& archive) {
    change_menu_record(archive, [](archives::Qmenu& record) { record.return_mode = "3"; });
}

void mark_outer_launcher(archives::Archive& archive) {
    change_menu_record(archive, [](archives::Qmenu& record) { record.product_marker = "KV"; });
}

bool take_outer_launcher_marker(archives::Archive& archive) {
    bool marked = false;
    change_menu_record(archive, [&](archives::Qmenu& record) {
        marked = record.product_marker == "KV";
        // Blanked only when it is the "KV" mark; any other value stays. A second call returns
        // false until the mark is set again.
        if (marked) record.product_marker.clear();
    });
    return marked;
}

char clear_menu_on_leaving(archives::Archive& archive) {
    char flag = ' ';
    change_menu_record(archive, [&](archives::Qmenu& record) {
        // The flag must be copied before the field is cleared below. An empty field leaves the
        // blank, which product_line answers with nullopt.
        if (!record.product_line.text.empty()) flag = record.product_line.text[0];
        record.product_line.text.clear();
        record.handover_company.clear();
        record.handover_date.clear();
    });
    return flag;
}

std::optional<ProductLine> product_line(char flag) {
    for (const ProductLine& line : kProductLines)
        if (line.flag == flag) return line;
    return std::nullopt;
}

}  // namespace qira::handover
