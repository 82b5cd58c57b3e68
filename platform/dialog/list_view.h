// A list view in report mode: a header row of column names over rows of
// texts, one row selected at a time with the whole row highlighted, grid
// lines between the columns. The owner gives each cell its look (colours,
// bold, italic), sorts the rows, and hears of header clicks and of a row
// chosen by Enter or a double-click. A list wider than its view scrolls
// sideways by whole columns with Left and Right. The rows are held by the
// list, or given by the owner a cell at a time (a list of a million rows
// need not be copied to be shown: only the cells drawn are asked for).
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

struct ListColumn {
    std::string name;
    int width = 0;  // cells of text, the grid line after them; 0 hides the column
    // The cells the column takes on the screen.
    int span() const { return width > 0 ? width + 1 : 0; }
    Align align = Align::Left;
};

class ListView : public Control {
public:
    // Rows given by the owner: each has one cell per column. The texts are
    // views that stay good until the owner calls rows_changed.
    class Source {
    public:
        virtual ~Source() = default;
        virtual size_t row_count() const = 0;
        virtual std::string_view cell(size_t row, size_t column) const = 0;
    };

    // One row's texts, as views that stay good until the rows change.
    class Row {
    public:
        size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        std::string_view operator[](size_t j) const { return list_->cell(row_, first_, j); }
        std::string_view back() const { return (*this)[count_ - 1]; }

    private:
        friend class ListView;
        Row(const ListView* list, size_t row, size_t first, size_t count)
            : list_(list), row_(row), first_(first), count_(count) {}
        const ListView* list_;
        size_t row_, first_, count_;
    };

    explicit ListView(Rect rect) : Control(rect) {}

    void set_columns(std::vector<ListColumn> columns);
    const std::vector<ListColumn>& columns() const { return columns_; }

    // Removes every row and the selection. The memory of the texts is kept
    // for the next rows: a list refilled on every keystroke allocates
    // nothing once it has held as much.
    void clear_rows();
    void reserve_rows(size_t n) { rows_.reserve(n); }
    void add_row(const std::vector<std::string>& texts);
    // A row added text by text: start_row, then add_text for each column.
    void start_row();
    void add_text(std::string_view text);
    size_t row_count() const { return source_ ? source_->row_count() : rows_.size(); }
    Row row(size_t i) const {
        return source_ ? Row(this, i, 0, columns_.size()) : Row(this, i, rows_[i].first, rows_[i].count);
    }
    // Shows the source's rows in place of those held (none: those held
    // again); the source outlives its use here.
    void set_source(const Source* source);
    // The source's rows are others now: the selection is dropped and the
    // list shown from its top.
    void rows_changed();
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

    std::string_view cell(size_t row, size_t first, size_t j) const {
        if (source_) return source_->cell(row, j);
        return std::string_view(texts_).substr(cells_[first + j].from, cells_[first + j].size);
    }

    // Every text of every row one after another in texts_; a row is a run
    // of cells, so that rows cost no allocation of their own and a new
    // order moves only their places.
    struct Cell {
        size_t from, size;
    };
    struct RowCells {
        size_t first, count;
    };
    std::vector<ListColumn> columns_;
    const Source* source_ = nullptr;
    std::string texts_;
    std::vector<Cell> cells_;
    std::vector<RowCells> rows_;
    std::vector<RowCells> reorder_;  // the row array reorder uses next
    std::optional<size_t> selected_;
    size_t top_ = 0;
    size_t first_column_ = 0;  // the leftmost column shown
};

}  // namespace qira::dialog
