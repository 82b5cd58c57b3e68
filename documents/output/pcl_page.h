// The PCL of one printed page as the layouts write it: every item placed
// at its row and column (ESC &a r R, ESC &a c C, the text, CR LF), the
// font as Courier of a pitch, the line spacing, bold. Values from the data
// files go through print_text, so no byte of theirs can act as a command.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace qira::documents::output {

inline constexpr char ESC = 27;

class PclPage {
public:
    // An item at (row, column).
    void at(int row, int column, std::string_view text);
    // The same in the pitch `cpi`.
    void at(int row, int column, int cpi, std::string_view text);
    // Texts one below the other from (first_row, column).
    void rows(int first_row, int column, std::initializer_list<std::string_view> texts);
    // Typeface Courier, upright, fixed pitch, `cpi` characters per inch.
    // A selection of the pitch, spacing or bold already in force on the
    // page is not written again.
    void pitch(int cpi);
    // The same with the pitch as the settings hold it (two characters).
    void pitch(std::string_view setting);
    // 6 or 12 lines per inch.
    void lines_per_inch(int lpi);
    void bold(bool on);
    // The printer reset and page set-up, which leave 6 lines per inch and
    // no bold.
    void set_up(std::string_view sequences);
    // A sequence of its own line.
    void command(std::string_view sequence);

    const std::string& bytes() const { return bytes_; }
    std::string& bytes() { return bytes_; }

    int current_pitch() const;

private:
    std::string bytes_;
    std::string pitch_;
    int lpi_ = 0;
    int bold_ = -1;
};

}  // namespace qira::documents::output
