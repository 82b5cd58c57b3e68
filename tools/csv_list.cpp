#include "tools/csv_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/pcl.h"

namespace qira::tools {

bool FieldCursor::next(std::string_view& field) {
    if (done_) return false;
    const size_t n = line_.size();
    size_t i = at_;
    while (i < n && line_[i] == ' ') ++i;
    if (i < n && line_[i] == '"') {
        const size_t close = line_.find('"', i + 1);
        if (close == std::string_view::npos) {
            open_quote_ = true;
            done_ = true;
            field = line_.substr(i + 1);
            return true;
        }
        field = line_.substr(i + 1, close - i - 1);
        i = line_.find(',', close + 1);
    } else {
        const size_t comma = line_.find(',', i);
        size_t stop = comma == std::string_view::npos ? n : comma;
        while (stop > i && line_[stop - 1] == ' ') --stop;
        field = line_.substr(i, stop - i);
        i = comma;
    }
    // Past the comma another field follows, empty if need be.
    if (i == std::string_view::npos) done_ = true;
    else at_ = i + 1;
    return true;
}

void split_fields(std::string_view line, std::vector<std::string_view>& fields, bool* open_quote) {
    fields.clear();
    FieldCursor cursor(line);
    for (std::string_view field; cursor.next(field);) fields.push_back(field);
    if (open_quote) *open_quote = cursor.open_quote();
}

std::vector<std::string_view> split_fields(std::string_view line, bool* open_quote) {
    std::vector<std::string_view> fields;
    split_fields(line, fields, open_quote);
    return fields;
}

bool read_text_file(const std::filesystem::path& path, std::string& text) {
    // A regular file only: a folder opens as a stream of unbounded size.
    return framework::read_whole_file(path, text);
}

std::optional<std::string> read_text_file(const std::filesystem::path& path) {
    std::string text;
    if (!read_text_file(path, text)) return std::nullopt;
    return text;
}

namespace {

// Whether a text holds a byte a list field must mend: a comma, a double
// quote or a control character. Lists hold thousands of rows, so the bytes
// are looked at eight at a time: in a word, a byte below 0x20 or equal to
// one of the others shows as its high bit set in the tests below (exact
// for telling whether there is any such byte, bytes of 0x80 up excluded).
bool needs_mending(std::string_view text) {
    constexpr uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    auto has_zero = [&](uint64_t x) { return (x - ones) & ~x & highs; };
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t x;
        std::memcpy(&x, text.data() + i, 8);
        const uint64_t below_blank = (x - ones * 0x20) & ~x & highs;
        if (below_blank | has_zero(x ^ (ones * ',')) | has_zero(x ^ (ones * '"')) | has_zero(x ^ (ones * 0x7F)))
            return true;
    }
    for (; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u == ',' || u == '"' || u < 0x20 || u == 0x7F) return true;
    }
    return false;
}

}  // namespace

void append_list_field(std::string& out, std::string_view text, char comma) {
    // Most fields need no mending: copied at one go.
    if (!needs_mending(text)) {
        out.append(text);
        return;
    }
    // Otherwise mended in place after the copy (a dropped comma closes up).
    size_t to = out.size();
    out.append(text);
    for (size_t from = to; from < out.size(); ++from) {
        char c = out[from];
        const auto u = static_cast<unsigned char>(c);
        if (c == ',') {
            if (!comma) continue;
            c = comma;
        } else if (c == '"') {
            c = '\'';
        } else if (u < 0x20 || u == 0x7F) {
            c = ' ';
        }
        out[to++] = c;
    }
    out.resize(to);
}

std::string list_field(std::string_view text, char comma) {
    std::string out;
    out.reserve(text.size());
    append_list_field(out, text, comma);
    return out;
}

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        if (end > start && text[end - 1] == '\r') --end;
        lines.push_back(text.substr(start, end - start));
        start = next;
    }
    return lines;
}

ColumnFormat parse_format_field(std::string_view field) {
    ColumnFormat f;
    size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;  // read as a number: blanks first
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9' && f.width < 100000; ++i)
        f.width = f.width * 10 + (field[i] - '0');
    for (const char c : field) {
        switch (c) {
            case '>': f.align = dialog::Align::Right; break;
            case '|': f.align = dialog::Align::Centre; break;
            case 'G': case 'g': case 'R': case 'r': case 'C': case 'c': f.colour = c; break;
            case 'B': case 'I': f.style = c; break;
            default: break;
        }
    }
    return f;
}

std::vector<ColumnFormat> parse_format_line(std::string_view line, size_t columns) {
    std::string plain;
    for (const char c : line)
        if (c != '~') plain += c;
    const std::vector<std::string_view> fields = split_fields(plain);
    std::vector<ColumnFormat> formats(columns);
    for (size_t j = 0; j < columns && j < fields.size(); ++j) formats[j] = parse_format_field(fields[j]);
    return formats;
}

}  // namespace qira::tools
