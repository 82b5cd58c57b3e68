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
#include "bench/sample_documents.h"

namespace {

namespace archives = qira::archives;
namespace documents = qira::documents;

qira::bench::SampleDocuments& sample() {
    static qira::bench::SampleDocuments s("qira-bench-balances");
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
