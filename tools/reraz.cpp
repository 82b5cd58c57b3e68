#include "tools/reraz.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <charconv>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <fstream>

#include <sys/stat.h>

#include "archives/numtext.h"
#include "archives/record.h"
#include "platform/dialog/colours.h"
#include "platform/dialog/cp1252.h"
#include "platform/paths/paths.h"

namespace qira::tools {

namespace fs = std::filesystem;
using dialog::Align;
using dialog::Look;

namespace {

// Upper and lower case of the Windows code page's letters.
struct CaseTables {
    std::array<unsigned char, 256> upper{}, lower{};
    CaseTables() {
        for (int c = 0; c < 256; ++c) upper[c] = lower[c] = static_cast<unsigned char>(c);
        auto pair = [this](int up, int low) {
            upper[low] = static_cast<unsigned char>(up);
            lower[up] = static_cast<unsigned char>(low);
        };
        for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
        for (int c = 0xC0; c <= 0xDE; ++c)
            if (c != 0xD7) pair(c, c + 32);
        pair(0x8A, 0x9A);
        pair(0x8C, 0x9C);
        pair(0x8E, 0x9E);
        pair(0x9F, 0xFF);
    }
};
const CaseTables kCase;

// The last column's text into `text`: a positive key (rounded)
// right-aligned in six characters, anything else (a key too large to be a
// row's place among them) as it stands.
void key_text(std::string_view field, std::string& text) {
    const double value = std::nearbyint(archives::read_number(field));
    if (!(value > 0 && value < 1e18)) {
        text.assign(archives::trim_view(field));
        return;
    }
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr;
    const size_t size = static_cast<size_t>(end - digits);
    text.assign(size < 6 ? 6 - size : 0, ' ');
    text.append(digits, size);
}

std::string without_commas(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (const char c : line)
        if (c != ',') out += c;
    return out;
}

// Whether the text holds bytes that the terminal cannot show.
bool has_unshowable(std::string_view text) {
    static const std::array<bool, 256> bad = [] {
        std::array<bool, 256> t{};
        for (int c = 0x80; c < 256; ++c) {
            const std::string s(1, static_cast<char>(c));
            t[static_cast<size_t>(c)] = dialog::cp1252_to_cp437(s) == "?";
        }
        return t;
    }();
    return std::any_of(text.begin(), text.end(), [](char c) { return bad[static_cast<unsigned char>(c)]; });
}

// The row lines that, lower-cased and without their commas, hold the
// search text (lower case), in file order. `rows` is the list file's text
// from its first row on. The text is not copied: the bytes that can start
// the search text (its first letter in either case) are found sixteen at a
// time, and from each the rest is compared with the commas skipped.
void matching_lines(std::string_view rows, std::string_view search, std::vector<std::string_view>& found) {
    found.clear();
    if (search.empty() || search.find(',') != std::string_view::npos) return;  // commas are gone
    const unsigned char* const text = reinterpret_cast<const unsigned char*>(rows.data());
    const size_t n = rows.size();
    const auto first = static_cast<unsigned char>(search[0]);
    const unsigned char first_upper = kCase.upper[first];
    size_t line_start = 0;
    size_t line_done = 0;  // hits before this belong to a line already found
    auto try_at = [&](size_t at) {
        if (at < line_done) return;
        size_t j = 1;
        for (size_t q = at + 1; j < search.size(); ++q) {
            if (q >= n) return;
            if (text[q] == ',') continue;
            if (kCase.lower[text[q]] != static_cast<unsigned char>(search[j])) return;
            ++j;
        }
        const void* end = std::memchr(text + at, '\n', n - at);
        size_t line_end = end ? static_cast<size_t>(static_cast<const unsigned char*>(end) - text) : n;
        line_done = line_end;
        if (line_end > line_start && text[line_end - 1] == '\r') --line_end;
        found.push_back(rows.substr(line_start, line_end - line_start));
    };
    size_t i = 0;
#ifdef __SSE2__
    const __m128i lower_first = _mm_set1_epi8(static_cast<char>(first));
    const __m128i upper_first = _mm_set1_epi8(static_cast<char>(first_upper));
    const __m128i line_end = _mm_set1_epi8('\n');
    // A start is kept only when the byte after it is the second letter (in
    // either case) or a comma, which the comparison skips: most bytes equal
    // to the first letter are then never tried.
    const auto second = static_cast<unsigned char>(search.size() > 1 ? search[1] : ',');
    const __m128i lower_second = _mm_set1_epi8(static_cast<char>(second));
    const __m128i upper_second = _mm_set1_epi8(static_cast<char>(kCase.upper[second]));
    const __m128i comma = _mm_set1_epi8(',');
    for (; i + 17 <= n; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + 1));
        const __m128i firsts = _mm_or_si128(_mm_cmpeq_epi8(block, lower_first), _mm_cmpeq_epi8(block, upper_first));
        const __m128i seconds = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(next, lower_second), _mm_cmpeq_epi8(next, upper_second)),
                                             _mm_cmpeq_epi8(next, comma));
        auto starts = static_cast<unsigned>(_mm_movemask_epi8(search.size() > 1 ? _mm_and_si128(firsts, seconds) : firsts));
        auto ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, line_end)));
        // Few bits are set in a block: walk them in order.
        while (starts) {
            const int bit = __builtin_ctz(starts);
            starts &= starts - 1;
            for (; ends && __builtin_ctz(ends) < bit; ends &= ends - 1)
                line_start = i + static_cast<size_t>(__builtin_ctz(ends)) + 1;
            try_at(i + static_cast<size_t>(bit));
        }
        for (; ends; ends &= ends - 1) line_start = i + static_cast<size_t>(__builtin_ctz(ends)) + 1;
    }
