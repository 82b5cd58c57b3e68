// What the main menu gathers at each start from the shared records: the
// company (TTY.DAT, handed over in QMENU.DAT, or chosen with the company
// buttons), the work date and year, the release, the terminal, the
// company's data and the settings switches that shape its window.
#pragma once

#include <string>

#include "archives/archive.h"
#include "archives/layouts.h"

namespace qira::mainhub {

struct StartData {
    std::string terminal_number;
    std::string company;  // "DAT", "DIS" or three digits
    std::string archive;  // the company, or "DAT" with one archive for all
    std::string work_date;  // DDMMYY
    std::string year_code;
    int year = 0;  // four digits
    std::string release;
    int company_count = 0;
    std::string company_name;      // trimmed
    std::string e_invoice_folder;  // trimmed; "C:\QIRA_ELE" when blank
    archives::Dikta company_data;
    // The oil register's sends, DD.MM.20YY, or "00.00.0000" when none.
    std::string last_send;
    std::string next_send;
    archives::Param settings;
};

// Reads the start-up data; the archive's codes follow the company and the
// year. A chosen company (not empty) overrides TTY.DAT and the code handed
// over in QMENU.DAT, and is written into both, so that a company left in
// QMENU.DAT does not hold the company buttons for the day. A company taken
// from QMENU.DAT or chosen is written into TTY.DAT 10-12, numbers with
// leading zeros to three digits. A work date argument (DDMMYY, value above
// 0) becomes the work date and is written into DATA.DAT.
StartData read_start_data(archives::Archive& archive, const std::string& chosen_company,
                          const std::string& date_argument);

// The caption: release, work date DD.MM.YY, company code and name, year and
// terminal.
std::string window_title(const StartData& data);

// A send date of the oil register as the panel shows it: DD.MM.20YY from
// its own digits when its value is above 0, else "00.00.0000".
std::string send_date(const std::string& ddmmyy);

// Company n of the company buttons: 0 is "DAT", the others three digits.
std::string company_code_of(int n);
// The number of a company code ("DAT" and "DIS" are 0).
int company_number(const std::string& code);

}  // namespace qira::mainhub
