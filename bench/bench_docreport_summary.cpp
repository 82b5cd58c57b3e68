// The document summary of docreport over 20,000 documents of three lines in
// their 100 line slots (2,000 customers, 500 suppliers; every customer
// document of the year kept), against one plain read of the same files in
// the same run. The benchmark reports both and their ratio.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "bench/side_by_side.h"
#include "framework/dates.h"
#include "programs/docreport/summary.h"
#include "bench/sample_documents.h"

namespace {

namespace archives = qira::archives;
namespace documents = qira::documents;

using qira::bench::kCustomers;
using qira::bench::kDocuments;
using qira::bench::kSuppliers;

qira::bench::SampleDocuments& sample() {
    static qira::bench::SampleDocuments s("qira-bench-docreport");
    return s;
}

long summary_rows() {
    archives::Archive& a = sample().archive;
    a.set_party_type(1);
    for (int slot : {2, 22, 9, 12, 14, 18, 19}) a.O(slot);
    qira::docreport::PartyFiles parties(a);
    parties.open();
    parties.set_counts(kCustomers, kSuppliers);
    qira::docreport::Selection s;
    s.from_text = "010125";
    s.to_text = "311225";
    s.range = {qira::framework::DATNUM("010125"), qira::framework::DATNUM("311225")};
    s.kind = 'T';
    qira::framework::PrintJob job;
    if (!job.open_output("SOMMARIO").ok) return -1;
    const long rows = qira::docreport::print_summary(a, parties, kDocuments, s, {"AZIENDA", "", "", ""}, job, 125).rows;
    job.out.close();
    a.close_all();
    return rows;
}

void BM_DocumentSummaryAgainstPlainRead(benchmark::State& state) {
    sample();
    long rows = 0;
    // The peer: every file the summary reads, read once from start to end.
    const std::vector<std::filesystem::path> files = {"CLIENT25.001", "FORNIT25.001", "INTFAT25.001", "TIPFAT25.001",
                                                      "DATFAT25.001", "FATTUR25.001", "FATDOR25.001"};
    qira::bench::side_by_side(
        state, [&] { rows = summary_rows(); }, [&] { return qira::bench::plain_read(files) > 0; });
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_DocumentSummaryAgainstPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