#endif
    for (; i < n; ++i) {
        if (text[i] == '\n') line_start = i + 1;
        else if (text[i] == first || text[i] == first_upper) try_at(i);
    }
}

// Where a line ends and the next begins.
size_t next_line(std::string_view text, size_t from) {
    const size_t end = text.find('\n', from);
    return end == std::string_view::npos ? text.size() : end + 1;
}

int colour_of(int r, int g, int b) { return dialog::nearest_colour({r, g, b}); }

}  // namespace

RerazArgs parse_reraz_args(const std::vector<std::string>& args) {
    RerazArgs a;
    auto arg = [&](size_t i) { return i < args.size() ? archives::trim(args[i]) : std::string(); };
    if (!arg(0).empty()) a.list_file = arg(0);
    if (!arg(1).empty()) a.title = arg(1);
    a.suffix = arg(2);
    return a;
}

std::string result_file_name(std::string_view suffix) {
    const std::string s = archives::trim(suffix);
    if (s.empty() || archives::read_number(s) == 0) return "SELEZ";
    return "SELEZ" + s;
}

Reraz::Layout Reraz::read_layout(const fs::path& path) {
    Layout layout;
    const std::optional<std::string> text = read_text_file(path);
    if (!text) return layout;
    const std::vector<std::string_view> lines = split_lines(*text);
    if (lines.empty()) return layout;
    for (const std::string_view name : split_fields(lines[0]))
        layout.columns.push_back({std::string(name), static_cast<int>(name.size()), Align::Left});
    layout.formats.resize(layout.columns.size());
    for (size_t j = 0; j < layout.columns.size(); ++j) layout.formats[j].width = layout.columns[j].width;
    if (lines.size() > 1 && lines[1].starts_with('~')) {
        layout.formats = parse_format_line(lines[1], layout.columns.size());
        for (size_t j = 0; j < layout.columns.size(); ++j) {
            layout.columns[j].width = layout.formats[j].width;
            layout.columns[j].align = layout.formats[j].align;
        }
    }
    return layout;
}

int Reraz::client_cols() const {
    // Widths of up to 99999 each: summed wide, the window is cut to the
    // screen anyway.
    long long sum = 0;
    for (const auto& c : layout_.columns) sum += c.span();
    // The search box stays whole however narrow the list.
    return static_cast<int>(std::clamp(sum + 2, 44LL, 1'000'000LL));
}

Reraz::Reraz(RerazArgs args, int screen_rows, int screen_cols)
    : args_(std::move(args)),
      list_path_(paths::resolve(args_.list_file)),
      result_path_(result_file_name(args_.suffix)),
      layout_(read_layout(list_path_)),
      window_(args_.title, screen_rows - 4, client_cols()) {
    ascending_flags_.assign(std::max<size_t>(1, layout_.columns.size()), false);
    ascending_flags_[0] = true;

    window_.place(screen_rows, screen_cols);
    const int rows = window_.client_rows(), cols = window_.client_cols();
    window_.add<dialog::Label>(dialog::from_pixels(10, 12, 50, 20), "Reraz");
    search_ = &window_.add<dialog::EditBox>(dialog::from_pixels(55, 7, 300, 30));
    list_ = &window_.add<dialog::ListView>(dialog::Rect{40 / 16, 0, std::max(1, rows - 63 / 16), cols});
    status_ = &window_.add<dialog::StatusBar>(dialog::Rect{rows - 1, 0, 1, cols}, std::string(kRerazHint));
    window_.focus(*list_);

    list_->set_columns(layout_.columns);
    list_->look = [this](size_t row, size_t column) { return look(row, column); };
    list_->to_screen = [](std::string_view text) { return dialog::cp1252_to_cp437(text); };
    list_->on_header_click = [this](size_t column) { header_click(column); };
    list_->on_activate = [this](std::optional<size_t> row) { choose(row); };
    search_->on_change = [this](const std::string& text) { fill(text); };

    // An old answer must never be read as this run's.
    if (!std::ofstream(result_path_, std::ios::binary | std::ios::trunc))
        problems_.push_back("Impossibile creare il file " + result_path_.string());
    fill("");
}

