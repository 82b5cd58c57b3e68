// tankdesk: the oil tanks. The main loop asks for a tank number and shows its
// card; from there the movement window, the pick lists and the tank check.
#pragma once

#include <string>
#include <vector>

#include "archives/layouts.h"
#include "framework/program.h"
#include "stock/context.h"

namespace qira::tankdesk {

namespace step {
constexpr int main = 1000;       // the tank number
constexpr int movements = 3000;  // the movement window
}  // namespace step

class TankDesk : public framework::ConsoleProgram {
public:
    TankDesk(console::Console& console, std::vector<std::string> args);

protected:
    void read_settings() override;
    void set_title() override;
    void draw_main_screen() override;
    void open_data_files() override;
    int first_step() const override { return step::main; }
    int run_step(int step) override;

private:
    // Start-up and screens (startup.cpp).
    void r120();
    void CARCIS();
    void r10010();
    void r10020();
    std::string party_name(long code);
    void open_parties(int party_type);
    long tank_count();
    long last_used_tank();

    // The main loop and the tank card (tank_form.cpp).
    int r1000();
    bool edit_tank_counter();
    void r1050(long n);
    int edit_card(long n);
    // A new tank (first_free above 0) takes the next number, at least first_free.
    void save_card(long n, long first_free, const archives::Cister& card);
    void edit_progressives(long n);
    void VISQ(const archives::Cister& tank);
    bool edit_category(std::string& category);
    void show_category(const std::string& category);

    // The movement window (movements.cpp).
    int r3000();
    void r3010();
    void r25000(long n);
    bool edit_movement();
    void save_movement();
    void reset_movements();
    void show_move_tank(long tank);
    void show_move_party(long code);

    // Prints (print_steps.cpp).
    void r41000();
    void r42000(long n);
    std::vector<archives::Movcist> all_movements();
    void print_lines(const std::string& options, const std::vector<std::string>& lines);

    // Articles per oil kind (oil_kind_articles.cpp).
    void ARCIS();
    void AUTOMA();
    long r6500();
    void show_kind_articles();
    void write_kind_article(long k, long article);
    archives::Artico read_article(long n);
    long article_count();

    // Pick lists (lists.cpp).
    long r6000();
    long r6200(long typed);
    long r6300(int key);
    void r5900();

    stock::StockContext stock_;
    long current_ = 0;  // the tank shown last
    std::vector<std::string> customer_texts_, supplier_texts_;
    long customers_ = 0, suppliers_ = 0;
    int open_party_type_ = 0;

    // The movement window.
    long move_number_ = 0;     // 0: a new movement, numbered at its save
    archives::Movcist move_;   // as edited

    struct Bars {
        std::string empty, main, tank, movements, search, page, party;
    } bars_;
};

}  // namespace qira::tankdesk
