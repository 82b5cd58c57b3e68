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
#include "testsupport/work_folder.h"

namespace {

namespace archives = qira::archives;
namespace documents = qira::documents;

constexpr long kCustomers = 2000, kSuppliers = 500, kDocuments = 20000;

archives::Num num(float v) { return archives::number_field(v); }

struct SampleCompany {
    qira::testsupport::WorkFolder dir{"qira-bench-docreport"};
    archives::Archive archive;
    SampleCompany() {
        archive.codes().year = "25";
        archive.codes().company = "001";
        archive.codes().archive = "001";
        for (int slot : {1, 9, 11, 12, 14, 18, 19}) archive.O(slot);
        const long counts[] = {kCustomers, kSuppliers};
        for (int t = 1; t <= 2; ++t) {
            archives::PartyCounters c;
            c.party_count = num(static_cast<float>(counts[t - 1]));
            archives::W_1(c, archive.buffer(1));
            archive.put(1, t);
            archive.set_party_type(t);
            archive.O(2);
            archives::Party p;
            p.party_name = "PARTE";
            for (long k = 1; k <= counts[t - 1]; ++k) {
                archives::W_2(p, archive.buffer(2));
                archive.put(2, k);
            }
        }
        archives::Indfat counters;
        counters.doc_count = std::to_string(kDocuments);
        archives::W_11(counters, archive.buffer(11));
        archive.put(11, 1);
        const char* types[] = {"FT", "FT", "NC", "DD", "CA"};
        for (long d = 1; d <= kDocuments; ++d) {
            const std::string type = types[d % 5];
            archives::Tipfat t;
            t.doc_type = type;
            archives::W_9(t, archive.buffer(9));
            archive.put(9, d);
            archives::Intfat i;
            const long party = type == "CA" ? d % kSuppliers + 1 : d % kCustomers + 1;
            i.doc_party = std::to_string(party);
            i.doc_number = std::to_string(d);
            i.doc_date = "150325";
            archives::W_12(i, archive.buffer(12));
            archive.put(12, d);
            archives::W_14(archives::Datfat{}, archive.buffer(14));
            archive.put(14, d);
            for (int k = 1; k <= 3; ++k) {
                archives::Fattur f;
                f.line_qty = num(static_cast<float>(k));
                f.line_price = num(12.5f);
                f.line_vat_code = "22";
                f.line_description = "OLIO";
                archives::W_18(f, archive.buffer(18));
                archive.put(18, archives::document_line_record(d, k));
                archives::W_19(archives::Fatdor{}, archive.buffer(19));
                archive.put(19, archives::document_line_record(d, k));
            }
        }
        // The last slot of the last document, so that every line file is
        // as long as the documents' 100 slots make it.
        archives::W_18(archives::Fattur{}, archive.buffer(18));
        archive.put(18, archives::document_line_record(kDocuments, archives::lines_per_document));
        archives::W_19(archives::Fatdor{}, archive.buffer(19));
        archive.put(19, archives::document_line_record(kDocuments, archives::lines_per_document));
        archive.close_all();
    }
};

SampleCompany& sample() {
    static SampleCompany s;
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
