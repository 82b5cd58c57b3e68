#include "framework/report_pages.h"

#include <utility>

namespace qira::framework {

ReportPages::ReportPages(PrintJob& job, int lines_per_page, std::function<Lines(int)> heading)
    : job_(job), capacity_(lines_per_page), heading_(std::move(heading)) {}

int ReportPages::foot_size() const { return foot ? static_cast<int>(foot().size()) : 0; }

void ReportPages::start_page() {
    if (page_ > 0) job_.write("\f");
    ++page_;
    used_ = 0;
    open_ = true;
    // A PCL job puts the page's first line at the top of the sheet, below
    // nothing the set-up or the page before left.
    if (job_.printer_options[0] == "1") job_.write("\x1B&a0R\x1B&a0C");
    if (heading_)
        for (const std::string& text : heading_(page_)) {
            job_.line(text);
            ++used_;
        }
}

void ReportPages::end_page() {
    if (foot)
        for (const std::string& text : foot()) {
            job_.line(text);
            ++used_;
        }
    open_ = false;
}

void ReportPages::line(std::string_view text) {
    if (!open_) start_page();
    // A page always takes one body line, however long its heading.
    else if (used_ + 1 + foot_size() > capacity_) {
        end_page();
        start_page();
    }
    job_.line(text);
    ++used_;
}

void ReportPages::keep_together(int count) {
    if (open_ && used_ + count + foot_size() > capacity_) {
        end_page();
        start_page();
    }
}

void ReportPages::new_page() {
    if (open_) end_page();
}

void ReportPages::finish(const Lines& closing) {
    if (page_ == 0) start_page();
    for (const std::string& text : closing) line(text);
    job_.write("\f");
    open_ = false;
}

}  // namespace qira::framework
