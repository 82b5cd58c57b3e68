// The pages of a printed report in a print job. Every page starts at row 0,
// column 0 with the report's heading; every page after the first is begun
// by a form feed (a heading that only moves the cursor to row 0 would print
// over the page before); and a page holds no more lines, heading and foot
// included, than the page length given, which for a job our converter
// makes is what fits on its page (PrintJob::lines_per_page after STAWW).
//
//     framework::ReportPages pages(job, job.lines_per_page, [&](int page) {
//         return framework::ReportPages::Lines{title, ruler, heads, ruler};
//     });
//     pages.foot = [&] { return framework::ReportPages::Lines{ruler}; };
//     for (const Row& row : rows) pages.line(row_text(row));
//     pages.finish({ruler, totals, ruler});
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/print_job.h"

namespace qira::framework {

class ReportPages {
public:
    using Lines = std::vector<std::string>;

    // `heading` gives the heading lines of page `page` (1 for the first).
    ReportPages(PrintJob& job, int lines_per_page, std::function<Lines(int page)> heading);

    // Lines that close every page the report breaks (a ruler), printed
    // before its form feed and counted in its length; not after finish().
    std::function<Lines()> foot;

    // One line of the body; the heading of a new page first when the page
    // is full or none has begun.
    void line(std::string_view text = {});
    // A block of `count` lines kept on one page: a new page unless they fit
    // on this one.
    void keep_together(int count);
    // The next line starts a new page.
    void new_page();
    // Ends the report: `closing` (the totals) as body lines, after the
    // heading when nothing was printed (an empty report still shows what it
    // covers), then the form feed that ends the last page.
    void finish(const Lines& closing = {});

    int page() const { return page_; }
    // Lines on the current page so far, heading included.
    int lines_on_page() const { return used_; }

private:
    void start_page();
    void end_page();
    int foot_size() const;

    PrintJob& job_;
    int capacity_;
    std::function<Lines(int)> heading_;
    int page_ = 0;
    int used_ = 0;
    bool open_ = false;
};

}  // namespace qira::framework
