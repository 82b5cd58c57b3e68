/*
 * Builds the XML text by appending to one string, while a stack of open tags gives both the
 * indentation and the name of each end tag. Every open needs its close, in reverse order, and
 * close needs at least one open element. Values and attributes are written as they come, with no
 * escaping.
 */
#include "documents/einvoice/xml_lines.h"

namespace qira::documents::einvoice {

namespace {
constexpr std::string_view kEnd = "\r\n";
}

void XmlLines::start_line() {
    // An override of 0 still counts as set; only a negative one returns to four blanks for each
    // open element.
    const int blanks = indent_override_ >= 0 ? indent_override_ : static_cast<int>(open_.size()) * 4;
    out_.append(static_cast<size_t>(blanks), ' ');
}

void XmlLines::raw(std::string_view line) {
    out_ += line;
    out_ += kEnd;
}

void XmlLines::open(std::string_view tag, std::string_view attributes) {
    start_line();
    out_ += '<';
    out_ += tag;
    if (!attributes.empty()) {
        out_ += ' ';
        out_ += attributes;
    }
    out_ += '>';
    out_ += kEnd;
    open_.emplace_back(tag);
}

void XmlLines::close() {
    const std::string tag = std::move(open_.back());
    // The tag leaves the stack before the indentation is worked out, so the end tag lines up with
    // its start tag.
    open_.pop_back();
    start_line();
    out_ += "</" + tag + ">";
    out_ += kEnd;
}

void XmlLines::leaf(std::string_view tag, std::string_view value) {
    start_line();
    out_ += '<';
    out_ += tag;
    out_ += '>';
    out_ += value;
    out_ += "</";
    out_ += tag;
    out_ += '>';
    out_ += kEnd;
}

void XmlLines::block(std::string_view tag, const std::vector<std::string>& value_lines) {
    start_line();
    out_ += '<';
    out_ += tag;
    out_ += '>';
    for (size_t i = 0; i < value_lines.size(); ++i) {
        // The line break goes between value lines only, so the end tag directly follows the last
        // one, and an empty list gives an empty element.
        if (i > 0) out_ += kEnd;
        out_ += value_lines[i];
    }
    out_ += "</";
    out_ += tag;
    out_ += '>';
    out_ += kEnd;
}

}  // namespace qira::documents::einvoice
