// A 100-page invoice over a background form, through the whole PDF
// pipeline in one process as a document layout drives it (each page's
// print file written, then PTKST: the page drawn and its page file
// LAS<n>.PDF written over the background; PTKUN: LASER.PDF written from
// the drawn pages, the background once), against the strongest script of
// outside programs over the same pages, in the same iteration, the
// conversion on both sides (our converter: the peer has no other):
// - the whole print file converted at once and one qpdf run laying the
//   background under every page;
// - each page converted to a file of its own (the split the pipeline
//   makes) and one qpdf run joining them and laying the background.
// Goal: the pipeline at least twice as fast (ratio at most 0.5).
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
#include "bench/side_by_side.h"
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

// The print file written as the programs write it (documents' end_page):
// a new file in place of the old one. (Truncating and rewriting the same
// file would make ext4 send every page to disk at its close.)
void write_print_file(const char* name, const std::string& bytes) {
    if (!qira::framework::replace_file(name, bytes, qira::framework::Replace::scratch)) std::abort();
}

// The pages as the layout made them, made once before any timing, for both
// sides alike.
const std::vector<std::string>& page_texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> all;
        for (int n = 1; n <= pages; ++n) all.push_back(invoice_page(n));
        return all;
    }();
    return texts;
}

void write_page(int page) { write_print_file("LASER", page_texts()[static_cast<size_t>(page - 1)]); }

void pipeline_run(bool& ok) {
    PdfPipeline pipeline;
    for (int n = 1; n <= pages; ++n) {
        write_page(n);
        pipeline.page_counter = n;
        pipeline.page_text = std::to_string(n);
        ok = pipeline.PTKST().ok && ok;
    }
    ok = pipeline.PTKUN().ok && ok;
}

bool qpdf(const std::vector<std::string>& args) {
    qira::process::RunOptions quiet;
    quiet.quiet = true;
    return qira::process::run_and_wait("qpdf", args, quiet).ok();
}

// The whole print file, every page in it.
const std::string& whole_print_file() {
    static const std::string pcl = [] {
        std::string all;
        for (const std::string& page : page_texts()) all += page;
        return all;
    }();
    return pcl;
}

void BM_PipelineAgainstOneQpdfRun(benchmark::State& state) {
    sample();
    whole_print_file();
    bool ok = true;
    qira::bench::side_by_side(state, [&] { pipeline_run(ok); }, [] {
        write_print_file("WHOLE", whole_print_file());
        return qira::framework::pcl_file_to_pdf("WHOLE", "WHOLE.PDF").ok &&
               qpdf({"WHOLE.PDF", "--underlay", "FATTURA.PDF", "--repeat=1", "--", "SCRIPT.PDF"});
    });
    if (!ok) state.SkipWithError("pipeline non riuscita");
    state.counters["pages"] = pages;
    state.SetLabel("ours: 100 print files, PTKST each, PTKUN; peer: one print file, its conversion, "
                   "one qpdf --underlay run");
}

void BM_PipelineAgainstOneQpdfRunOverPageFiles(benchmark::State& state) {
    sample();
    page_texts();
    bool ok = true;
    qira::bench::side_by_side(state, [&] { pipeline_run(ok); }, [] {
        std::vector<std::string> args = {"--empty", "--pages"};
        for (int n = 1; n <= pages; ++n) {
            write_page(n);
            const std::string out = "PAGE" + std::to_string(n) + ".PDF";
            if (!qira::framework::pcl_file_to_pdf("LASER", out).ok) return false;
            args.push_back(out);
        }
        for (const char* a : {"--", "--underlay", "FATTURA.PDF", "--repeat=1", "--", "SCRIPT.PDF"}) args.push_back(a);
        return qpdf(args);
    });
    if (!ok) state.SkipWithError("pipeline non riuscita");
    state.counters["pages"] = pages;
    state.SetLabel("ours: 100 print files, PTKST each, PTKUN; peer: 100 print files each converted to a page "
                   "file, one qpdf run joining them with --underlay");
}

BENCHMARK(BM_PipelineAgainstOneQpdfRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PipelineAgainstOneQpdfRunOverPageFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
