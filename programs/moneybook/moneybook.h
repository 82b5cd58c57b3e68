// moneybook: the cash book. One record a cash movement: its date, three
// lines of description and five amounts, through the cash (in, out) and
// outside it (bank, suppliers, customers).
#pragma once

#include <string>
#include <vector>

#include "archives/layouts.h"
#include "framework/program.h"

namespace qira::moneybook {

namespace step {
constexpr int number = 10;  // the movement number field
constexpr int form = 100;   // the movement form from its date
}  // namespace step

class MoneyBook : public framework::ConsoleProgram {
public:
    MoneyBook(console::Console& console, std::vector<std::string> args);

protected:
    void set_title() override;
    void draw_main_screen() override;
    void open_data_files() override;
    int first_step() const override { return step::number; }
    int run_step(int step) override;

private:
    int number_field();
    long stored_count();
    void load(long record);
    void read_movement(archives::Cassa& m);
    void redisplay();
    int walk_form();
    void save();
    int search();
    int reset();
    void print_register();  // register_screen.cpp

    long count_ = 0;    // movements in the register (INDCAS)
    long current_ = 0;  // the movement shown
    bool new_record_ = false;
    archives::Cassa movement_;
    std::string bar_number_, bar_date_, bar_none_;
    std::string register_from_, register_to_;  // the last period printed
};

}  // namespace qira::moneybook