void Reraz::fill(std::string_view typed) {
    const bool all = typed.size() <= 2;
    const std::optional<FileStamp> shown = text_stamp_;
    const bool readable = read_list();
    // Every row of the file is shown already, in the first column's order,
    // and the file is as it was: a short search shows those rows again, so
    // they are kept as they are (status and all).
    if (all && all_rows_shown_ && readable && shown && text_stamp_ == shown) return;
    all_rows_shown_ = false;
    list_->clear_rows();
    std::string search;
    if (!all)
        for (const char c : dialog::cp437_to_cp1252(typed))
            search += static_cast<char>(kCase.lower[static_cast<unsigned char>(c)]);

    std::vector<std::string> found;
    if (!readable) {
        found.push_back("Lista non trovata: " + args_.list_file);
        text_.clear();
    }
    if (text_.empty() && found.empty()) found.push_back("Lista vuota: " + args_.list_file);
    // The header line, then the format line when there is one.
    const std::string_view text(text_);
    const size_t second = next_line(text, 0);
    const bool formatted = second < text.size() && text[second] == '~';
    rows_from_ = formatted ? next_line(text, second) : second;
    const size_t header_lines = formatted ? 2 : 1;

    // The found lines' array is kept from one keystroke to the next.
    if (all) lines_ = split_lines(text.substr(rows_from_));
    else matching_lines(text.substr(rows_from_), search, lines_);
    const std::vector<std::string_view>& lines = lines_;
    const size_t columns = layout_.columns.size();
    size_t bad_count = 0, first_bad = 0, open_line = 0;
    std::vector<std::string_view> fields;
    std::string key;
    for (size_t i = 0; i < lines.size(); ++i) {
        bool open_quote = false;
        split_fields(lines[i], fields, &open_quote);
        if (open_quote && !open_line) open_line = i + header_lines + 1;
        if (fields.size() != columns && !(bad_count++)) first_bad = i + header_lines + 1;
        list_->start_row();
        for (size_t j = 0; j < columns; ++j) {
            if (j >= fields.size()) {
                list_->add_text({});
            } else if (j + 1 == columns) {
                key_text(fields[j], key);
                list_->add_text(key);
            } else {
                list_->add_text(archives::trim_view(fields[j]));
            }
        }
    }
    sort_by(0, true);

    // What the file got wrong is told once, from the fill that reads every
    // row; a narrowed list keeps that message.
    if (all) {
        if (bad_count)
            found.push_back(std::to_string(bad_count) + " righe con un numero di campi diverso dall'intestazione (la prima: riga " +
                            std::to_string(first_bad) + ")");
        if (open_line) found.push_back("Virgolette non chiuse alla riga " + std::to_string(open_line));
        if (has_unshowable(text_)) found.push_back("Caratteri non visualizzabili mostrati come ?");
        found.insert(found.begin(), problems_.begin(), problems_.end());
        std::string message;
        for (const std::string& f : found) message += (message.empty() ? "" : "; ") + f;
        status_->set_text(message.empty() ? std::string(kRerazHint) : dialog::cp1252_to_cp437(message));
        all_rows_shown_ = readable;
    }
}

// Reads the list file into text_ unless it is the one already read: the
// same file, of the same size, neither written nor changed since.
bool Reraz::read_list() {
    struct stat st {};
    if (::stat(list_path_.c_str(), &st) != 0) {
        text_stamp_.reset();
        return false;
    }
    // Taken before the read: a write during it is seen at the next fill.
    const FileStamp stamp{static_cast<std::uintmax_t>(st.st_dev), static_cast<std::uintmax_t>(st.st_ino),
                          static_cast<std::intmax_t>(st.st_size), static_cast<std::intmax_t>(st.st_mtim.tv_sec),
                          static_cast<std::intmax_t>(st.st_mtim.tv_nsec), static_cast<std::intmax_t>(st.st_ctim.tv_sec),
                          static_cast<std::intmax_t>(st.st_ctim.tv_nsec)};
    if (text_stamp_ && *text_stamp_ == stamp) return true;
    text_stamp_.reset();
    if (!read_text_file(list_path_, text_)) return false;
    text_stamp_ = stamp;
    return true;
}

