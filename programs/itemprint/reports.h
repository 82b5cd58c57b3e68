// The printed article reports: each builder takes the answers and returns
// the report, which reads the books and writes its pages (through the
// shared report pages) into a started print job. No builder asks anything,
// so each can be checked on a folder of records.
#pragma once

#include <string>
#include <vector>

#include "programs/itemprint/books.h"

namespace qira::itemprint {

// The statistical category filter of the questions: a number (with a
// sub-category), or, typed as letters, the article's category code.
struct CategoryFilter {
    std::string text;      // as typed
    long category = 0;     // the number the text begins with
    long subcategory = 0;
    bool letters_as_code = false;  // only the stock list reads letters as a category code
    bool passes(const Article& a) const;
    bool by_code() const;  // letters: the article's five-character category code
};

// Items 1: the stock list.
struct StockListAsk {
    CategoryFilter category;
    char condition = ' ';  // '<' stock below 0, '=' at or below 0, ' ' every article
    bool by_alt_code2 = false;
    long supplier = 0;
    std::string supplier_name;
};
Report stock_list(Books& books, const StockListAsk& ask);

// Item 2: the price list.
struct PriceListAsk {
    int list = 1;  // 0 the last cost
    bool with_vat = false;
    bool per_package = false;
    bool final_price = false;
    bool change_date = false;
    int code = 0;  // 1 alternative code, 2 alternative code 2
    long category = 0, subcategory = 0;
    bool purchase_price = false;
};
Report price_list(Books& books, const PriceListAsk& ask);

// Item 4: the inventory totals of the screen.
struct InventoryTotals {
    long last_article = 0;  // the last article examined
    double at_last_cost = 0, at_average_cost = 0;
    float grams = 0, processing = 0, grams_by_processing = 0;
};
InventoryTotals inventory_totals(Books& books, const CategoryFilter& category);

// Items 5 and 17: the inventory and the statistics prints; `code` 1 the
// alternative code, 2 alternative code 2.
Report inventory_print(Books& books, const CategoryFilter& category, int code);
Report statistics_print(Books& books, const CategoryFilter& category, int code);

// Item 3: sold or bought quantities, or the counter sales.
struct SoldAsk {
    long article = 0;
    CategoryFilter category;
    std::string from, to;  // DDMMYY
    bool counter_sales = false;
    bool suppliers = false;
    long party = 0;
    bool delivery_notes = false;
};
Report sold_list(Books& books, const SoldAsk& ask);

// Items 8, 9 and 10: quantities sold by the article coefficient.
enum class CoefficientList { every_row = 8, by_category = 9, by_article = 10 };
Report coefficient_list(Books& books, CoefficientList kind, const std::string& from, const std::string& to);

// Item 13: one article's movements.
struct MovementAsk {
    long article = 0;
    std::string zone;
    std::string from, to;
};
Report article_movements(Books& books, const MovementAsk& ask);

// Item 15: a supplier's consignment movements over the years of the range.
struct ConsignmentAsk {
    long supplier = 0;
    std::string supplier_name;
    std::string from, to;
};
Report consignment_movements(Books& books, const ConsignmentAsk& ask);

// Item 16: the moving average cost of one article's purchases.
Report average_cost(Books& books, long article, const std::string& from, const std::string& to);

// Item 14: the lot list's lines (MOVIMENTI.CSV for listpress).
struct LotAsk {
    long article = 0;
    std::string lot;  // trimmed, upper case
    std::string from, to;
};
std::vector<std::string> lot_list(Books& books, const LotAsk& ask);

// Items 18 and 19: the article lists (ARTICOLI.CSV), in the console's code page.
std::vector<std::string> article_csv(Books& books);
std::vector<std::string> packaged_stock_csv(Books& books);

}  // namespace qira::itemprint
