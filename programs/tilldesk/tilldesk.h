// tilldesk, the counter sale: each article sold over the counter is a
// numbered movement of MOVBAN (date, size, quantity, amount with VAT);
// saving a line adds its quantity to the article's unloaded quantity, and
// the lines since the last reset of the receipt are added up as its total.
#pragma once

#include <string>
#include <vector>

#include "archives/archive.h"
#include "framework/program.h"
#include "programs/tilldesk/sale_line.h"

namespace qira::tilldesk {

// The steps of the entry loop, named by the labels they start at.
namespace step {
constexpr int redraw = 100;  // the screen, the list and the movement prompt
constexpr int prompt = 120;  // the movement prompt without a redraw
}  // namespace step

// The counter-sale settings, put in order at start.
struct TillSettings {
    int automatic_search = 0;        // 0 none, 1 alternative code, 2 description, 3 code 2, 4 barcode
    bool sale_beyond_stock = true;   // "S": a sale the stock does not cover goes through
    char quantity_prompt = 'P';      // "Q" asks the quantity first on a new line
    bool search_always = false;      // a new line is saved as soon as its article is chosen
    bool shared_tanks = false;       // the oil-mill program's tanks count in an oil article's stock
};
TillSettings till_settings(const archives::Param& param);

class TillDesk : public framework::ConsoleProgram {
public:
    TillDesk(console::Console& console, std::vector<std::string> args);

protected:
    void r60000() override;
    void read_settings() override;
    void fill_tables() override;
    void set_title() override;
    void open_data_files() override;

    int first_step() const override { return step::redraw; }
    int run_step(int step) override;
    void r9000() override;
    bool traps_errors() const override { return true; }

private:
    // Screen and movement prompt (screen.cpp).
    void r10000();
    int r100();
    int r120();
    void r46000(long last_listed);
    void r48000();

    // The line (line.cpp).
    int r150(long number);
    int r200();
    int article_chosen(long answer);
    int r290();
    int r300();
    int r310();
    int r400();
    int r6300();
    long search_article(int key);
    void r23000(const archives::Artico& article);

    // The archive side (save.cpp).
    int r450();
    int r260();
    int r49000();
    void r47000(long number, bool is_new);

    long movement_count();
    archives::Artico read_article(long number);

    TillSettings till_;
    long article_count_ = 0;
    long tank_count_ = 0;
    long receipt_first_ = 1;   // the first movement of the current receipt
    long proposed_ = 1;
    long next_new_ = 1;        // the new movement the last redraw proposed
    long last_listed_ = 0;
    float receipt_total_ = 0;
    SaleLine line_;
    bool quantity_asked_ = false;  // the "Q" prompt came before the amount once
    // The counter of the movements lives with MOVBAN: in single-archive mode
    // both go by the archive code, so that companies never share numbers.
    archives::Archive counters_;

    struct Bars {
        std::string prompt, article, amount, choice;
    } bars_;
};

}  // namespace qira::tilldesk
