// duedesk: the payment schedule. The user picks a side (receivables or
// payables), walks the instalments the document program wrote or adds
// new ones, registers their payment through a cash or bank account, and
// the paid ones post to the account and the party.
#pragma once

#include <string>
#include <vector>

#include "archives/layouts.h"
#include "framework/program.h"
#include "programs/duedesk/lists.h"
#include "programs/duedesk/postings.h"

namespace qira::duedesk {

namespace step {
constexpr int menu = 5;     // the main screen and the side menu
constexpr int number = 10;  // the instalment number field
constexpr int form = 100;   // the instalment form from its due date
}  // namespace step

class DueDesk : public framework::ConsoleProgram {
public:
    DueDesk(console::Console& console, std::vector<std::string> args);

protected:
    void read_menu_request() override;
    void set_title() override;
    void draw_main_screen() override;
    int first_step() const override { return step::menu; }
    int run_step(int step) override;
    void r9000() override;

private:
    // Start-up and the screen.
    int side_menu();
    void open_side();
    void draw_masks();
    // The main loop.
    int number_field();
    long stored_count();
    void load(long record);
    // The form and the payment registration.
    int walk_form();
    bool edit_date(int row, int column, std::string& date, bool work_date_when_empty, int& exit);
    bool edit_amount(int row, int column, archives::Num& amount, int& exit);
    bool party_field(int& exit);
    bool next_field(int exit, bool ok, int& i);
    void register_payment();
    void show_account();
    void redisplay();
    // The save and its postings, through the terminal's journal.
    void save();
    std::string journal_path() const;
    void finish_pending_save();
    double to_pay() const;
    // The lists, the searches, the deletion and the reminder (list_steps.cpp).
    std::string list_name() const;
    bool write_list(const std::string& bytes);
    void hand_list(const DueListChoice& choice);
    void due_list();
    std::string party_name_of(long code);
    long party_search(int key);
    long account_pick();
    long instalment_search();
    void delete_schedule();
    void reminder_list();
    // The accounts and their movements (accounts.cpp).
    long account_count();
    void account_texts();
    void show_totals(const archives::Casban& account);
    void accounts();
    void edit_account(long code, long count);
    long add_account(const archives::Casban& account);
    bool ask_yes_no(int row, int column, const std::string& question);
    void movement_texts();
    long movement_count();
    long movement_pick(long count);
    void movements();
    void edit_movement(long number, long count);

    Side side_ = Side::receivables;
    bool reminder_ = false;  // started by the launcher as the payment reminder
    long count_ = 0;         // instalment records of the side (INDSCA)
    long parties_ = 0;       // party records of the side (INDCLI)
    long current_ = 0;       // the record shown
    bool new_record_ = false;
    archives::Scaatt inst_;
    PostedAmount posted_;  // what the stored record has posted
    std::string party_name_;
    DueListChoice list_choice_;
    bool journal_blocked_ = false;
    bool journal_checked_ = false;  // a journal left that could not be finished
    std::string bar_generic_, bar_number_, bar_due_, bar_party_, bar_account_;
};

}  // namespace qira::duedesk
