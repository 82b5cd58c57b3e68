// What the document program holds for its whole run beside the skeleton's
// own members (work date, company, settings, constant tables, terminal
// number, archive, screen and field editor): what its start-up loads, the
// document on screen (header work area, line table, totals) and the
// selection's memory. The entry steps of every file of the program read and
// write this one state.
#pragma once

#include <array>
#include <string>

#include "archives/layouts.h"
#include "documents/conversions.h"
#include "documents/document_totals.h"
#include "programs/docdesk/function_bars.h"
#include "programs/docdesk/header_entry.h"
#include "programs/docdesk/line_entry.h"
#include "programs/docdesk/print_dialog.h"
#include "documents/line_table.h"
#include "documents/party_posting.h"
#include "documents/settings.h"

namespace qira::documents {

// The masks of the amounts on the document screens and prints, in the order
// the document routines index them.
inline constexpr std::array<std::string_view, 18> kAmountMasks{
    "##,###,###.##", "#,###,###.##", "#######.##", "####.##", "#,###,###,###.##", "##,###.##",
    "####.####",     "##,###.###",   "###.##",     "###,###.##", "#######.##",     "##,###,###.##",
    "#######.##",    "##,###,###.##", "###,###.##", "###.#####",  "####.##",        "###,###.##"};

// The totals' amount mask.
inline constexpr std::string_view kTotalMask = "##,###,###.##";

// What a document posts to its party's running totals.
// What the document on screen posted when it was last saved, to be taken
// off exactly so before a new save posts it.
struct StoredPosting {
    long party = 0;
    std::string type;
    Posting posted;
    bool moved_stock = true;  // false for a receipt saved without unloading
};

struct DocDeskState {
    // --- start-up -------------------------------------------------------
    long optional_doc_number = 0;  // from the command line; cleared once shown
    std::string drive_prefix;      // "A:" for the company code "DIS"
    std::string calendar_year;     // last two digits of the system date's year

    SettingsNumbers settings_numbers;
    std::string printer_port;  // "LPT" + the settings' port number
    std::string print_file = "LASER";

    long payment_term_count = 0;
    long customer_count = 0;
    long supplier_count = 0;
    long agent_count = 0;
    long article_count = 0;
    long tank_count = 0;

    // INDFAT record 1 and the numbers taken from it.
    archives::Indfat counters;
    long doc_count = 0;
    long schedule_count = 0;
    long last_passport_no = 0;
    float indfat_text = 0;

    std::array<std::string, 18> note_lines;  // invoice note lines from PUBBLI
    std::array<std::array<float, 10>, 10> commission_grid{};  // PROVVI record 1, row by row
    static constexpr int assembly_block = 2000;
    FunctionBars bars;

    // --- the document on screen -----------------------------------------
    long current_doc = 0;       // record number; -1 for "none chosen" (print dialog)
    bool new_document = false;
    long remembered_doc = 0;    // the number before the last paging
    long prompt_start = 0;      // starting value of the number prompt
    std::string loaded_type;    // type of the document as loaded
    bool view_flag = false;     // F5 "Vis Fat": show without asking
    bool quote_conversion = false;  // a quote being turned into an invoice
    bool totals_shown = false;  // the totals are on the entry screen, their labels in the bar's rows

    archives::Tipfat tipfat;
    archives::Intfat intfat;
    archives::Datfat datfat;
    archives::Party party;      // the document's party, from the archive of its type
    PartyValues party_values;
    std::string doc_number_text;  // INTFAT number followed by the TIPFAT series letter
    long first_line_record = 0;
    long last_line_record = 0;
    LineTable lines;
    int line_count = 0;  // slots filled from the stored lines
    DocumentTotals totals;

    // Dates (DDMMYY) of the highest-numbered FT, DD and NC documents, read
    // when a new document's date is first checked after the selection
    // screen (last_dates_read), not at start: the scan can cross the whole
    // archive.
    bool last_dates_read = false;
    std::string last_invoice_date;
    std::string last_ddt_date;
    std::string last_credit_date;

    HeaderEntryState header_entry;  // the header steps' own flags
    LineEntryState line_entry;      // the cursor of line entry and the current line's article
    StoredPosting stored_posting;   // a stored document's posting as it was loaded
    // The goods returned on the lines of the save under way (negative
    // quantities), shown after it when the settings ask.
    float returned_pieces = 0;
    float returned_value = 0;
    PrintDialogState print;         // the print dialog's settings and transport data
};

}  // namespace qira::documents
