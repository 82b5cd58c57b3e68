// A 100-page invoice over a background form, through the whole PDF
// pipeline in one process (PCL to PDF, background and join with libqpdf),
// against the same pages with one run of the qpdf command per page for the
// background and one for the join, as the suite once started one outside
// program per page. The second benchmark reports the ratio of its time to
// the first's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/pcl.h"
#include "framework/pdf_pipeline.h"
#include "platform/process/process.h"
#include "testsupport/work_folder.h"

namespace {

namespace fs = std::filesystem;
using qira::framework::PdfPipeline;

constexpr int pages = 100;

std::string esc(const std::string& s) { return "\x1B" + s; }

std::string at(int row, int column, const std::string& text) {
    return esc("&a" + std::to_string(row) + "R") + esc("&a" + std::to_string(column) + "C") + text;
}

// One invoice page as the document layouts write it: set-up, heading,
// party, 30 lines of articles and the totals.
std::string invoice_page(int page) {
    std::string pcl = esc("E") + esc("&l0O") + esc("&l26A") + esc("&a0P") + esc("&l0E") + esc("&a0L") +
                      esc("&k12H") + esc("&l8C") + esc("*t300R") + esc("&l0L") + "\r\n" + esc("(s3T") +
                      esc("(s0S") + esc("(s0P") + esc("(s10H") + "\r\n";
    pcl += at(2, 50, esc("(s3B") + "FATTURA N. " + std::to_string(page) + esc("(s0B"));
    pcl += at(6, 45, "Oleificio Esempio srl") + at(7, 45, "Via degli Ulivi 12") + at(8, 45, "00100 Roma");
    for (int line = 0; line < 30; ++line) {
        char row[96];
        std::snprintf(row, sizeof row, "%-8d %-36s %8.2f %10.2f", 1000 + line, "OLIO EXTRAVERGINE LT 1",
                      6.5 + line, (6.5 + line) * 12);
        pcl += at(14 + line, 2, row);
    }
    pcl += at(60, 50, "Totale documento   1234,56") + "\f" + esc("E");
    return pcl;
}

struct Sample {
    qira::testsupport::WorkFolder dir{"qira-bench-pdf"};
    Sample() {
        std::string form = esc("E") + esc("&l8C");
        for (int row = 12; row < 46; row += 2) form += at(row, 1, std::string(76, '\xC4'));
        qira::framework::pcl_to_pdf(form, "FATTURA.PDF");
    }
};

Sample& sample() {
    static Sample s;
    return s;
}

// Seconds per iteration of the in-process run, for the ratio.
double in_process_seconds = 0;

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void write_page(int page) { std::ofstream("LASER", std::ios::binary) << invoice_page(page); }

void BM_PipelineInProcess(benchmark::State& state) {
    sample();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        PdfPipeline pipeline;
        for (int n = 1; n <= pages; ++n) {
            write_page(n);
            pipeline.page_counter = n;
            pipeline.page_text = std::to_string(n);
            if (!pipeline.PTKST().ok) state.SkipWithError("pagina non riuscita");
        }
        if (!pipeline.PTKUN().ok) state.SkipWithError("unione non riuscita");
    }
    in_process_seconds = seconds_since(start) / static_cast<double>(state.iterations());
    state.counters["pages"] = pages;
}

void run_qpdf(benchmark::State& state, const std::vector<std::string>& args) {
    qira::process::RunOptions quiet;
    quiet.quiet = true;
    if (!qira::process::run_and_wait("qpdf", args, quiet).ok()) state.SkipWithError("qpdf non riuscito");
}

// The same pages converted in process, each laid on the background by a run
// of the qpdf command, and one more run for the join.
void BM_PipelineQpdfCommandPerPage(benchmark::State& state) {
    sample();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::vector<std::string> join = {"--empty", "--pages"};
        for (int n = 1; n <= pages; ++n) {
            write_page(n);
            if (!qira::framework::pcl_file_to_pdf("LASER", "LASER.PDF").ok)
                state.SkipWithError("pagina non riuscita");
            const std::string out = "LAS" + std::to_string(n) + ".PDF";
            run_qpdf(state, {"LASER.PDF", "--underlay", "FATTURA.PDF", "--", out});
            join.push_back(out);
        }
        join.push_back("--");
        join.push_back("LASER.PDF");
        run_qpdf(state, join);
    }
    const double seconds = seconds_since(start) / static_cast<double>(state.iterations());
    state.counters["pages"] = pages;
    if (in_process_seconds > 0) state.counters["ratio_to_in_process"] = seconds / in_process_seconds;
}

BENCHMARK(BM_PipelineInProcess)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PipelineQpdfCommandPerPage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
