/*
 * Feeds a finished report text line by line into a print job, between its STAWW and STAWWS calls.
 */
#include "stock/report_print.h"

#include "framework/print_job.h"

namespace qira::stock {

std::string print_report(StockContext&, std::string_view pitch, std::string_view report) {
    framework::PrintJob job;
    job.options = "11.1.1";
    job.pitch = std::string(pitch);
    job.lines_per_page = 80;
    const framework::Outcome started = job.STAWW();
    if (!started.ok) return started.message;
    if (job.destination_a.empty() && job.destination_b.empty()) return {};
    size_t start = 0;
    while (start < report.size()) {
        size_t end = report.find("\r\n", start);
        if (end == std::string_view::npos) end = report.size();
        job.line(report.substr(start, end - start));
        // Steps over the CR LF. A report that ends in CR LF gives no extra empty line, since start
        // then equals its size.
        start = end + 2;
    }
    const framework::Outcome ended = job.STAWWS();
    return ended.ok ? std::string() : ended.message;
}

}  // namespace qira::stock
