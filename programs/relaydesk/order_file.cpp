/*
 * Turns the raw bytes of an order file into checked orders in a single pass. order_file_lines cuts
 * the bytes into views, read_order_file splits each into fields and gathers consecutive lines with
 * the same number under one Order, and check_line makes of them OrderLines whose texts are ready
 * to store. A bad value is not thrown: the first problem found stays in the order, and its later
 * lines are passed over. The views point into the caller's bytes, which must outlive them; the
 * orders hold their own strings.
 */
#include "programs/relaydesk/order_file.h"

#include <set>

#include "archives/counters.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "tools/csv_list.h"

namespace qira::relaydesk {

namespace {

constexpr size_t kNumberDigits = 7;  // the document number's field (INTFAT 7:7)
constexpr size_t kFields = 7;        // order, date, customer, article, quantity, price, discount

bool digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A record number of the file: digits only, at most `max_digits` of them.
long record_number(std::string_view text, size_t max_digits) {
    const std::string t = archives::trim(text);
    // The length test also keeps std::stol from overflowing, as callers allow 6 or 7 digits.
    // Leading zeros count: with 6 allowed, "000012" gives 12 and "0000012" gives -1.
    if (!digits(t) || t.size() > max_digits) return -1;
    return std::stol(t);
}

// Widths come from the layout of the document lines rather than from constants, so the checks
// follow the record the loader fills.
size_t width_of(std::string_view field) { return archives::field_layout(archives::Fattur_slot, field).width; }

enum class Figure { stored, not_a_number, too_wide };

// A number field's stored text: a blank field is 0; otherwise a plain
// decimal number (a sign, digits, one point) that fits the field both as
// written and as stored. An exponent or any other character refuses it.
Figure stored_number(std::string_view text, std::string_view field, std::string& out) {
    const std::string t = archives::trim(text);
    if (!archives::plain_decimal(t) && !t.empty()) return Figure::not_a_number;
    if (t.size() > width_of(field)) return Figure::too_wide;
    // The stored text is made again from the single-precision value, so its length can differ from
    // the text in the file; hence the second width test.
    out = archives::number_text(archives::read_single(t));
    return out.size() <= width_of(field) ? Figure::stored : Figure::too_wide;
}

// For a figure already refused. The caller passes `invalid` so that the Italian agrees in gender
// with `what`.
std::string figure_problem(Figure f, const std::string& where, const std::string& what, const char* invalid,
                           std::string_view text) {
    if (f == Figure::too_wide) return where + ": " + what + " troppo grande";
    return where + ": " + what + " " + invalid + " (" + archives::trim(text).substr(0, 20) + ")";
}

void check_line(Order& order, const std::vector<std::string_view>& f, long line_no) {
    const std::string where = "riga " + std::to_string(line_no);
    if (f.size() < kFields) {
        order.problem = where + " incompleta";
        return;
    }
    const std::string article_text = archives::trim(f[3]);
    const double article_value = archives::read_number(article_text);
    if (article_value <= 0) return;  // 0 or not a number: no document line
    // Only a positive value gets here, so 12.5 or a seven-digit number refuses the order, whereas
    // 0 or -3 was just passed over as a line without an article.
    const long article = record_number(article_text, 6);
    if (article <= 0) {
        order.problem = where + ": articolo non valido " + article_text;
        return;
    }
    OrderLine l;
    l.line = line_no;
    l.article = article;
    if (const Figure q = stored_number(f[4], "line_qty", l.quantity); q != Figure::stored) {
        order.problem = figure_problem(q, where, "quantita'", "non valida", f[4]);
        return;
    }
    if (const Figure p = stored_number(f[5], "line_price", l.price); p != Figure::stored) {
        order.problem = figure_problem(p, where, "prezzo", "non valido", f[5]);
        return;
    }
    const std::string discount_text = archives::trim(f[6]);
    const float discount = archives::read_single(discount_text);
    if ((!discount_text.empty() && !archives::plain_decimal(discount_text)) || discount < 0 || discount >= 100) {
        order.problem = where + ": sconto non valido";
        return;
    }
    // Two characters, as the document keeps its discounts: 7.5 is "7.".
    l.discount = archives::number_text(discount).substr(0, width_of("line_discount1"));
    // Added before the count is tested: the first line past the limit stays in the list, but
    // `problem` then refuses the order as a whole.
    order.lines.push_back(std::move(l));
    if (order.lines.size() > static_cast<size_t>(archives::lines_per_document))
        order.problem = "oltre " + std::to_string(archives::lines_per_document) + " righe";
}

}  // namespace

std::vector<std::string_view> order_file_lines(std::string_view bytes) {
    const size_t end = bytes.find('\x1a');
    if (end != std::string_view::npos) bytes = bytes.substr(0, end);
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.push_back(bytes.substr(start, i - start));
        // CR LF is one line end, so its LF is stepped over; otherwise an empty line would follow
        // each such line and upset the line numbers.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

std::string order_date(std::string_view field) {
    const std::string t = archives::trim(field);
    if (!digits(t) || (t.size() != 8 && t.size() != 6)) return {};
    // 05032024 becomes 0503 + 24 = 050324. The century goes before the date is checked, so
    // 05031924 gives the same result.
    const std::string ddmmyy = t.size() == 8 ? t.substr(0, 4) + t.substr(6, 2) : t;
    return framework::r21000(ddmmyy) == 0 ? ddmmyy : std::string();
}

OrderFile read_order_file(std::string_view bytes) {
    OrderFile file;
    const std::vector<std::string_view> lines = order_file_lines(bytes);
    file.line_count = static_cast<long>(lines.size());
    std::vector<std::string_view> fields;
    std::set<long> seen;
    Order* current = nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        const long line_no = static_cast<long>(i) + 1;
        tools::split_fields(lines[i], fields);
        if (i == 0) file.field_count = lines[i].empty() ? 0 : static_cast<long>(fields.size());
        // Blank lines still count in line_count and in the line numbers of the messages, and they
        // do not break up an order, since `current` is left alone.
        if (archives::trim(lines[i]).empty()) continue;
        const long number = record_number(fields[0], kNumberDigits);
        if (number <= 0) {
            ++file.dropped_lines;
            current = nullptr;
            continue;
        }
        if (!current || current->number != number) {
            if (!seen.insert(number).second) {
                // An order met again after another: its first lines were all
                // the loader may take.
                ++file.dropped_lines;
                current = nullptr;
                continue;
            }
            file.orders.emplace_back();
            // Taken afresh after each emplace_back, which may move the orders and leave an older
            // pointer dangling.
            current = &file.orders.back();
            current->number = number;
            current->first_line = line_no;
            // Date and customer are read from the order's first line alone. If that line is short
            // they stay unset, and check_line below sets the problem that keeps the order from
            // loading.
            if (fields.size() >= kFields) {
                current->date = order_date(fields[1]);
                if (current->date.empty()) current->problem = "data non valida " + archives::trim(fields[1]);
                current->customer = record_number(fields[2], 6);
                if (current->customer <= 0 && current->problem.empty())
                    current->problem = "cliente non valido " + archives::trim(fields[2]);
            }
        }
        if (current->problem.empty()) check_line(*current, fields, line_no);
    }
    return file;
}

}  // namespace qira::relaydesk
