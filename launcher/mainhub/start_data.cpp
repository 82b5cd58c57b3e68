/*
 * Gathers the main menu's start-up data in a fixed order: terminal and company first, then the
 * work date, then the records that depend on them. The archive's codes carry this state between
 * the steps and are set as soon as a value is known, so that later reads land in the files of the
 * right company and year. The small helpers turn a company code into its number and back, and cut
 * DDMMYY dates into text for the window.
 */
#include "launcher/mainhub/start_data.h"

#include "archives/catalogue.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "launcher/handover/record_1.h"
#include "launcher/handover/terminal_records.h"

namespace qira::mainhub {

namespace {

// Counted from 1, so the code fills offsets 9 to 11 of the file's text.
constexpr int kCompanyPosition = 10;

bool positive(const std::string& text) { return archives::read_number(text) > 0; }

// A handed-over or chosen code as TTY.DAT keeps it: numbers zero-padded.
std::string padded(const std::string& code) {
    // "1" becomes "001"; a code without a value above 0 is only trimmed.
    const std::string trimmed = archives::trim(code);
    return positive(trimmed) ? archives::ZERSIN(trimmed, 3) : trimmed;
}

}  // namespace

std::string send_date(const std::string& ddmmyy) {
    // The value alone is not enough: "10325" is above 0 but too short to cut into three pairs.
    // "280225" gives "28.02.2025".
    if (!positive(ddmmyy) || ddmmyy.size() < 6) return "00.00.0000";
    return ddmmyy.substr(0, 2) + "." + ddmmyy.substr(2, 2) + ".20" + ddmmyy.substr(4, 2);
}

std::string company_code_of(int n) { return n <= 0 ? "DAT" : archives::ZERSIN(std::to_string(n), 3); }

int company_number(const std::string& code) {
    // "DIS" shares 0 with "DAT", so going back through company_code_of gives "DAT" for both.
    const std::string rule = archives::company_code_from(code);
    return rule == "DAT" || rule == "DIS" ? 0 : static_cast<int>(archives::whole(rule));
}

StartData read_start_data(archives::Archive& archive, const std::string& chosen_company,
                          const std::string& date_argument) {
    StartData data;
    const archives::Qterm qterm = handover::read_record_1<archives::Qterm>(archive, archives::Qterm_slot, archives::L_91);
    data.terminal_number = archives::trim(archives::nul_to_blank(qterm.terminal_number));

    std::string handed_over;
    if (!chosen_company.empty()) {
        handed_over = chosen_company;
        handover::change_record_1<archives::Qmenu>(archive, archives::Qmenu_slot, archives::L_90, archives::W_90,
                                         [&](archives::Qmenu& menu) { menu.handover_company = chosen_company; });
    } else {
        const archives::Qmenu menu = handover::read_record_1<archives::Qmenu>(archive, archives::Qmenu_slot, archives::L_90);
        handed_over = archives::trim(archives::nul_to_blank(menu.handover_company));
    }
    const handover::TerminalStart terminal = handover::prepare_terminal_file(archive);
    data.company = terminal.company;
    // With nothing handed over or chosen, the company found in the terminal file stands and no
    // code is written back here.
    if (!handed_over.empty()) {
        data.company = archives::company_code_from(padded(handed_over));
        handover::write_positions(archive, kCompanyPosition, data.company);
    }
    archive.close(archives::Tty_slot);
    // Must come before the company's records are read below: for "001" the name has to be that of
    // 001, not of the company used before.
    archive.codes().company = data.company;
    archive.codes().folder_prefix = terminal.folder_prefix;

    // Stored first and read back below, so a given date and a kept one take the same path.
    if (positive(date_argument)) {
        handover::change_record_1<archives::Data>(archive, archives::Data_slot, archives::L_61, archives::W_61,
                                        [&](archives::Data& d) { d.work_date = date_argument.substr(0, 6); });
    }
    const archives::Data work = handover::read_record_1<archives::Data>(archive, archives::Data_slot, archives::L_61);
    data.work_date = archives::nul_to_blank(work.work_date);
    // The year starts at offset 4: "150325" gives "25", then 2025. A text shorter than four
    // characters would make substr throw.
    data.year_code = data.work_date.substr(4, 2);
    data.year = framework::full_year(data.year_code);
    data.release = archives::trim(archives::nul_to_blank(work.release_text));
    archive.codes().year = data.year_code;

    const archives::Indit count = handover::read_record_1<archives::Indit>(archive, archives::Indit_slot, archives::L_8);
    data.company_count = static_cast<int>(archives::whole(count.indit_companies.value));
    data.company_data = handover::read_record_1<archives::Dikta>(archive, archives::Dikta_slot, archives::L_60);
    data.company_name = archives::trim(archives::nul_to_blank(data.company_data.company_name));
    data.e_invoice_folder = archives::trim(archives::nul_to_blank(data.company_data.e_invoice_folder));
    if (data.e_invoice_folder.empty()) data.e_invoice_folder = "C:\\QIRA_ELE";
    data.settings = handover::read_record_1<archives::Param>(archive, archives::Param_slot, archives::L_7);
    data.archive = archives::archive_code(data.company, data.settings.par_single_archive);
    const archives::Lastdate sends =
        handover::read_record_1<archives::Lastdate>(archive, archives::Lastdate_slot, archives::L_65);
    data.last_send = send_date(archives::nul_to_blank(sends.last_movements_date));
    data.next_send = send_date(archives::nul_to_blank(sends.next_send_date));
    // Known only once the settings are read, so no read above may rely on it.
    archive.codes().archive = data.archive;
    return data;
}

std::string window_title(const StartData& data) {
    const std::string& d = data.work_date;
    // The doubled space before "Terminale" is part of the caption the menu's test compares.
    return ":: Olvenio W " + data.release + " :: " + d.substr(0, 2) + "." + d.substr(2, 2) + "." + d.substr(4, 2) +
           " [" + data.company + " - " + data.company_name + "] ~ " +
           std::to_string(data.year) + " ~ " + " Terminale " + data.terminal_number;
}

}  // namespace qira::mainhub
