// Sequential text files read field by field, as the import files of the
// article and party archives are: fields split at commas, a line end also
// ending a field; blanks before a field skipped; an unquoted field runs to
// the next comma or line end less its trailing blanks; a field that starts
// with a double quote runs to the next one (commas and line ends inside it
// belong to it), whatever follows it up to the next comma or line end
// ignored; tabs, carriage returns and line feeds inside a field are dropped.
// A line ends at CR LF, a lone LF or a lone CR.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qira::tools {

class FieldStream {
public:
    explicit FieldStream(std::string_view text) : text_(text) {}

    bool at_end() const { return at_ >= text_.size(); }
    // The next field, and whether a line end (or the end of the text)
    // closed it. At the end of the text: an empty field closed by it.
    std::string next(bool* line_ended = nullptr);
    // The fields up to the next line end: one line of the file.
    std::vector<std::string> next_line();
    // The next n fields whatever the lines; past the end of the text they
    // are empty.
    std::vector<std::string> next_fields(size_t n);

private:
    void skip_line_end();

    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace qira::tools
