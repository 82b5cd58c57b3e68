// A list view in report mode: a header row of column names over rows of
// texts, one row selected at a time with the whole row highlighted, grid
// lines between the columns. The owner gives each cell its look (colours,
// bold, italic), sorts the rows, and hears of header clicks and of a row
// chosen by Enter or a double-click. A list wider than its view scrolls
// sideways by whole columns with Left and Right.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog/colours.h"
#include "platform/dialog/dialog.h"

namespace qira::dialog {

enum class Align { Left, Right, Centre };

struct ListColumn {
    std::string name;
    int width = 0;  // cells, the grid line included; 0 hides the column
    Align align = Align::Left;
};

class ListView : public Control {
public:
    using Row = std::vector<std::string>;

    explicit ListView(Rect rect) : Control(rect) {}

    void set_columns(std::vector<ListColumn> columns);
    const std::vector<ListColumn>& columns() const { return columns_; }

    // Removes every row and the selection.
    void clear_rows();
    void reserve_rows(size_t n) { rows_.reserve(n); }
    void add_row(Row row) { rows_.push_back(std::move(row)); }
    // Adds a row of `columns` empty texts at the end and gives it to be
    // filled in place.
    Row& new_row(size_t columns);
    size_t row_count() const { return rows_.size(); }
    const Row& row(size_t i) const { return rows_[i]; }
    // Puts the rows in a new order: order[i] is the old place of the row
    // that comes i-th. The selection is dropped.
    void reorder(const std::vector<size_t>& order);

    std::optional<size_t> selected() const { return selected_; }
    void select(size_t i);

    // The look of the cell of a row (by its place in the shown order) and
    // a column; black on white without it.
    std::function<Look(size_t row, size_t column)> look;
    // The texts as the screen shows them (code page 437); as they stand
    // without it.
    std::function<std::string(std::string_view)> to_screen;
    std::function<void(size_t column)> on_header_click;
    // Enter or a double-click; the selected row, none when nothing is
    // selected. Without it the list leaves Enter to the window.
    std::function<void(std::optional<size_t> row)> on_activate;

    size_t top() const { return top_; }
    size_t first_column() const { return first_column_; }
    bool focusable() const override { return true; }
    void draw(Canvas& canvas, bool focused) const override;
    bool key(const console::Event& event) override;
    void click(int row, int col, bool double_click) override;
    void wheel(int delta) override;

private:
    int page() const { return std::max(1, rect().height - 1); }
    void scroll_to_selection();
    std::optional<size_t> column_at(int col) const;
    bool wider_than_view() const;

    std::vector<ListColumn> columns_;
    std::vector<Row> rows_;
    std::vector<Row> reorder_;  // the row array reorder uses next
    std::optional<size_t> selected_;
    size_t top_ = 0;
    size_t first_column_ = 0;  // the leftmost column shown
};

}  // namespace qira::dialog
