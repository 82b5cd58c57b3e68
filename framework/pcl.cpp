#include "framework/pcl.h"
#include "framework/pcl_grid.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>

#include "framework/pdf_writer.h"
#include "platform/console/console.h"

namespace fs = std::filesystem;

namespace qira::framework {

namespace {

constexpr char ESC = 27;
constexpr double points_per_inch = 72.0;
// The most pages one PDF of the writer can hold (its page list is one array).
constexpr size_t kMostPages = 32767;

// What the reader leaves for the writer: per page, runs of text and the
// box-drawing shapes, in points from the page's top-left corner.
struct TextRun {
    double x = 0, baseline = 0, size = 12, advance = 7.2;
    bool bold = false, italic = false, underline = false;
    std::string text;  // WinAnsi bytes
};

struct Shape {
    enum Kind { line, fill } kind = line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a line's ends, or a fill's corners
    double gray = 0;
    double width = 0;
};

struct Page {
    double width = 0, height = 0;
    std::vector<TextRun> runs;
    std::vector<Shape> shapes;
};

struct PaperSize {
    double width, height;                   // portrait, in points
    double portrait_offset, landscape_offset;  // left edge of the logical page
};

// A4, and letter for &l2A; the logical page's offsets from the paper's
// left edge are those of a PCL printer (142 and 118 dots at 600 dpi on A4).
constexpr PaperSize a4{a4_width, a4_height, 142 * 72.0 / 600, 118 * 72.0 / 600};
constexpr PaperSize letter{612, 792, 150 * 72.0 / 600, 120 * 72.0 / 600};

// Code page 437 byte to the WinAnsi byte of the base-14 fonts; 0 when the
// character has none there (box drawing, blocks, Greek, symbols).
std::array<unsigned char, 256> make_winansi_table() {
    std::array<unsigned char, 256> table{};
    const std::u32string_view cp437 = console::cp437_table();
    for (int b = 0; b < 256; ++b) {
        const char32_t u = cp437[b];
        if (b >= 32 && b < 127) table[b] = static_cast<unsigned char>(b);
        else if (b >= 128 && u >= 0xA0 && u <= 0xFF) table[b] = static_cast<unsigned char>(u);
        else if (u == 0x0192) table[b] = 0x83;  // florin
    }
    return table;
}

// The arms of the box-drawing characters 0xB3 to 0xDA: up, right, down and
// left, each 0 none, 1 single, 2 double.
constexpr std::array<const char*, 0xDA - 0xB3 + 1> box_arms = {
    "1010", "1011", "1012", "2021", "0021", "0012", "2022", "2020", "0022", "2002",
    "2001", "1002", "0011", "1100", "1101", "0111", "1110", "0101", "1111", "1210",
    "2120", "2200", "0220", "2202", "0222", "2220", "0202", "2222", "1202", "2101",
    "0212", "0121", "2100", "1200", "0210", "0120", "2121", "1212", "1001", "0110"};

class Reader {
public:
    explicit Reader(std::string_view pcl) : in_(pcl) { reset(); }

    PclConversion run(std::vector<Page>& pages) {
        PclConversion result;
        while (pos_ < in_.size()) {
            const unsigned char c = static_cast<unsigned char>(in_[pos_]);
            if (c == 0) {
                result.message = "File di stampa danneggiato: byte NUL alla posizione " +
                                 std::to_string(pos_ + 1);
                return result;
            }
            if (c == ESC) {
                if (!escape(result)) return result;
                continue;
            }
            ++pos_;
            control_or_text(c);
        }
        eject();
        if (pages_.empty()) {
            // A print file with nothing to print still gives one (blank) page.
            start_page();
            pages_.push_back(std::move(page_));
        }
        pages = std::move(pages_);
        result.ok = true;
        result.pages = static_cast<int>(pages.size());
        return result;
    }

private:
    // Printer reset (ESC E): the defaults of a PCL printer with A4 paper.
    void reset() {
        eject();
        paper_ = a4;
        landscape_ = false;
        pitch_ = 10;
        hmi_ = points_per_inch / pitch_;
        vmi_ = points_per_inch / 6;
        top_margin_ = 0.5 * points_per_inch;
        left_margin_ = 0;
        bold_ = italic_ = underline_ = false;
        start_page();
    }

    double page_width() const { return landscape_ ? paper_.height : paper_.width; }
    double page_height() const { return landscape_ ? paper_.width : paper_.height; }
    double offset() const { return landscape_ ? paper_.landscape_offset : paper_.portrait_offset; }
    double font_size() const { return 120.0 / pitch_; }
    double first_baseline() const { return top_margin_ + 0.75 * vmi_; }

