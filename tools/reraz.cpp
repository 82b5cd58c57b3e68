#include "tools/reraz.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "archives/numtext.h"
#include "platform/dialog/colours.h"
#include "platform/dialog/cp1252.h"
#include "platform/paths/paths.h"

namespace qira::tools {

namespace fs = std::filesystem;
using dialog::Align;
using dialog::Look;

namespace {

std::string trimmed(std::string_view s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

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

// Both texts upper-cased, then compared code by code.
int compare_upper(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int x = kCase.upper[static_cast<unsigned char>(a[i])];
        const int y = kCase.upper[static_cast<unsigned char>(b[i])];
        if (x != y) return x - y;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// The last column's text: a positive key (rounded) right-aligned in six
// characters, anything else as it stands.
std::string key_text(std::string_view field) {
    const double value = std::nearbyint(archives::read_number(field));
    if (!(value > 0)) return trimmed(field);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%6.0f", value);
    return buf;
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

int colour_of(int r, int g, int b) { return dialog::nearest_colour({r, g, b}); }

}  // namespace

RerazArgs parse_reraz_args(const std::vector<std::string>& args) {
    RerazArgs a;
    auto arg = [&](size_t i) { return i < args.size() ? trimmed(args[i]) : std::string(); };
    if (!arg(0).empty()) a.list_file = arg(0);
    if (!arg(1).empty()) a.title = arg(1);
    a.suffix = arg(2);
    return a;
}

std::string result_file_name(std::string_view suffix) {
    const std::string s = trimmed(suffix);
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
    int sum = 0;
    for (const auto& c : layout_.columns) sum += c.width;
    // The search box stays whole however narrow the list.
    return std::max(sum + 2, 44);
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
    list_->clear_rows();
    stored_.clear();
    const bool all = typed.size() <= 2;
    std::string search;
    if (!all)
        for (const char c : dialog::cp437_to_cp1252(typed))
            search += static_cast<char>(kCase.lower[static_cast<unsigned char>(c)]);

    std::vector<std::string> found;
    std::optional<std::string> text = read_text_file(list_path_);
    if (!text) {
        found.push_back("Lista non trovata: " + args_.list_file);
        text.emplace();
    }
    text_ = std::move(*text);
    const std::vector<std::string_view> lines = split_lines(text_);
    if (lines.empty() && found.empty()) found.push_back("Lista vuota: " + args_.list_file);

    const size_t columns = layout_.columns.size();
    const size_t first = lines.size() > 1 && lines[1].starts_with('~') ? 2 : 1;
    if (lines.size() > first) stored_.assign(lines.begin() + static_cast<long>(first), lines.end());

    size_t bad_count = 0, first_bad = 0, open_line = 0;
    std::vector<std::string_view> fields;
    std::string plain;
    for (size_t i = 0; i < stored_.size(); ++i) {
        const std::string_view line = stored_[i];
        if (!all) {
            plain.clear();
            for (const char c : line)
                if (c != ',') plain += static_cast<char>(kCase.lower[static_cast<unsigned char>(c)]);
            if (plain.find(search) == std::string::npos) continue;
        }
        bool open_quote = false;
        split_fields(line, fields, &open_quote);
        if (open_quote && !open_line) open_line = i + first + 1;
        if (fields.size() != columns && !(bad_count++)) first_bad = i + first + 1;
        dialog::ListView::Row row(columns);
        for (size_t j = 0; j < columns && j < fields.size(); ++j)
            row[j] = j + 1 == columns ? key_text(fields[j]) : trimmed(fields[j]);
        list_->add_row(std::move(row));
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
    }
}

void Reraz::sort_by(size_t column, bool ascending) {
    list_->sort([column, ascending](const dialog::ListView::Row& a, const dialog::ListView::Row& b) {
        const std::string_view x = column < a.size() ? std::string_view(a[column]) : std::string_view();
        const std::string_view y = column < b.size() ? std::string_view(b[column]) : std::string_view();
        const int c = compare_upper(x, y);
        return ascending ? c < 0 : c > 0;
    });
}

void Reraz::header_click(size_t column) {
    if (column >= ascending_flags_.size()) return;
    const bool ascending = !ascending_flags_[column];
    ascending_flags_[column] = ascending;
    sort_by(column, ascending);
}

void Reraz::choose(std::optional<size_t> row) {
    // Nothing selected: nothing chosen, and the result file stays empty.
    if (row && *row < list_->row_count() && !layout_.columns.empty()) {
        const std::string key = trimmed(list_->row(*row).back());
        const double position = std::nearbyint(archives::read_number(key));
        std::string stored;
        if (position >= 1 && position <= static_cast<double>(stored_.size()))
            stored = without_commas(stored_[static_cast<size_t>(position) - 1]);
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
