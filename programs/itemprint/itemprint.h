// itemprint: the article reports. One pop-up menu of nineteen functions
// (stock and price lists, sold and bought quantities, inventory, statistics,
// the stock and price rewrites, movements by article, lot and supplier
// consignment, average cost, the CSV lists); one of them runs, then the
// program ends and the main menu takes over again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/program.h"
#include "programs/itemprint/books.h"
#include "programs/itemprint/reports.h"

namespace qira::itemprint {

class ItemPrint : public framework::ConsoleProgram {
public:
    ItemPrint(console::Console& console, std::vector<std::string> args);

protected:
    void set_title() override;
    void draw_main_screen() override;
    void open_data_files() override;
    int first_step() const override { return 4000; }
    int run_step(int step) override;

private:
    // The menu (4000) and its functions (4010).
    int r4000();
    void run_function(int item);
    void stock_list_function();
    void price_list_function();
    void sold_function();
    void inventory_totals_function();
    void inventory_print_function(bool statistics);
    void round_prices_function();
    void zero_stock_function();
    void coefficient_function(CoefficientList kind);
    void delete_articles_function();
    void components_function();
    void article_movements_function();
    void lot_list_function();
    void consignment_function();
    void average_cost_function();
    void article_csv_function();
    void packaged_csv_function();

    // The questions: each returns the exit code (0 on, 1 back, 10 ESC).
    // Runs them in order, F1 going back one; false on ESC.
    bool walk(const std::vector<std::function<int()>>& questions);
    void title(const std::string& text, int colour = 15);
    int ask_text(int row, int column, int width, std::string& value);
    int ask_yes_no(int row, int column, const std::string& prompt, std::string& value, bool empty_allowed = false);
    int ask_number(int row, int column, const std::string& prompt, int width, long low, long high, long& value);
    int ask_category(int row, CategoryFilter& category);
    int ask_date(int row, const std::string& prompt, std::string& date, const std::string* not_before = nullptr,
                 int column = 41);
    // In a window (`column` other than 41) the prompt is the window's and
    // the description shows beside the field.
    int ask_article(int row, long& article, bool zero_allowed, int column = 41);
    // A question that the answers so far leave out: passed over in the
    // direction the walk goes.
    int passed_over() const;
    int ask_party(int row, int party_type, const std::string& prompt, long& party, std::string& name);

    // 6000/57000: the article pick list (rows by the key that opened it)
    // and the text search; 6300 the party pick list. -1 when nothing chosen.
    long article_pick_list(int key, const std::string& typed = {});
    long party_pick_list(int party_type);
    std::vector<std::string> article_rows(int key, const std::vector<long>& numbers);

    // The output: a printout through the print job, a list written whole
    // under a work name and then renamed; both say what failed.
    void print(const Report& report);
    bool write_list(const std::string& name, const std::vector<std::string>& lines, bool for_spreadsheet,
                    bool for_editor);
    bool confirm(int row, const std::string& question);
    void say(const std::string& title_text, const std::string& text);

    Books books_;
    bool backing_ = false;  // the walk is going back (F1)
    std::string bar_article_, bar_search_, bar_blank_;
    std::string last_counter_answer_;  // "Vendita al Banco" of the previous sold question
};

}  // namespace qira::itemprint