    void start_page() {
        page_ = Page{};
        page_.width = page_width();
        page_.height = page_height();
        marked_ = false;
        x_ = left_margin_ * hmi_;
        y_ = first_baseline();
        run_open_ = false;
    }

    // Finishes the current page when anything was put on it.
    void eject() {
        if (marked_) pages_.push_back(std::move(page_));
        marked_ = false;
        start_page();
    }

    void control_or_text(unsigned char c) {
        switch (c) {
            case '\r': x_ = left_margin_ * hmi_; run_open_ = false; return;
            case '\n':
                y_ += vmi_;
                run_open_ = false;
                if (y_ > page_height()) eject();
                return;
            case '\f': marked_ = true; eject(); return;
            case '\b': x_ = std::max(0.0, x_ - hmi_); run_open_ = false; return;
            case '\t': {
                const double tab = 8 * hmi_;
                x_ = (std::floor(x_ / tab + 1e-9) + 1) * tab;
                run_open_ = false;
                return;
            }
            default: break;
        }
        if (c < 32 || c == 127) return;  // SO, SI, DC2 and the like print nothing
        put_char(c);
    }

    void put_char(unsigned char c) {
        static const std::array<unsigned char, 256> winansi = make_winansi_table();
        const double left = offset() + x_;
        if (left < page_width()) {
            marked_ = true;
            if (c >= 0xB0 && c <= 0xDF && winansi[c] == 0) {
                draw_block(c, left);
                run_open_ = false;
            } else {
                const unsigned char w = winansi[c] ? winansi[c] : '?';
                if (!run_open_ || page_.runs.empty()) {
                    TextRun run;
                    run.x = left;
                    run.baseline = y_;
                    run.size = font_size();
                    run.advance = hmi_;
                    run.bold = bold_;
                    run.italic = italic_;
                    run.underline = underline_;
                    page_.runs.push_back(std::move(run));
                    run_open_ = true;
                }
                page_.runs.back().text.push_back(static_cast<char>(w));
            }
        }
        x_ += hmi_;
    }

    // Box drawing and blocks drawn in the character's cell.
    void draw_block(unsigned char c, double left) {
        const double top = y_ - 0.75 * vmi_, bottom = y_ + 0.25 * vmi_;
        const double right = left + hmi_;
        const double cx = left + hmi_ / 2, cy = (top + bottom) / 2;
        auto fill = [&](double x1, double y1, double x2, double y2, double gray) {
            page_.shapes.push_back({Shape::fill, x1, y1, x2, y2, gray, 0});
        };
        switch (c) {
            case 0xB0: fill(left, top, right, bottom, 0.75); return;
            case 0xB1: fill(left, top, right, bottom, 0.5); return;
            case 0xB2: fill(left, top, right, bottom, 0.25); return;
            case 0xDB: fill(left, top, right, bottom, 0); return;
            case 0xDC: fill(left, cy, right, bottom, 0); return;
            case 0xDD: fill(left, top, cx, bottom, 0); return;
            case 0xDE: fill(cx, top, right, bottom, 0); return;
            case 0xDF: fill(left, top, right, cy, 0); return;
            default: break;
        }
        if (c < 0xB3 || c > 0xDA) return;
        const char* arms = box_arms[c - 0xB3];
        const double width = std::max(0.4, hmi_ / 12);
        const double gap = std::min(hmi_, vmi_) / 6;
        auto line = [&](double x1, double y1, double x2, double y2) {
            page_.shapes.push_back({Shape::line, x1, y1, x2, y2, 0, width});
        };
        // Up and down arms run vertically through the centre, left and
        // right horizontally; a double arm is two lines either side.
        const double ends[4][2] = {{cy, top}, {cx, right}, {cy, bottom}, {cx, left}};
        for (int arm = 0; arm < 4; ++arm) {
            const int kind = arms[arm] - '0';
            if (kind == 0) continue;
            const bool vertical = arm % 2 == 0;
            const double from = ends[arm][0], to = ends[arm][1];
            for (int k = 0; k < kind; ++k) {
                const double shift = kind == 2 ? (k == 0 ? -gap : gap) : 0;
                if (vertical) line(cx + shift, from, cx + shift, to);
                else line(from, cy + shift, to, cy + shift);
            }
        }
    }

