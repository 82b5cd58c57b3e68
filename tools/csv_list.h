// The CSV list format the suite's programs exchange with the list tools:
// lines ended by CR LF, fields split at commas (blanks before a field
// skipped; an unquoted field runs to the next comma less its trailing
// blanks; a quoted field runs to the closing quote, whatever follows it up
// to the next comma ignored), and the optional "~" format line of the
// search tool.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog/list_view.h"

namespace qira::tools {

// The fields of one line one after another, as views into it: a caller
// that needs only the first few fields of a long list cuts no more.
class FieldCursor {
public:
    explicit FieldCursor(std::string_view line) : line_(line) {}
    // The next field; false when the line has no more.
    bool next(std::string_view& field);
    // Whether a quoted field ran to the end of the line without its
    // closing quote.
    bool open_quote() const { return open_quote_; }

private:
    std::string_view line_;
    size_t at_ = 0;
    bool done_ = false, open_quote_ = false;
};

// The fields of one line, as views into it. `open_quote` tells that a
// quoted field ran to the end of the line without its closing quote.
void split_fields(std::string_view line, std::vector<std::string_view>& fields, bool* open_quote = nullptr);
std::vector<std::string_view> split_fields(std::string_view line, bool* open_quote = nullptr);

// A file's lines without their CR LF (a lone LF ends a line too; text after
// the last line end is a last line). None when the file cannot be read.
std::optional<std::string> read_text_file(const std::filesystem::path& path);
// The same into a string whose memory is used again (false: not read, and
// the text is then undefined).
bool read_text_file(const std::filesystem::path& path, std::string& text);
std::vector<std::string_view> split_lines(std::string_view text);

// A record's text as one field of a list the programs write for the list
// tools. The format has no escapes: a comma becomes `comma` (none when 0), a
// double quote a single one (a field starting with it would be read as
// quoted), and a control character a blank, as a CR or LF would end the row.
std::string list_field(std::string_view text, char comma = '.');
// The same appended to `out`, for a list built in one string.
void append_list_field(std::string& out, std::string_view text, char comma = '.');

// One field of the format line: width in units (10 pixels, one terminal
// column each; 0 hides the column), alignment, the last colour letter
// (G g R r C c) and the last style letter (B I), 0 for none.
struct ColumnFormat {
    int width = 0;
    dialog::Align align = dialog::Align::Left;
    char colour = 0;
    char style = 0;
};
ColumnFormat parse_format_field(std::string_view field);

// The format line's fields, one per column: its "~" characters removed,
// the rest split; columns it lacks get width 0.
std::vector<ColumnFormat> parse_format_line(std::string_view line, size_t columns);

}  // namespace qira::tools
