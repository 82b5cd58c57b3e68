#include "launcher/handover/menu_records.h"

#include <array>
#include <string>

#include "archives/layouts.h"
#include "archives/numtext.h"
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

// Record 1 of a slot read into its fields, changed by `change` and written
// back; the slot is closed after, also when a step fails.
template <typename Fields, typename Read, typename Write, typename Change>
void change_record_1(archives::Archive& archive, int slot, Read read, Write write, Change change) {
    archive.O(slot);
    try {
        archive.get(slot, 1);
        Fields fields;
        read(archive.buffer(slot), fields, archives::LayoutContext{});
        change(fields);
        write(fields, archive.buffer(slot));
        archive.put(slot, 1);
    } catch (...) {
        archive.close(slot);
        throw;
    }
    archive.close(slot);
}

template <typename Change>
void change_menu_record(archives::Archive& archive, Change change) {
    change_record_1<archives::Qmenu>(archive, kQmenu, archives::L_90, archives::W_90, change);
}

// " 4", "10": a number of one or two digits right-aligned in two places.
std::string two_places(int n) {
    std::string text = std::to_string(n);
    return text.size() < 2 ? std::string(2 - text.size(), ' ') + text : text;
}

}  // namespace

void write_handover(archives::Archive& archive, std::string_view year4, ArchiveKind kind) {
    archive.O(archives::Tty_slot);
    write_positions(archive, kMarkPosition, "X");

    change_record_1<archives::Menu>(archive, kMenu, archives::L_62, archives::W_62, [&](archives::Menu& menu) {
        menu.console_menu_state = archives::number_text_blank(0);
        menu.archive_mode = archives::number_text_blank(static_cast<float>(kind));
    });

    write_positions(archive, kBlankPosition, " ");
    const std::string year(year4);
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
    change_menu_record(archive, [](archives::Qmenu& record) { record.product_line.text = "S"; });
}

std::optional<ProductLine> product_line(char flag) {
    for (const ProductLine& line : kProductLines)
        if (line.flag == flag) return line;
    return std::nullopt;
}

}  // namespace qira::handover