    // One escape sequence from ESC on. Two-character sequences (ESC E,
    // ESC 9 ...) and parameterised ones: ESC, a parameter character
    // (33-47), an optional group character (96-126), then values with
    // their parameter characters, lower case continuing the sequence and
    // upper case ending it. Blanks before a value are allowed, as some
    // layouts write the number with a leading blank, and so are blanks
    // after it.
    bool escape(PclConversion& result) {
        const size_t start = pos_;
        ++pos_;
        if (pos_ >= in_.size()) return truncated(result, start);
        const unsigned char p = static_cast<unsigned char>(in_[pos_]);
        if (p >= 48 && p <= 126) {
            ++pos_;
            if (p == 'E') reset();
            else if (p != '9' && p != '=' && p != 'Y' && p != 'Z')
                unknown(result, start);
            return true;
        }
        if (p < 33 || p > 47) {
            unknown(result, start);  // ESC followed by a control character: ESC alone
            return true;
        }
        ++pos_;
        char group = 0;
        if (pos_ < in_.size()) {
            const unsigned char g = static_cast<unsigned char>(in_[pos_]);
            if (g >= 96 && g <= 126) group = static_cast<char>(g), ++pos_;
        }
        for (;;) {
            while (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
            const size_t value_start = pos_;
            if (pos_ < in_.size() && (in_[pos_] == '+' || in_[pos_] == '-')) ++pos_;
            while (pos_ < in_.size() && (std::isdigit(static_cast<unsigned char>(in_[pos_])) ||
                                         in_[pos_] == '.'))
                ++pos_;
            const std::string value(in_.substr(value_start, pos_ - value_start));
            // Blanks between the value and its parameter character, as the
            // font selection of a form overlay writes them (ESC ( 612  X).
            while (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
            if (pos_ >= in_.size()) return truncated(result, start);
            const unsigned char t = static_cast<unsigned char>(in_[pos_]);
            if (t < 64 || t > 126) {
                // Not a parameter character: the sequence ends here and the
                // byte is read again as text or control.
                unknown(result, start);
                return true;
            }
            ++pos_;
            const bool last = t < 96;
            const char command = static_cast<char>(last ? t : t - 32);
            if (command == 'W' || (p == '&' && group == 'p' && command == 'X')) {
                // Commands followed by that many bytes of data: raster rows,
                // font headers, transparent data; none of them is text here.
                const double count = value.empty() ? 0 : std::max(0.0, std::strtod(value.c_str(), nullptr));
                if (count > static_cast<double>(in_.size() - pos_)) return truncated(result, start);
                pos_ += static_cast<size_t>(count);
                unknown_if(result, start, !(p == '*' && (group == 'b' || group == 'c')));
            } else if (const Command done = apply(static_cast<char>(p), group, command, value);
                       done == Command::unknown) {
                unknown(result, start);
            } else if (done == Command::out_of_range) {
                out_of_range(result, start);
            }
            if (last) return true;
        }
    }

    bool truncated(PclConversion& result, size_t start) {
        result.message = "File di stampa troncato: sequenza di escape incompleta alla posizione " +
                         std::to_string(start + 1);
        return false;
    }

    void unknown(PclConversion& result, size_t start) { unknown_if(result, start, true); }

    void out_of_range(PclConversion& result, size_t start) {
        result.warnings.push_back("Valore fuori misura ignorato alla posizione " + std::to_string(start + 1) + ": " +
                                  shown_escape(start));
    }

    std::string shown_escape(size_t start) const {
        std::string shown = "ESC";
        for (size_t i = start + 1; i < pos_ && i < start + 16; ++i) shown.push_back(in_[i]);
        return shown;
    }

    void unknown_if(PclConversion& result, size_t start, bool report) {
        if (!report) return;
        result.warnings.push_back("Sequenza di escape sconosciuta ignorata alla posizione " +
                                  std::to_string(start + 1) + ": " + shown_escape(start));
    }

    static std::optional<double> number(const std::string& value) {
        if (value.empty()) return 0.0;
        char* end = nullptr;
        const double v = std::strtod(value.c_str(), &end);
        if (end == value.c_str()) return std::nullopt;
        return v;
    }

    enum class Command { done, unknown, out_of_range };

    // A value that selects (orientation, paper, style) as a whole number;
    // none when it is too large to be one.
    static std::optional<int> selector(double v) {
        if (!(std::fabs(v) < 32768)) return std::nullopt;
        return static_cast<int>(v);
    }

    // Whether text in a font of `size` points on cells `advance` points
    // wide can be drawn: the PDF writer takes sizes up to 600 points and
    // a character spacing (the cell less Courier's 0.6 em) of -30 to 300.
    static bool drawable(double size, double advance) {
        const double spacing = advance - 0.6 * size;
        return size > 0 && size <= 600 && spacing >= -30 && spacing <= 300;
    }

    // One command of a sequence: done, not one we know, or one whose value
    // cannot be printed (skipped, the settings as they were).
    Command apply(char p, char group, char command, const std::string& value) {
        const std::optional<double> v = number(value);
        if (!v) return Command::unknown;
        if (!std::isfinite(*v)) return Command::out_of_range;
        run_open_ = false;  // what follows may print with another font, pitch or underline
        const bool relative = !value.empty() && (value[0] == '+' || value[0] == '-');
        if (p == '&' && group == 'l') {
            switch (command) {
                case 'O': {
                    const std::optional<int> orientation = selector(*v);
                    if (!orientation) return Command::out_of_range;
                    const bool landscape = *orientation % 2 == 1;
                    eject();
                    landscape_ = landscape;
                    top_margin_ = 0.5 * points_per_inch;
                    start_page();
                    return Command::done;
                }
                case 'A':
                    if (!selector(*v)) return Command::out_of_range;
                    eject();
                    paper_ = *selector(*v) == 2 ? letter : a4;
                    start_page();
                    return Command::done;
                case 'E': top_margin_ = *v * vmi_; y_ = first_baseline(); return Command::done;
                case 'C': vmi_ = *v * points_per_inch / 48; return Command::done;
                case 'D': if (*v > 0) vmi_ = points_per_inch / *v; return Command::done;
                case 'L': case 'F': case 'X': case 'H': case 'S': case 'P': return Command::done;
                default: return Command::unknown;
            }
        }
        if (p == '&' && group == 'a') {
            switch (command) {
                case 'R': move_y(first_baseline() + *v * vmi_, *v * vmi_, relative); return Command::done;
                case 'C': move_x(*v * hmi_, relative); return Command::done;
                case 'H': move_x(*v * points_per_inch / 720, relative); return Command::done;
                case 'V': {
                    const double dots = *v * points_per_inch / 720;
                    move_y(top_margin_ + dots, dots, relative);
                    return Command::done;
                }
                case 'L': left_margin_ = std::max(0.0, *v); return Command::done;
                case 'M': case 'P': return Command::done;
                default: return Command::unknown;
            }
        }
        if (p == '&' && group == 'k') {
            if (command == 'H') {
                if (*v <= 0) return Command::done;
                const double hmi = *v * points_per_inch / 120;
                if (!drawable(font_size(), hmi)) return Command::out_of_range;
                hmi_ = hmi;
                return Command::done;
            }
            return command == 'G' || command == 'S' ? Command::done : Command::unknown;
        }
        if (p == '&' && group == 'd') {
            if (command == 'D') { underline_ = true; return Command::done; }
            if (command == '@') { underline_ = false; return Command::done; }
            return Command::unknown;
        }
        if (p == '(' && group == 's') {
            switch (command) {
                case 'H':
                    if (*v <= 0) return Command::done;
                    if (!drawable(120.0 / *v, points_per_inch / *v)) return Command::out_of_range;
                    pitch_ = *v, hmi_ = points_per_inch / pitch_;
                    return Command::done;
                case 'S':
                    if (!selector(*v)) return Command::out_of_range;
                    italic_ = *selector(*v) & 1;
                    return Command::done;
                case 'B': bold_ = *v > 0; return Command::done;
                case 'T': case 'P': case 'V': return Command::done;
                default: return Command::unknown;
            }
        }
        // Symbol set and font id of the primary or secondary font
        // (ESC ( 10U, ESC ( 3@, ESC ) 0N ...): the text stays code page 437.
        if ((p == '(' || p == ')') && group == 0) return Command::done;
        if (p == ')' && group == 's') return command != 'W' ? Command::done : Command::unknown;
        if (p == '*' && group == 't' && command == 'R') return Command::done;
        // Soft-font management (font number, character code, font control),
        // as the soft font sent ahead of the receipts and forms writes it:
        // nothing to draw.
        if (p == '*' && group == 'c' && (command == 'D' || command == 'E' || command == 'F')) return Command::done;
        if (p == '*' && group == 'p' && (command == 'X' || command == 'Y')) {
            const double dots = *v * points_per_inch / 300;
            if (command == 'X') move_x(dots, relative);
            else move_y(dots, dots, relative);
            return Command::done;
        }
        return Command::unknown;
    }

    void move_x(double to, bool relative) { x_ = std::max(0.0, relative ? x_ + to : to); }

    // Rows count from the first line under the top margin (row 0).
    void move_y(double absolute, double delta, bool relative) {
        y_ = std::max(0.0, relative ? y_ + delta : absolute);
    }

    std::string_view in_;
    size_t pos_ = 0;
    std::vector<Page> pages_;
    Page page_;
    bool marked_ = false;
    PaperSize paper_ = a4;
    bool landscape_ = false;
    double pitch_ = 10, hmi_ = 7.2, vmi_ = 12, top_margin_ = 36, left_margin_ = 0;
    double x_ = 0, y_ = 0;
    bool bold_ = false, italic_ = false, underline_ = false;
    bool run_open_ = false;
};

// A PDF literal string of WinAnsi bytes: brackets and backslashes
// escaped, control bytes in octal (a raw CR would be read as LF).
void append_string(std::string& out, std::string_view text) {
    out += '(';
    for (unsigned char c : text) {
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 32 || c == 127) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += ')';
}

// The drawing of one page: box shapes first, then the text runs in
// Courier, each with the character spacing that keeps it on its PCL
// columns, and their underlines. Settings (line width, grey, font, spacing)
// are written only when they change.
std::string draw_page(const Page& p, unsigned& fonts) {
    std::string out;
    out.reserve(64 * (p.runs.size() + p.shapes.size()) + 64);
    double width = 1, gray = 0;
    auto number = [&](double v) {
        append_pdf_number(out, v);
        out += ' ';
    };
    auto y = [&](double from_top) { return p.height - from_top; };
    auto line_width = [&](double w) {
        if (w == width) return;
        width = w;
        number(w);
        out += "w\n";
    };
    auto fill_gray = [&](double g) {
        if (g == gray) return;
        gray = g;
        number(g);
        out += "g\n";
    };
    for (const Shape& s : p.shapes) {
        if (s.kind == Shape::fill) {
            fill_gray(s.gray);
            number(s.x1), number(y(s.y2)), number(s.x2 - s.x1), number(s.y2 - s.y1);
            out += "re f\n";
        } else {
            line_width(s.width);
            number(s.x1), number(y(s.y1));
            out += "m ";
            number(s.x2), number(y(s.y2));
            out += "l S\n";
        }
    }
    fill_gray(0);
    int font = -1;
    double size = -1, spacing = 0;
    for (const TextRun& r : p.runs) {
        const int k = (r.bold ? 1 : 0) + (r.italic ? 2 : 0);
        fonts |= 1u << k;
        out += "BT\n";
        if (k != font || r.size != size) {
            font = k, size = r.size;
            out += "/F";
            out += static_cast<char>('1' + k);
            out += ' ';
            number(r.size);
            out += "Tf\n";
        }
        // Courier's glyphs are 0.6 em wide; the rest of the cell is
        // character spacing, so each character keeps its PCL column.
        if (const double s = r.advance - 0.6 * r.size; s != spacing) {
            spacing = s;
            number(s);
            out += "Tc\n";
        }
        number(r.x), number(y(r.baseline));
        out += "Td\n";
        append_string(out, r.text);
        out += " Tj\nET\n";
        if (r.underline) {
            const double under = r.baseline + r.size * 0.15;
            line_width(r.size * 0.06);
            number(r.x), number(y(under));
            out += "m ";
            number(r.x + r.advance * static_cast<double>(r.text.size())), number(y(under));
            out += "l S\n";
        }
    }
    return out;
}

}  // namespace

PclConversion pcl_pages(std::string_view pcl, std::vector<PdfPage>& out) {
    std::vector<Page> pages;
    PclConversion result = Reader(pcl).run(pages);
    if (!result.ok) return result;
    if (pages.size() > kMostPages) {
        result.ok = false;
        result.message = "Stampa troppo lunga per un solo PDF: " + std::to_string(pages.size()) +
                         " pagine (al massimo " + std::to_string(kMostPages) + ")";
        return result;
    }
    out.clear();
    out.reserve(pages.size());
    for (const Page& p : pages) {
        PdfPage page;
        page.width = p.width;
        page.height = p.height;
        page.content = flate(draw_page(p, page.fonts));
        out.push_back(std::move(page));
    }
    return result;
}

PclConversion pcl_to_pdf(std::string_view pcl, const fs::path& pdf, std::string* bytes) {
    // The new PDF replaces what stands at its path in one rename, and only
    // once it is whole: a failure leaves that path as it was.
    std::error_code ec;
    if (fs::is_directory(pdf, ec)) {
        PclConversion refused;
        refused.message = "Il PDF da scrivere e' una cartella: " + pdf.string();
        return refused;
    }
    std::vector<PdfPage> pages;
    PclConversion result = pcl_pages(pcl, pages);
    if (!result.ok) return result;
    std::vector<PdfPagePlacement> placed;
    placed.reserve(pages.size());
    for (const PdfPage& page : pages) placed.push_back({&page, nullptr, {}, {}});
    std::string written;
    try {
        write_pdf_file(placed, written);
    } catch (const std::exception& e) {
        result.ok = false;
        result.message = std::string("PDF non scritto: ") + e.what();
        return result;
    }
    if (!replace_file(pdf, written)) {
        result.ok = false;
        result.message = "Impossibile scrivere " + pdf.string();
    } else if (bytes) {
        *bytes = std::move(written);
    }
    return result;
}

bool read_whole_file(const fs::path& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) bytes.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) done += static_cast<size_t>(n);
        else if (n == 0) bytes.resize(done);  // shorter than it was a moment ago
        else if (errno != EINTR) ok = false;
    }
    ::close(fd);
    return ok;
}

