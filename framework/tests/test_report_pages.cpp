#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/pcl.h"
#include "framework/report_pages.h"
#include "print/print_tools.h"

namespace qira::framework {
namespace {

using namespace print_tests;

// A PCL job to PDF with the options and pitch given, the converter not run.
PrintJob pcl_job(const char* options, const char* pitch) {
    PrintJob job;
    job.options = options;
    job.pitch = pitch;
    job.skip_settings = "S";
    job.pdf_at_end.clear();
    EXPECT_TRUE(job.STAWW().ok);
    return job;
}

TEST(ReportPages, EveryPageHeadedAfterAFormFeedAndNoRowCarriedOver) {
    // Landscape at 6 lines per inch and portrait at 12: the job's page
    // length filled to the last row, then the PDF must have exactly the
    // pages the report broke into, each with its heading on top.
    for (const char* options : {"11.11.", "11.1.1"}) {
        ScratchFolder scratch;
        PrintJob job = pcl_job(options, options[4] == '1' ? "10" : "15");
        ReportPages pages(job, job.lines_per_page, [](int page) {
            return ReportPages::Lines{"TITOLO PAGINA " + std::to_string(page), "----"};
        });
        pages.foot = [] { return ReportPages::Lines{"====="}; };
        const int body = job.lines_per_page - 3;  // heading 2, foot 1
        for (int i = 1; i <= 2 * body + 5; ++i) pages.line("RIGA " + std::to_string(i));
        EXPECT_EQ(pages.page(), 3);
        pages.finish({"TOTALI"});
        job.out.close();
        const std::string pcl = read_file("LASER");
        EXPECT_EQ(std::count(pcl.begin(), pcl.end(), '\f'), 3) << options;
        // The second page begins with the form feed, then row 0 and the heading.
        EXPECT_NE(pcl.find("=====\r\n\f\x1B&a0R\x1B&a0CTITOLO PAGINA 2\r\n"), std::string::npos) << options;
        const PclConversion converted = pcl_file_to_pdf("LASER", "LASER.PDF");
        ASSERT_TRUE(converted.ok) << converted.message;
        EXPECT_EQ(converted.pages, 3) << options;
        const std::string last_of_page_1 = "RIGA " + std::to_string(body);
        EXPECT_NE(layout_text("LASER.PDF", 1).find(last_of_page_1), std::string::npos) << options;
        EXPECT_NE(layout_text("LASER.PDF", 2).find("TITOLO PAGINA 2"), std::string::npos) << options;
        EXPECT_NE(layout_text("LASER.PDF", 3).find("TOTALI"), std::string::npos) << options;
    }
}

TEST(ReportPages, EmptyReportKeepsItsHeadingAndBlocksStayTogether) {
    ScratchFolder scratch;
    PrintJob job = pcl_job("11.1.1", "15");
    job.out.close();
    ASSERT_TRUE(job.open_output("RIGHE").ok);
    ReportPages empty(job, 10, [](int) { return ReportPages::Lines{"INTESTAZIONE"}; });
    empty.finish({"TOTALI 0"});
    job.out.close();
    EXPECT_EQ(read_file("RIGHE"), "\x1B&a0R\x1B&a0CINTESTAZIONE\r\nTOTALI 0\r\n\f");

    ASSERT_TRUE(job.open_output("RIGHE").ok);
    ReportPages pages(job, 5, [](int page) { return ReportPages::Lines{"P" + std::to_string(page)}; });
    pages.line("a");
    pages.line("b");
    pages.keep_together(3);  // 3 rows used, 3 more do not fit in 5
    pages.line("c");
    pages.new_page();
    pages.finish();
    job.out.close();
    EXPECT_EQ(read_file("RIGHE"), "\x1B&a0R\x1B&a0CP1\r\na\r\nb\r\n\f\x1B&a0R\x1B&a0CP2\r\nc\r\n\f");
}

}  // namespace
}  // namespace qira::framework
