// itemdesk, the article program: the article-number prompt, the article card
// with its ten price lists and its suppliers window, the save of a card (a
// new article's number taken under the count's lock) and the pick lists of
// suppliers, categories and subcategories.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "archives/layouts.h"
#include "framework/program.h"
#include "reflists/reflists.h"
#include "stock/context.h"

namespace qira::itemdesk {

// The steps of the entry loop, named by the labels they start at.
namespace step {
constexpr int title = 100;    // title screen and empty card, then the prompt
constexpr int prompt = 1000;  // the article-number prompt
constexpr int card = 1050;    // open the card of the current article
constexpr int redraw = 8000;  // empty card again, then the prompt
}  // namespace step

// The function-key bars of the program.
struct Bars {
    std::string empty, prompt, selection, card, remove_vat, new_supplier, recalculate, search, sizes,
        second_field, help, vat_rate, barcode, sizes_grid, components, component_search;
};

// The fields of the bulk recalculation window, kept for the program's life:
// each starts from the value entered last.
struct RecalculationWindow {
    std::string supplier, category, sign = "+", percent;
};

class ItemDesk : public framework::ConsoleProgram {
public:
    ItemDesk(console::Console& console, std::vector<std::string> args);

protected:
    void r60000() override;
    void read_settings() override;
    void fill_tables() override;
    void set_title() override;
    void draw_main_screen() override;
    void open_data_files() override;

    int first_step() const override { return step::title; }
    int run_step(int step) override;
    bool traps_errors() const override { return true; }

private:
    // Start-up and title (startup.cpp).
    void read_counts();
    long stored_article_count();
    stock::StockContext stock_context();
    void reopen_files();
    void r10000();
    int price_decimals() const { return price_decimals_; }
    bool oil_panel() const;

    // The empty card and the values on it (card_screen.cpp); the windows
    // of the card in its colours.
    static framework::WindowDescriptor card_window(int top, int left, int bottom, int right, int shadow);
    void r10010();
    void r22000();
    void r1055();
    void show_field(size_t index);
    void show_cost();
    void show_prices();
    void show_price_row(int list);
    void show_stock();
    void show_category_names();

    // The prompt (prompt.cpp).
    int r1000();
    int SRIC(const std::string& text);
    long prepared_list_search(int key);
    void show_tank_file(bool register_folder);
    void show_quantity_file();

    // The card (card.cpp).
    int r1050();
    int walk(size_t first);
    int first_field();
    long field_keys(size_t index, int exit);
    bool accept_field(size_t index);
    void take_entry(std::string& stored) const;
    size_t previous_field(size_t index) const;
    size_t next_field(size_t index) const;
    bool shown(size_t index) const;
    void duplicate();
    void citrus_description();
    void help_window(int top, int left, int bottom, int right, std::string_view title,
                     const std::vector<std::pair<int, std::string>>& lines);

    // The price lists (prices.cpp): the walk from markup `list` on.
    int price_lists(int from_field);
    std::string grams_mask() const;
    void show_grams_box();

    // Save, cancel, progressive quantities (save.cpp).
    int r1490();
    void set_quantity_texts();
    void write_shared_company(long number);
    void clear_kit_blocks(long number);
    void copy_components(long source, long target);
    // True when the article was cancelled (the card is left for the title).
    bool ANNU1();
    int r1500();

    // The suppliers window (suppliers.cpp); false when it was left by ESC
    // on the last cost, which leaves the card.
    bool r55000();
    void r55200(int slot_index);
    void show_supplier_slot(int slot_index);
    std::string supplier_name(long code);
    archives::Num& supplier_code(int slot);
    std::string cost_mask() const;

    // Sizes (sizes.cpp): the grid, its presets, the sizes record written
    // and its total booked; from the card also into a stored article.
    void r41000();
    void r41005();
    void SETAG(int key);
    void r41300(bool from_card = false);
    float sizes_sum() const;

    // Price-list recalculation (recalculation.cpp): the bulk window, and the
    // card's prices from its markups (-1 stays on the card).
    void r52000();
    int r51000();

    // Components (components.cpp): the window on the card's article.
    void r54000();
    void r54010();
    void r54600();
    void r54700(int row, long code, float quantity, const archives::Artico& component);
    void each_component(
        const std::function<void(int row, long code, const archives::Compo&, const archives::Artico&)>& action);
    long r6000(int kind);

    // Grams, conversion table, VAT-rate change, import (tools.cpp).
    void r58000();
    void INDICAZ();
    void CAIVA();
    int IMPORTA();

    // Pick lists (picklists.cpp): the chosen number or -1.
    long r6300();
    long r6400();
    long r6410();
    long pick(const std::vector<std::string>& rows, std::int16_t sort, std::string_view title = {});

    bool new_article() const { return current_ > article_count_; }
    archives::NumD& price(int list);
    archives::Num& markup(int list);
    double vat_rate() const;
    double gross_factor() const { return (vat_rate() + 100) / 100; }
    double with_vat(double amount) const;
    float stock() const;
    float mill_quantity() const;
    // A number the program computes, as its field stores it.
    static std::string computed_text(double value, size_t width);

    Bars bars_;
    long article_count_ = 0;
    long supplier_count_ = 0;
    long category_count_ = 0;
    long current_ = 0;  // the article on the card; 0 before the first
    archives::Artico card_;
    archives::Taglie sizes_;
    float sizes_total_ = 0;  // the sizes' quantities as last read or written
    bool has_components_ = false;
    bool grams_box_ = false;
    long duplicate_source_ = 0;
    std::vector<float> mill_quantities_;
    int price_decimals_ = 2;
    std::string prompt_text_;
    RecalculationWindow recalculation_;
    reflists::RefListState lists_{screen};
    std::string grams_, old_rate_, new_rate_;  // the small windows' last entries
};

}  // namespace qira::itemdesk
