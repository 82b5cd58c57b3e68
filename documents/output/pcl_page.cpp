/*
 * Builds a page's PCL by appending to one string, so the printer obeys the calls in the order they
 * were made. The pitch, spacing and bold setters remember their last value and write nothing for a
 * repeat; set_up brings that memory back in step with the printer. Sequences given to command and
 * set_up go out unfiltered, while item text and the pitch setting pass through print_text.
 */
#include "documents/output/pcl_page.h"

#include <cstdlib>

#include "framework/print_text.h"

namespace qira::documents::output {

namespace {
const std::string kLineEnd = "\r\n";
}

void PclPage::at(int row, int column, std::string_view text) {
    bytes_ += ESC;
    bytes_ += "&a" + std::to_string(row) + "R";
    bytes_ += ESC;
    bytes_ += "&a" + std::to_string(column) + "C";
    bytes_ += framework::print_text(text);
    bytes_ += kLineEnd;
}

void PclPage::at(int row, int column, int cpi, std::string_view text) {
    pitch(cpi);
    at(row, column, text);
}

void PclPage::rows(int first_row, int column, std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts) at(first_row++, column, text);
}

void PclPage::pitch(int cpi) { pitch(std::to_string(cpi)); }

void PclPage::pitch(std::string_view setting) {
    // Compared as text: "12" and "12 " count as different pitches.
    if (pitch_ == setting) return;
    pitch_ = std::string(setting);
    for (const char* part : {"(s3T", "(s0S", "(s0P"}) {
        bytes_ += ESC;
        bytes_ += part;
    }
    bytes_ += ESC;
    bytes_ += "(s";
    bytes_ += framework::print_text(setting);
    bytes_ += "H";
    bytes_ += kLineEnd;
}

void PclPage::lines_per_inch(int lpi) {
    if (lpi_ == lpi) return;
    lpi_ = lpi;
    // The figure is the line height in 48ths of an inch: 8/48 gives 6 lines per inch, 4/48 gives
    // 12. A value other than 12 selects 6.
    command(lpi == 12 ? "&l4C" : "&l8C");
}

void PclPage::bold(bool on) {
    if (bold_ == static_cast<int>(on)) return;
    bold_ = on;
    command(on ? "(s4B" : "(s-7B");
}

int PclPage::current_pitch() const { return std::atoi(pitch_.c_str()); }

void PclPage::set_up(std::string_view sequences) {
    command(sequences);
    // An empty pitch makes the next pitch call write its sequences even if it asks for the same
    // value as before.
    pitch_.clear();
    lpi_ = 6;
    bold_ = 0;
}

void PclPage::command(std::string_view sequence) {
    bytes_ += ESC;
    bytes_ += sequence;
    bytes_ += kLineEnd;
}

}  // namespace qira::documents::output
