// Start-up and the re-entry point every utility comes back to: the company
// and work date handed over in the menu record, the settings, the password
// gate, the MENU. record.
#include <cstdlib>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "launcher/handover/record_1.h"
#include "launcher/handover/start.h"
#include "launcher/handover/terminal_records.h"
#include "programs/textdeck/password_gate.h"
#include "programs/textdeck/textdeck.h"

namespace qira::textdeck {

namespace {

constexpr int kCompanyPosition = 10;
constexpr int kMarkPosition = 13;

template <typename Change>
void change_menu_record(archives::Archive& archive, Change change) {
    handover::change_record_1<archives::Qmenu>(archive, archives::Qmenu_slot, archives::L_90, archives::W_90, change);
}

}  // namespace

std::string handed_company(std::string_view field) {
    const std::string code = archives::trim(archives::nul_to_blank(field));
    if (code.empty()) return {};
    bool digits = true;
    for (char c : code) digits = digits && c >= '0' && c <= '9';
    if (digits && std::atoi(code.c_str()) > 0) {
        std::string number = std::to_string(std::atoi(code.c_str()));
        return number.size() < 3 ? std::string(3 - number.size(), '0') + number : number;
    }
    return code;
}

TextDeck::TextDeck(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)) {
    const handover::PassedOn passed = handover::take_passed_on();
    handed_over_ = passed.handed_over;
}

// 60000, then the company of the menu record, which becomes the terminal's
// (TTY.DAT 10-12) and is cleared once taken, so that it is not taken again.
void TextDeck::r60000() {
    terminal.company_switch_override.assign(1, 'P');
    ConsoleProgram::r60000();
    trace.enter("QMENU");
    std::string company;
    change_menu_record(archive, [&](archives::Qmenu& record) {
        // A new, empty record reads as NULs: no line, company, date or request.
        product_line_ = archives::nul_to_blank(record.product_line.text);
        menu_company_ = archives::nul_to_blank(record.handover_company);
        menu_date_ = archives::nul_to_blank(record.handover_date);
        requested_menu_ = static_cast<int>(archives::whole(record.requested_menu.text));
        requested_item_ = static_cast<int>(archives::whole(record.requested_item.text));
        company = handed_company(record.handover_company);
        if (!company.empty()) record.handover_company.clear();
    });
    if (company.empty()) return;
    archive.O(archives::Tty_slot);
    handover::write_positions(archive, kCompanyPosition, company);
    archive.close(archives::Tty_slot);
    terminal.company_code = company;
    archives::Codes& codes = archive.codes();
    codes.company = codes.archive = company;
}

// DATA.DAT, after the work date the menu record hands over (written into
// DATA.DAT and blanked in the menu record).
void TextDeck::read_work_date() {
    if (archives::read_number(menu_date_) > 0) {
        ConsoleProgram::read_work_date();
        work.work_date = menu_date_;
        write_record_1(archives::Data_slot, work, archives::W_61);
        change_menu_record(archive, [](archives::Qmenu& record) { record.handover_date.clear(); });
        menu_date_.clear();
    }
    ConsoleProgram::read_work_date();
    work.release_text = archives::nul_to_blank(work.release_text);
}

void TextDeck::fill_tables() {
    ConsoleProgram::fill_tables();
    screen.legend_layout.assign(1, '2');
    field.key_mask = "11111111111";
    NULIX();
}

void TextDeck::set_title() { console.set_size(52, 130); }

// Label 2: everything read again, as after a utility.
int TextDeck::label_2() {
    trace.enter(2);
    r60000();
    read_work_date();
    read_company();
    read_company_count();
    read_settings();
    fill_tables();
    return kAfterReads;
}

// The gate (once a run: a later pass comes back from this program's own
// utility), the blank hand-over mark, 430.
int TextDeck::after_reads() {
    trace.enter(430);
    // What a restore cut short leaves is settled before the gate reads the
    // passwords; then everything is read again.
    if (!gate_passed_ && settle_interrupted_restore()) return kLabel2;
    if (!gate_passed_) {
        if (!password_gate(console, archive, handed_over_)) return framework::kExitStep;
        gate_passed_ = true;
    }
    archive.O(archives::Tty_slot);
    handover::write_positions(archive, kMarkPosition, " ");
    archive.close(archives::Tty_slot);
    archives::Menu menu;
    read_record_1(archives::Menu_slot, menu, archives::L_62);
    first_menu_number_ = static_cast<int>(archives::whole(menu.console_menu_state));
    if (first_menu_number_ == 0) first_menu_number_ = 1;
    return kLabel500;
}

int TextDeck::run_step(int step) {
    switch (step) {
    case kLabel2: return label_2();
    case kAfterReads: return after_reads();
    case kLabel500: return label_500();
    default: return framework::kExitStep;
    }
}

}  // namespace qira::textdeck
