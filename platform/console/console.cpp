// The screen buffer and the console that ties it to a back end.
#include "platform/console/console.h"

#include <algorithm>

namespace qira::console {

ScreenBuffer::ScreenBuffer(int rows, int cols)
    : rows_(std::max(rows, 1)),
      cols_(std::max(cols, 1)),
      cells_(static_cast<size_t>(rows_ * cols_)),
      dirty_(cells_.size(), 1),
      dirty_count_(cells_.size()) {}

void ScreenBuffer::resize(int rows, int cols) {
    rows = std::max(rows, 1);
    cols = std::max(cols, 1);
    if (rows == rows_ && cols == cols_) return;
    std::vector<Cell> cells(static_cast<size_t>(rows * cols));
    for (int r = 1; r <= std::min(rows, rows_); ++r)
        for (int c = 1; c <= std::min(cols, cols_); ++c)
            cells[static_cast<size_t>((r - 1) * cols + (c - 1))] = cells_[index(r, c)];
    rows_ = rows;
    cols_ = cols;
    cells_ = std::move(cells);
    dirty_.assign(cells_.size(), 1);
    dirty_count_ = cells_.size();
}

void ScreenBuffer::set_char(int row, int col, std::uint8_t ch) {
    if (!inside(row, col)) return;
    set(row, col, Cell{ch, cells_[index(row, col)].attr});
}

void ScreenBuffer::set_attr(int row, int col, Attr attr) {
    if (!inside(row, col)) return;
    set(row, col, Cell{cells_[index(row, col)].ch, attr});
}

// The runs below clip their rows and columns once and set the cells of a
// row one after another: screens are drawn a text and a box at a time.

void ScreenBuffer::write(int row, int col, std::string_view text, Attr attr) {
    if (row < 1 || row > rows_) return;
    const int first = std::max(col, 1);
    const int last = static_cast<int>(std::min<long>(static_cast<long>(col) + static_cast<long>(text.size()) - 1, cols_));
    for (int c = first; c <= last; ++c) {
        put(index(row, c), Cell{static_cast<std::uint8_t>(text[static_cast<size_t>(c - col)]), attr});
    }
}

void ScreenBuffer::fill(int top, int left, int bottom, int right, Cell cell) {
    const int first = std::max(left, 1), last = std::min(right, cols_);
    for (int r = std::max(top, 1); r <= std::min(bottom, rows_); ++r)
        for (int c = first; c <= last; ++c) {
            put(index(r, c), cell);
        }
}

CellBlock ScreenBuffer::read_rect(int top, int left, int bottom, int right) const {
    CellBlock block;
    block.rows = std::max(bottom - top + 1, 0);
    block.cols = std::max(right - left + 1, 0);
    block.cells.resize(static_cast<size_t>(block.rows * block.cols));  // blank cells
    const int first = std::max(left, 1), last = std::min(right, cols_);
    for (int r = std::max(top, 1); r <= std::min(bottom, rows_) && first <= last; ++r)
        std::copy_n(cells_.begin() + static_cast<std::ptrdiff_t>(index(r, first)), last - first + 1,
                    block.cells.begin() + static_cast<std::ptrdiff_t>((r - top) * block.cols + (first - left)));
    return block;
}

void ScreenBuffer::write_rect(int top, int left, const CellBlock& block) {
    const int first = std::max(left, 1), last = std::min(left + block.cols - 1, cols_);
    for (int r = std::max(top, 1); r <= std::min(top + block.rows - 1, rows_); ++r)
        for (int c = first; c <= last; ++c) {
            put(index(r, c), block.at(r - top, c - left));
        }
}

std::string ScreenBuffer::row_bytes(int row) const {
    std::string out;
    if (row < 1 || row > rows_) return out;
    out.reserve(static_cast<size_t>(cols_));
    for (int c = 1; c <= cols_; ++c) out += static_cast<char>(cells_[index(row, c)].ch);
    return out;
}

std::string ScreenBuffer::row_text(int row) const { return cp437_to_utf8(row_bytes(row)); }

void ScreenBuffer::mark_all_dirty() {
    std::fill(dirty_.begin(), dirty_.end(), 1);
    dirty_count_ = dirty_.size();
}

void ScreenBuffer::take_changes(const ScreenBuffer& from) {
    const int rows = std::min(rows_, from.rows_), cols = std::min(cols_, from.cols_);
    for (int r = 0; r < rows; ++r) {
        const size_t source = static_cast<size_t>(r * from.cols_), target = static_cast<size_t>(r * cols_);
        for (int c = 0; c < cols; ++c) {
            if (!from.dirty_[source + static_cast<size_t>(c)]) continue;
            put(target + static_cast<size_t>(c), from.cells_[source + static_cast<size_t>(c)]);
        }
    }
}

void ScreenBuffer::mark_presented() {
    std::fill(dirty_.begin(), dirty_.end(), 0);
    dirty_count_ = 0;
}

Console::Console(std::unique_ptr<Backend> backend)
    : backend_(std::move(backend)), screen_(backend_->rows(), backend_->cols()) {}

bool Console::set_size(int rows, int cols) {
    wanted_rows_ = rows;
    wanted_cols_ = cols;
    const bool granted = backend_->request_size(rows, cols);
    fit_to_backend();
    return granted;
}

void Console::fit_to_backend() {
    const int have_rows = backend_->rows();
    const int have_cols = backend_->cols();
    if (wanted_rows_ <= 0) {
        screen_.resize(have_rows, have_cols);
        size_note_.clear();
        return;
    }
    // The program lays its screens out for the size it asked, and its screen
    // keeps that size whatever the window: a larger window shows it in its
    // upper-left part, a smaller one clips it when it is drawn, and what the
    // smaller one could not show comes back whole when the window grows.
    screen_.resize(wanted_rows_, wanted_cols_);
    if (have_rows >= wanted_rows_ && have_cols >= wanted_cols_) {
        size_note_.clear();
    } else {
        size_note_ = "Finestra troppo piccola: richiesti " + std::to_string(wanted_cols_) + "x" +
                     std::to_string(wanted_rows_) + ", disponibili " + std::to_string(have_cols) +
                     "x" + std::to_string(have_rows);
    }
}

void Console::flush() {
    if (size_note_.empty()) {
        backend_->present(screen_, cursor_, title_);
        return;
    }
    // The note covers the window's bottom row only on the way out: what the
    // program wrote there stays in the buffer (saved screens read it back
    // intact).
    const int row = std::min(screen_.rows(), backend_->rows());
    const int cols = std::min(screen_.cols(), backend_->cols());
    const CellBlock under = screen_.read_rect(row, 1, row, cols);
    screen_.fill(row, 1, row, cols, Cell{' ', make_attr(15, 4)});
    screen_.write(row, 1, size_note_, make_attr(15, 4));
    backend_->present(screen_, cursor_, title_);
    screen_.write_rect(row, 1, under);
}

std::optional<Event> Console::poll_event(int timeout_ms) {
    flush();
    if (!queued_.empty()) {
        const Event event = queued_.front();
        queued_.pop_front();
        return event;
    }
    std::optional<Event> event = backend_->next_event(timeout_ms);
    if (event && event->type == Event::Type::Resize) {
        fit_to_backend();
        screen_.mark_all_dirty();
    }
    return event;
}

Event Console::read_event() {
    for (;;) {
        if (std::optional<Event> event = poll_event(-1)) return *event;
    }
}

}  // namespace qira::console