void Reraz::sort_by(size_t column, bool ascending) {
    // Each row's text upper-cased into one shared text, so that two keys
    // compare code by code; most pairs differ in their first sixteen bytes,
    // compared as two numbers (the bytes past a short key count as 0).
    const size_t n = list_->row_count();
    sort_text_.clear();
    sort_keys_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const dialog::ListView::Row row = list_->row(i);
        const std::string_view cell = column < row.size() ? row[column] : std::string_view();
        SortKey& key = sort_keys_[i];
        key.from = sort_text_.size();
        key.size = cell.size();
        key.row = i;
        sort_text_.resize(key.from + cell.size());
        char* out = sort_text_.data() + key.from;
        for (size_t k = 0; k < cell.size(); ++k) out[k] = static_cast<char>(kCase.upper[static_cast<unsigned char>(cell[k])]);
        for (size_t h = 0; h < 2; ++h) {
            key.head[h] = 0;
            for (size_t k = 8 * h; k < 8 * h + 8; ++k)
                key.head[h] = key.head[h] << 8 | (k < cell.size() ? static_cast<unsigned char>(out[k]) : 0u);
        }
    }
    const std::string_view keys(sort_text_);
    auto compare = [keys](const SortKey& a, const SortKey& b) -> int {
        if (a.head[0] != b.head[0]) return a.head[0] < b.head[0] ? -1 : 1;
        if (a.head[1] != b.head[1]) return a.head[1] < b.head[1] ? -1 : 1;
        // The first sixteen bytes are the same: a key that ends within them
        // is the shorter (or the same) one, else the bytes after them decide.
        if (a.size <= 16 || b.size <= 16) return a.size < b.size ? -1 : a.size > b.size ? 1 : 0;
        return keys.substr(a.from + 16, a.size - 16).compare(keys.substr(b.from + 16, b.size - 16));
    };
    // Equal texts keep the order they had: their places decide, which
    // spares the sort the buffer a stable sort allocates each time.
    std::sort(sort_keys_.begin(), sort_keys_.end(), [&compare, ascending](const SortKey& a, const SortKey& b) {
        const int c = compare(a, b);
        if (c != 0) return ascending ? c < 0 : c > 0;
        return a.row < b.row;
    });
    sort_order_.resize(n);
    for (size_t i = 0; i < n; ++i) sort_order_[i] = sort_keys_[i].row;
    list_->reorder(sort_order_);
}

void Reraz::header_click(size_t column) {
    if (column >= ascending_flags_.size()) return;
    const bool ascending = !ascending_flags_[column];
    ascending_flags_[column] = ascending;
    sort_by(column, ascending);
    all_rows_shown_ = false;  // in another order now
}

void Reraz::choose(std::optional<size_t> row) {
    // Nothing selected: nothing chosen, and the result file stays empty.
    if (row && *row < list_->row_count() && !layout_.columns.empty()) {
        const std::string key = archives::trim(list_->row(*row).back());
        const double position = std::nearbyint(archives::read_number(key));
        // Every row line, shown or not, is the stored row of its place.
        const std::vector<std::string_view> stored_rows = split_lines(std::string_view(text_).substr(rows_from_));
        std::string stored;
        if (position >= 1 && position <= static_cast<double>(stored_rows.size()))
            stored = without_commas(stored_rows[static_cast<size_t>(position) - 1]);
        std::ofstream out(result_path_, std::ios::binary | std::ios::trunc);
        out << key << "\r\n" << stored << "\r\n";
        out.close();
        if (!out) {
            status_->set_text("Impossibile scrivere il file " + result_path_.string());
            return;
        }
    }
    window_.end(dialog::Result::Ok);
}

Look Reraz::look(size_t row, size_t column) const {
    static const int light_cyan = colour_of(224, 255, 255), white = colour_of(255, 255, 255);
    Look l;
    l.foreground = colour_of(0, 0, 0);
    l.background = row % 2 == 0 ? light_cyan : white;
    if (column < layout_.formats.size()) {
        const ColumnFormat& f = layout_.formats[column];
        switch (f.colour) {
            case 'G': l.background = colour_of(255, 255, 0); break;
            case 'g': l.background = colour_of(255, 255, 224); break;
            case 'R': l.background = colour_of(255, 0, 0); l.foreground = white; break;
            case 'r': l.background = colour_of(255, 160, 122); break;
            case 'C': l.background = colour_of(0, 255, 255); break;
            case 'c': l.background = colour_of(127, 255, 212); break;
            default: break;
        }
        l.bold = f.style == 'B';
        l.italic = f.style == 'I';
    }
    return l;
}

dialog::Result Reraz::run(console::Console& console) {
    console.set_title(args_.title);
    return window_.run(console);
}

}  // namespace qira::tools
