// The e-invoice file as the house lays it out: one element a line, four
// blanks of indentation a level, lines ending in CR LF. Values come already
// converted (einvoice_text.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qira::documents::einvoice {

class XmlLines {
public:
    // A line of its own (the declaration, the processing instruction).
    void raw(std::string_view line);
    // The start tag of an element with children; `attributes` as written.
    void open(std::string_view tag, std::string_view attributes = {});
    void close();
    // An element with its value on one line.
    void leaf(std::string_view tag, std::string_view value);
    // The start tag, the value's lines joined by CR LF, the end tag, with
    // the start tag's indentation (the attachment's Base64 text).
    void block(std::string_view tag, const std::vector<std::string>& value_lines);
    // Indentation of the next lines set by hand (the delivery address
    // block is laid out at 17 and 22 blanks).
    void set_indent(int blanks) { indent_override_ = blanks; }
    void clear_indent() { indent_override_ = -1; }

    const std::string& text() const { return out_; }
    std::string take() { return std::move(out_); }
    void reserve(size_t bytes) { out_.reserve(bytes); }

private:
    void start_line();
    std::string out_;
    std::vector<std::string> open_;
    int indent_override_ = -1;
};

}  // namespace qira::documents::einvoice
