// docreport: the document summary and its neighbours. From one selection
// screen it prints the summary of the documents of a date range (summary.h),
// writes the document list for the editor or the spreadsheet
// (document_list.h), writes the exchange files of a retail chain
// (exchange_files.h), blanks bad codes in the document files (cleanup.h),
// edits the job cards (job_cards.h) and shows the in/out card. Started by
// the main menu in exchange-file mode it opens on the exchange files.
//
//   docreport.cpp   start-up, the title screen, the menu request, the exit
//   selection.cpp   the selection fields and the pick lists
//   runs.cpp        the runs behind the selection: summary, list, clean-up
//   exchange.cpp    the exchange-file screen and its run
//   cards.cpp       the job-card screen and the in/out card
#pragma once

#include <string>

#include "framework/program.h"
#include "programs/docreport/job_cards.h"
#include "programs/docreport/reading.h"
#include "programs/docreport/summary.h"

namespace qira::docreport {

namespace step {
constexpr int title = 10;
constexpr int reset = 100;
constexpr int from_date = 120;
constexpr int to_date = 130;
constexpr int output = 131;
constexpr int side = 135;
constexpr int party = 140;
constexpr int destination = 141;
constexpr int zone = 143;
constexpr int payment = 145;
constexpr int quantities = 147;
constexpr int kind = 148;
constexpr int suffix = 149;
constexpr int order = 150;
constexpr int report = 1000;
constexpr int document_list = 1500;
constexpr int cleanup = 1600;
constexpr int job_cards = 2000;
constexpr int exchange = 3000;
constexpr int in_out = 51000;
}  // namespace step

class DocReport : public framework::ConsoleProgram {
public:
    DocReport(console::Console& console, std::vector<std::string> args);

protected:
    void fill_tables() override;
    void read_menu_request() override;
    void set_title() override;
    void open_data_files() override;
    int first_step() const override { return step::title; }
    int run_step(int step) override;
    bool traps_errors() const override { return true; }

private:
    // docreport.cpp
    int r10();
    void r10000();
    void read_counts();
    // selection.cpp
    int r120();
    int r130();
    int SEX();
    int r135();
    int r140();
    int DESTI();
    int r143();
    int r145();
    int r147();
    int r148();
    int r149();
    int A149();
    // A date at (row, 28): checked, shown as DD/MM/YY; -1 edits it again.
    int date_field(int row, std::string& text, float& number);
    void open_side(char side);
    long r6000(int key, documents::PartyArchive side);
    long r6100(const std::vector<std::string>& rows);
    long r6300();
    void show_code_and_name(int row, long code, std::string_view name);
    // runs.cpp
    int r1000();
    int CSV();
    int PULI();
    // exchange.cpp
    int FILCONAD();
    // cards.cpp
    int r2000();
    int r51000();
    void draw_card_screen();
    void show_card(const JobCard& card);
    bool save_card(long& n, JobCard& card);
    int notes_editor(JobCard& card);
    bool ask_yes(int row, int column, std::string_view question);

    void say(std::string_view title, std::string_view text);

    Selection selection_;
    std::string from_text_, to_text_;
    bool exchange_mode_ = false;
    PartyFiles parties_;
    long customer_count_ = 0, supplier_count_ = 0, document_count_ = 0, payment_count_ = 0;
    std::string bar_main_, bar_plain_, bar_pick_, bar_card_, bar_search_;
};

}  // namespace qira::docreport
