// The trading partner's order file ORDINIyy.CSV: one line per order line,
// the lines of an order one after the other. The reader counts what the
// screen shows, groups the lines into orders and checks every value that
// picks a record or fills a field, so that the loader never writes a number
// that does not fit or a record the file should not reach.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qira::relaydesk {

struct OrderLine {
    long line = 0;      // line of the file, from 1
    long article = 0;   // 0: a line that adds no document line
    std::string quantity, price, discount;  // as they are stored
};

struct Order {
    long number = 0;     // the partner's order number, 1 to 9,999,999
    long first_line = 0;
    std::string date;    // DDMMYY
    long customer = 0;
    std::vector<OrderLine> lines;  // the lines with an article, in file order
    // Why the order cannot be loaded as it stands, in Italian; empty when it can.
    std::string problem;
};

struct OrderFile {
    long line_count = 0;   // lines up to a Ctrl-Z ("Records")
    long field_count = 0;  // fields of the first line ("Items")
    std::vector<Order> orders;
    // Lines that belong to no order: an order number that is not a whole
    // number from 1 to 9,999,999 (a heading line among them), or a line of
    // an order that came earlier in the file with other orders between.
    long dropped_lines = 0;
};

// A line ends at CR LF, a lone LF or a lone CR; a Ctrl-Z ends the file; text
// after the last line end is a last line.
std::vector<std::string_view> order_file_lines(std::string_view bytes);

OrderFile read_order_file(std::string_view bytes);

// DDMMYYYY or DDMMYY as DDMMYY when it is a real date; empty otherwise.
std::string order_date(std::string_view field);

}  // namespace qira::relaydesk