namespace {

bool write_all(int fd, std::string_view bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) done += static_cast<size_t>(n);
        else if (n < 0 && errno == EINTR) continue;
        else return false;
    }
    return true;
}

// A scratch file written over its old contents, or made anew where there
// is none: no name of the folder changes. Only a plain file with no other
// name is written over (never through a link into another file); for
// anything else standing there, none (and the caller replaces it).
std::optional<bool> rewrite_in_place(const fs::path& path, std::string_view bytes) {
    struct stat before {};
    int fd = -1;
    if (::lstat(path.c_str(), &before) != 0) {
        if (errno != ENOENT) return std::nullopt;
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    } else if (S_ISREG(before.st_mode) && before.st_nlink == 1) {
        fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    } else {
        return std::nullopt;
    }
    if (fd < 0) return std::nullopt;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_nlink != 1) {
        ::close(fd);
        return std::nullopt;
    }
    bool ok = write_all(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
    if (::close(fd) != 0) ok = false;
    // Not left part-written when the write failed.
    if (!ok) ::unlink(path.c_str());
    return ok;
}

}  // namespace

bool replace_file(const fs::path& path, std::string_view bytes, Replace mode) {
    if (mode == Replace::scratch) {
        if (const std::optional<bool> written = rewrite_in_place(path, bytes)) return *written;
    }
    // A name of this process's own beside the file: nothing else standing
    // there is overwritten, and two writers never share one.
    static std::atomic<unsigned> serial{0};
    fs::path temporary = path;
    temporary += "." + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".tmp";
    // Straight to the descriptor: a stream's buffer would only add a copy.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes);
    if (::close(fd) != 0) ok = false;
    std::error_code ec;
    if (ok) {
        if (mode == Replace::scratch) ::unlink(path.c_str());
        fs::rename(temporary, path, ec);
    }
    if (!ok || ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

PclConversion pcl_file_to_pdf(const fs::path& pcl, const fs::path& pdf, std::string* bytes) {
    std::string text;
    PclConversion refused;
    if (!read_whole_file(pcl, text)) {
        refused.message = "File di stampa non trovato: " + pcl.string();
        return refused;
    }
    std::error_code ec;
    if (fs::equivalent(pcl, pdf, ec)) {
        refused.message = "Il PDF non puo' prendere il posto del file di stampa: " + pdf.string();
        return refused;
    }
    return pcl_to_pdf(text, pdf, bytes);
}

int rows_per_page(bool landscape, double vmi, double top_margin) {
    if (vmi <= 0) return 0;
    const double height = landscape ? a4.width : a4.height;
    const double printable = height - top_margin - points_per_inch / 6;
    return std::max(0, static_cast<int>(std::floor(printable / vmi + 1e-9)));
}

PclCell pcl_cell(double row, double lines_per_inch, double column, double characters_per_inch) {
    const double vmi = points_per_inch / lines_per_inch, hmi = points_per_inch / characters_per_inch;
    const double top = row * vmi;  // rows count from the top margin, 0 on the layouts' pages
    return {a4.portrait_offset + column * hmi, top, hmi, vmi, top + 0.75 * vmi};
}

}  // namespace qira::framework
