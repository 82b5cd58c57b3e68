// batchbill: the deferred-invoicing run. The user gives the period, ordinary
// delivery notes or vouchers, the invoice date, a customer (0 for all) and a
// destination, and confirms; the run makes one invoice per customer from the
// qualifying notes (run.h) and the program ends by handing over to the main
// menu.
//
//   batchbill.cpp  start-up: the title, the screen, the files, an interrupted run
//   selection.cpp  the selection fields and the confirmation
//   choice.cpp     the customer search and the choice list of notes
//   running.cpp    the run over the customers
//   run.cpp        qualifying test, invoice building and writing
//   journal.cpp    the per-terminal journal that finishes or undoes a stopped run
#pragma once

#include <string>
#include <vector>

#include "framework/program.h"
#include "programs/batchbill/run.h"

namespace qira::batchbill {

namespace step {
constexpr int from_date = 10;
constexpr int to_date = 20;
constexpr int vouchers = 23;
constexpr int invoice_date = 25;
constexpr int customer = 30;
constexpr int destination = 40;
constexpr int confirm = 100;
constexpr int run = 110;
}  // namespace step

class BatchBill : public framework::ConsoleProgram {
public:
    using ConsoleProgram::ConsoleProgram;

protected:
    void r60000() override;
    void fill_tables() override;
    void set_title() override;
    void draw_main_screen() override;
    void open_data_files() override;
    int first_step() const override { return step::from_date; }
    int run_step(int step) override;
    bool traps_errors() const override { return true; }

private:
    // selection.cpp
    int X53010();
    int X53020();
    int X53023();
    int X53025();
    int X53030();
    int X53040();
    int X53100();
    int date_field(int row, std::string& text, bool allow_back);
    void show_party(int column, long code);
    // choice.cpp
    long r6000(int key);  // the customer chosen, -1 on ESC
    void MULTIS();
    // running.cpp
    int X53110();
    void say(std::string_view title, std::string_view text);

    std::string journal_path() const;
    // The journal of the copies into the shared company.
    std::string shared_journal_path() const;

    RunParameters run_;
    std::string from_text_, to_text_;
    long customer_ = 0;
    long customer_count_ = 0;
    long document_count_ = 0;
    long chosen_count_ = 0;
    std::string bar_none_, bar_party_, bar_confirm_;
    long shared_code_ = 0;       // the company that receives a copy of every invoice, 0 none
    archives::Archive shared_;   // its files, while a run copies into it
};

}  // namespace qira::batchbill
