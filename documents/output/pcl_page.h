// The PCL of one printed page as the layouts write it: every item placed
// at its row and column (ESC &a r R, ESC &a c C, the text, CR LF), the
// font as Courier of a pitch, the line spacing, bold. Values from the data
// files go through print_text, so no byte of theirs can act as a command.
#pragma once

#include <string>
#include <string_view>

namespace qira::documents::output {

inline constexpr char ESC = 27;

class PclPage {
public:
    // An item at (row, column).
    void at(int row, int column, std::string_view text);
    // Typeface Courier, upright, fixed pitch, `cpi` characters per inch.
    void pitch(int cpi);
    // The same with the pitch as the settings hold it (two characters).
    void pitch(std::string_view setting);
    // 6 or 12 lines per inch.
    void lines_per_inch(int lpi);
    void bold(bool on);
    // A sequence of its own line.
    void command(std::string_view sequence);

    const std::string& bytes() const { return bytes_; }
    std::string& bytes() { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace qira::documents::output
