// Line entry of a document (550 to 700): the grid of 25 rows paging through
// the 100 line slots, and the fields of a line in order: quantity, article,
// description, densities, unit, product type, tank, lot, price, discounts,
// VAT, exemption reference, packages and calibre. Each step returns the
// next label; what leaves line entry (ESC, the header, the end of the
// lines) goes back to the entry loop. Nothing is written to the document
// files here: the lines live in the line table until the save.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "archives/layouts.h"
#include "documents/article_values.h"
#include "documents/line_table.h"

namespace qira::documents {

class DocDesk;
struct DocDeskState;

namespace step {
constexpr int totals = 800;  // end of line entry: totals and save
}  // namespace step

// What the steps of other line routines plug in; an empty one makes its
// key beep (or, for CALRA and the sizes, is skipped).
struct LineHooks {
    std::function<void()> CALRA;               // at 550 for a professional-fee document
    std::function<void(int line)> sizes;       // 44000 after the unit of a sized article
    std::function<void(int line)> ASS1;        // F7 in the quantity field
    std::function<long()> VCIST;               // F8: the tank chosen in the tank view, or -1
    std::function<std::string(int line)> lot;  // F9 in the lot field (LLOT10/LLOT11); empty: none
};

// Where the cursor is and what the current line's article brought.
struct LineEntryState {
    int line = 0;  // current line, 1 to 100
    int page = 1;  // 1 to 4
    int row = 0;   // row within the page, 1 to 25; screen row 21 + row
    // The article code of the current line when the cursor arrived on it:
    // a different code typed is a changed article (description, unit and
    // price are taken from it).
    long previous_article = 0;
    bool pack_multiplier = false;  // "*" in front of the quantity
    float last_stock = 0;          // the stock the panel showed last
    archives::Artico article;      // the current line's article, as read
    ArticleValues values;
    LineHooks hooks;
};

class LineSteps {
public:
    explicit LineSteps(DocDesk& desk);

    enum Label {
        start = 550,
        next_line = 565,
        quantity = 570,
        article = 580,
        article_load = 588,
        description = 595,
        density15 = 600,
        density_ambient = 601,
        unit = 610,
        product_type = 605,
        tank = 607,
        lot = 608,
        default_price = 620,
        price = 625,
        discount1 = 630,
        discount2 = 640,
        discount3 = 645,
        vat_defaults = 650,
        vat_code = 652,
        vat_window = 653,
        vat_rate = 660,
        exemption = 665,
        packages = 670,
        calibre = 675,
        line_end = 700,
    };

    // Runs line entry from `from` until a step leaves it; returns the entry
    // loop's next step.
    int run(int from);

private:
    static constexpr int kLeft = 0;
    int step(int label);
    int leave(int entry_step);

    // line_entry.cpp: the grid, the quantity and article fields.
    int r550();
    int r565();
    void r566();
    int r570();
    int quantity_up();
    int browse(int direction);
    int return_line();
    int r580();
    int article_key(int exit, std::string typed);
    long prefix_article(std::string_view prefix);
    long list_search(int exit);
    int note_lines();
    int r588();
    void stock_panel();
    int r700();
    void show_page(int page);
    void page_indicator();
    void arrive(int line);
    int screen_row() const;
    // The row of the grid's heading, right above its first line.
    static constexpr int kHeadingRow = 21;

    // line_fields.cpp: description to lot, packages, calibre, generated texts.
    int r595();
    void special_descriptions();
    int A600();
    int B600();
    int r610();
    int r605();
    int r607();
    int r608();
    int r670();
    int r675();
    bool lot_or_tank_fields() const;

    // line_price.cpp: price, discounts and VAT.
    int r620();
    int r625();
    int discount(int which);
    int r650();
    int r652();
    int r653();
    int r660();
    int after_vat();
    int r665();
    void exemption_window();
    void show_amount();

    LineSlot& current();
    long current_article() const;
    bool article_changed() const;
    int edit(int row, int col, int width, std::string initial, int navigation_mode = 0);
    std::string edited() const;
    void show(int row, int col, std::string_view text, int foreground = 7, int background = 0);
    void bar(const std::string& tags);
    void beep();

    DocDesk& desk_;
    DocDeskState& s_;
    LineEntryState& e_;
    int leave_to_ = 0;
};

}  // namespace qira::documents
