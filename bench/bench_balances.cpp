// The balance check of the document program's exit (2,000 customers, 500
// suppliers, 20,000 documents of three lines in their 100 line slots)
// against one plain read of the same files in the same run. The benchmark
// reports both and their ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "documents/balances.h"
#include "testsupport/work_folder.h"

namespace {

namespace archives = qira::archives;
namespace documents = qira::documents;

constexpr long kCustomers = 2000, kSuppliers = 500, kDocuments = 20000;

archives::Num num(float v) { return archives::number_field(v); }

struct SampleCompany {
    qira::testsupport::WorkFolder dir{"qira-bench-balances"};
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

double check_seconds() {
    archives::Archive& a = sample().archive;
    const auto start = std::chrono::steady_clock::now();
    const std::string error = documents::CONSAL(a, nullptr);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    a.close_all();
    return error.empty() ? took.count() : -1;
}

// Every file the check reads, read once from start to end.
double plain_seconds() {
    const std::vector<std::string> names = {"INDCLI25.001", "CLIENT25.001", "FORNIT25.001", "INTFAT25.001",
                                            "TIPFAT25.001", "DATFAT25.001", "FATTUR25.001", "FATDOR25.001"};
    std::vector<char> buffer(1 << 20);
    const auto start = std::chrono::steady_clock::now();
    long total = 0;
    for (const std::string& name : names) {
        const int fd = ::open(name.c_str(), O_RDONLY);
        if (fd < 0) return -1;
        for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) total += got;
        ::close(fd);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return total > 0 ? took.count() : -1;
}

void BM_BalanceCheckAgainstPlainRead(benchmark::State& state) {
    sample();
    double check = 0, plain = 0;
    for (auto _ : state) {
        const double c = check_seconds();
        const double p = plain_seconds();
        if (c < 0 || p < 0) {
            state.SkipWithError("lettura o scrittura non riuscita");
            break;
        }
        check += c;
        plain += p;
        state.SetIterationTime(c);
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0 && plain > 0) {
        state.counters["check_ms"] = check / n * 1000;
        state.counters["read_ms"] = plain / n * 1000;
        state.counters["ratio"] = check / plain;
    }
}
BENCHMARK(BM_BalanceCheckAgainstPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
