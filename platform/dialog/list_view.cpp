/*
 * Shows a table with a header line and handles its selection, its scrolling in both directions and
 * its activation. Rows added here are packed into three arrays: one string with the texts, cells
 * as an offset and length in it, and rows as a first cell and a count. Sorting therefore moves
 * just the small row records. The view is set by the top row, the first column shown and the
 * selection, and changes to the rows reset the top row and the selection.
 */
#include "platform/dialog/list_view.h"

#include <algorithm>

namespace qira::dialog {

using console::Event;
using console::Key;

namespace {

constexpr console::Attr kHeaderAttr = console::make_attr(0, 7);
constexpr console::Attr kSelectedAttr = console::make_attr(15, 1);
constexpr std::uint8_t kGrid = 179;
constexpr int kWheelRows = 3;

// The text placed in `width` cells. Its own leading and trailing blanks are
// padding, not content; a text still too long keeps the end a right-aligned
// column shows (a number's last digits), and the start otherwise.
std::string aligned(std::string_view text, int width, Align align) {
    const size_t w = static_cast<size_t>(std::max(0, width));
    const size_t first = text.find_first_not_of(' ');
    text = first == std::string_view::npos ? std::string_view() : text.substr(first, text.find_last_not_of(' ') - first + 1);
    // Cut to three cells, "12345" shows "345" when right-aligned and "123" otherwise.
    if (text.size() >= w) return std::string(align == Align::Right ? text.substr(text.size() - w) : text.substr(0, w));
    const size_t gap = w - text.size();
    // An odd blank goes to the right when centred: "ab" in 5 cells gets one before and two after.
    const size_t before = align == Align::Right ? gap : align == Align::Centre ? gap / 2 : 0;
    return std::string(before, ' ') + std::string(text) + std::string(gap - before, ' ');
}

}  // namespace

void ListView::set_columns(std::vector<ListColumn> columns) { columns_ = std::move(columns); }

// The pointer is stored as it is, so the source must outlive its use by the list.
void ListView::set_source(const Source* source) {
    source_ = source;
    rows_changed();
}

// Row numbers held from before may now mean other rows or lie past the end, so both are dropped.
void ListView::rows_changed() {
    selected_.reset();
    top_ = 0;
}

void ListView::clear_rows() {
    texts_.clear();
    cells_.clear();
    rows_.clear();
    selected_.reset();
    top_ = 0;
}

void ListView::add_row(const std::vector<std::string>& texts) {
    start_row();
    for (const std::string& text : texts) add_text(text);
}

void ListView::start_row() { rows_.push_back({cells_.size(), 0}); }

// Needs a start_row() first, since the cell is counted to the last row. The offset is taken before
// the text is appended: "ab" and "cde" in a fresh list give cells (0, 2) and (2, 3) in "abcde".
void ListView::add_text(std::string_view text) {
    cells_.push_back({texts_.size(), text.size()});
    texts_.append(text);
    ++rows_.back().count;
}

// Position k receives the old row order[k], so {2, 0, 1} puts the third row first. The numbers
// must be below the number of stored rows, as they are not checked here, and a row left out of the
// order disappears from the list.
void ListView::reorder(const std::vector<size_t>& order) {
    // Two row arrays take turns, so that a list sorted often does not
    // allocate one each time.
    std::vector<RowCells> sorted = std::move(reorder_);
    sorted.clear();
    sorted.reserve(order.size());
    for (const size_t i : order) sorted.push_back(rows_[i]);
    reorder_ = std::move(rows_);
    rows_ = std::move(sorted);
    selected_.reset();
    top_ = 0;
}

// A number past the end leaves the old selection as it was.
void ListView::select(size_t i) {
    if (i >= row_count()) return;
    selected_ = i;
    scroll_to_selection();
}

// Scrolls no further than needed. With 10 rows shown from row 0, selecting row 12 makes row 3 the
// top one, and row 12 stands on the last line.
void ListView::scroll_to_selection() {
    if (!selected_) return;
    const size_t shown = static_cast<size_t>(page());
    if (*selected_ < top_) top_ = *selected_;
    if (*selected_ >= top_ + shown) top_ = *selected_ - shown + 1;
}

// Counts from the first shown column, so the sum shrinks as the view moves right and the Right key
// stops once the rest fits.
bool ListView::wider_than_view() const {
    int width = 0;
    for (size_t j = first_column_; j < columns_.size(); ++j) width += columns_[j].span();
    return width > rect().width;
}

// Walks the columns from the same start as draw(), so that a click on the header finds the column
// seen there.
std::optional<size_t> ListView::column_at(int col) const {
    int left = 0;
    for (size_t j = first_column_; j < columns_.size(); ++j) {
        const int w = columns_[j].span();
        if (w > 0 && col >= left && col < left + w) return j;
        left += w;
    }
    return std::nullopt;
}

void ListView::draw(Canvas& canvas, bool) const {
    const Look plain;
    canvas.fill({0, 0, canvas.rows(), canvas.cols()}, ' ', plain.attr());
    int left = 0;
    for (size_t j = first_column_; j < columns_.size(); ++j) {
        const ListColumn& column = columns_[j];
        // A hidden column is skipped but keeps its number, so look and the row's cells still go by
        // the true column index.
        if (column.width <= 0) continue;
        const std::string name = to_screen ? to_screen(column.name) : column.name;
        canvas.write(0, left, aligned(name, column.width, column.align), kHeaderAttr);
        canvas.put(0, left + column.width, kGrid, kHeaderAttr);
        left += column.span();
    }
    canvas.fill({0, left, 1, std::max(0, canvas.cols() - left)}, ' ', kHeaderAttr);

    for (int line = 1; line < canvas.rows(); ++line) {
        const size_t i = top_ + static_cast<size_t>(line - 1);
        if (i >= row_count()) break;
        const Row row = this->row(i);
        const bool selected = selected_ == i;
        left = 0;
        for (size_t j = first_column_; j < columns_.size(); ++j) {
            const ListColumn& column = columns_[j];
            if (column.width <= 0) continue;
            // The selection colour wins over the look of the cell, and the grid line takes it too,
            // so that the bar has no gaps.
            const console::Attr attr = selected ? kSelectedAttr : look ? look(i, j).attr() : plain.attr();
            // A row may have fewer cells than there are columns; the missing ones show as blanks.
            const std::string_view text = j < row.size() ? row[j] : std::string_view();
            // Converted before it is aligned, because the width counts bytes of the screen text,
            // one to a cell.
            const std::string shown = to_screen ? to_screen(text) : std::string(text);
            canvas.write(line, left, aligned(shown, column.width, column.align), attr);
            canvas.put(line, left + column.width, kGrid, selected ? kSelectedAttr : plain.attr());
            left += column.span();
        }
        if (selected) canvas.fill({line, left, 1, std::max(0, canvas.cols() - left)}, ' ', kSelectedAttr);
    }
}

bool ListView::key(const Event& e) {
    if (e.type != Event::Type::Key) return false;
    switch (e.key) {
        case Key::Enter:
            // Refused without a handler, so that Enter goes on to the dialog's default button. The
            // handler may be called with no selection and has to allow for that.
            if (!on_activate) return false;
            on_activate(selected_);
            return true;
        case Key::Right:
            if (wider_than_view()) ++first_column_;
            return true;
        case Key::Left:
            if (first_column_ > 0) --first_column_;
            return true;
        default: break;
    }
    // The keys from here on need a row; in an empty list they are left to the dialog.
    if (row_count() == 0) return false;
    const size_t last = row_count() - 1;
    const size_t at = selected_.value_or(0);
    const size_t step = static_cast<size_t>(page());
    switch (e.key) {
        // Without a selection the first Down picks row 0 instead of skipping to row 1.
        case Key::Down: select(selected_ ? std::min(last, at + 1) : 0); return true;
        case Key::Up: select(at > 0 ? at - 1 : 0); return true;
        case Key::PgDn: select(std::min(last, at + step)); return true;
        // Compared before subtracting, because the numbers are unsigned: from row 5 with a page of
        // 10 the difference would wrap to a huge value.
        case Key::PgUp: select(at > step ? at - step : 0); return true;
        case Key::Home: select(0); return true;
        case Key::End: select(last); return true;
        default: return false;
    }
}

void ListView::click(int row, int col, bool double_click) {
    if (row == 0) {
        if (const auto j = column_at(col); j && on_header_click) on_header_click(*j);
        return;
    }
    const size_t i = top_ + static_cast<size_t>(row - 1);
    if (i >= row_count()) return;
    select(i);
    if (double_click && on_activate) on_activate(selected_);
}

// Moves the view and leaves the selection, which may scroll out of sight. With 50 rows and 10
// shown the top row stops at 40, so the last page stays full.
void ListView::wheel(int delta) {
    const size_t shown = static_cast<size_t>(page());
    const size_t count = row_count();
    const size_t last_top = count > shown ? count - shown : 0;
    if (delta > 0) top_ = top_ > kWheelRows ? top_ - kWheelRows : 0;
    else top_ = std::min(last_top, top_ + kWheelRows);
}

}  // namespace qira::dialog
