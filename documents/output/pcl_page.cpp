#include "documents/output/pcl_page.h"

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

void PclPage::pitch(int cpi) { pitch(std::to_string(cpi)); }

void PclPage::pitch(std::string_view setting) {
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

void PclPage::lines_per_inch(int lpi) { command(lpi == 12 ? "&l4C" : "&l8C"); }

void PclPage::bold(bool on) { command(on ? "(s4B" : "(s-7B"); }

void PclPage::command(std::string_view sequence) {
    bytes_ += ESC;
    bytes_ += sequence;
    bytes_ += kLineEnd;
}

}  // namespace qira::documents::output
