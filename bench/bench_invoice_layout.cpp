// A 100-line invoice of four pages with a second copy over the company's
// second background (eight page files and the join), from the layout's
// start to LASER.PDF, against the PDF pipeline alone on as many pages of
// the same PCL in the same run. The second benchmark reports how much the
// layout adds on top of the pipeline.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "archives/numtext.h"
#include "documents/document_totals.h"
#include "documents/output/layout.h"
#include "framework/pcl.h"
#include "framework/pdf_pipeline.h"
#include "testsupport/work_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace qira;
using documents::output::LayoutResult;

struct Sample {
    testsupport::WorkFolder dir{"qira-bench-invoice"};
    documents::output::LoadedDocument doc;
    documents::output::PrintSettings print;
    Sample() {
        for (const char* name : {"FATTURA.PDF", "COPIA.PDF"}) {
            std::string form = "\x1B" "E\x1B&l8C";
            for (int row = 12; row < 60; row += 2) form += "\x1B&a" + std::to_string(row) + "R\x1B&a1C" + std::string(76, '\xC4') + "\r\n";
            framework::pcl_to_pdf(form, name);
        }
        documents::clear_line_table(doc.lines);
        doc.number = 1;
        doc.tipfat.doc_type = "FT";
        doc.intfat.doc_number = "    100";
        doc.intfat.doc_date = "020325";
        doc.datfat.doc_consignee = archives::number_field(0);
        for (int k = 0; k < archives::lines_per_document; ++k) {
            documents::LineSlot& slot = doc.lines[static_cast<size_t>(k)];
            slot.fattur.line_qty = archives::number_field(static_cast<float>(k % 7 + 1));
            slot.fattur.line_article = "1";
            // Every fifth description runs onto a second row.
            slot.fattur.line_description = k % 5 == 0 ? "OLIO EXTRAVERGINE DI OLIVA IN LATTINA DA CINQUE LITRI CAMPAGNA"
                                                       : "OLIO EXTRAVERGINE LT 1";
            slot.fattur.line_price = archives::number_field(6.5f + static_cast<float>(k));
            slot.fattur.line_unit = "LT";
            slot.fattur.line_vat_code = k % 2 ? "4" : "22";
            slot.fatdor.line_lot = "L2025/" + std::to_string(k);
            slot.fatdor.line_packages = "   2";
        }
        documents::TotalsHeader header;
        header.doc_type = "FT";
        doc.totals = documents::compute_totals(header, doc.lines, archives::lines_per_document);
        print.answer = "X";
        print.title = " FATTURA             ";
        print.company.second_layout = "COPIA";
        print.param.par_print_packages = "S";
        print.param.par_lot_on_invoice = "S";
    }
};

Sample& sample() {
    static Sample s;
    return s;
}

double layout_seconds = 0;
int layout_pages = 0;

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_InvoiceLayout(benchmark::State& state) {
    Sample& s = sample();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        framework::PdfPipeline pipeline;
        documents::output::OutputTarget target{pipeline, {}, {}, {}, {}};
        documents::output::PrintSettings print = s.print;
        const LayoutResult result = documents::output::print_invoice(s.doc, print, target);
        if (!result.outcome.ok) state.SkipWithError(result.outcome.message.c_str());
        layout_pages = result.pages;
    }
    layout_seconds = seconds_since(start) / static_cast<double>(state.iterations());
    state.counters["pages"] = layout_pages;
}

// The same number of pages through the pipeline alone: the PCL of the
// layout's last page, half over each background, then the join.
void BM_PipelineSamePages(benchmark::State& state) {
    sample();
    std::string page;
    if (layout_pages == 0 || !framework::read_whole_file("LASER", page)) {
        state.SkipWithError("run BM_InvoiceLayout first");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        framework::PdfPipeline pipeline;
        for (int n = 1; n <= layout_pages; ++n) {
            framework::replace_file("LASER", page, framework::Replace::scratch);
            pipeline.background_file = 2 * n <= layout_pages ? "FATTURA.PDF" : "COPIA.PDF";
            pipeline.page_counter = n;
            pipeline.page_text = std::to_string(n);
            if (!pipeline.PTKST().ok) state.SkipWithError("pagina non riuscita");
        }
        if (!pipeline.PTKUN().ok) state.SkipWithError("unione non riuscita");
    }
    const double seconds = seconds_since(start) / static_cast<double>(state.iterations());
    state.counters["pages"] = layout_pages;
    if (seconds > 0) state.counters["layout_over_pipeline"] = layout_seconds / seconds;
}

BENCHMARK(BM_InvoiceLayout)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PipelineSamePages)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
