// The payment terms' pick list totals (TOTPAG) over a year of 10,000
// documents, each with its hundred line records in FATTUR, against one plain
// sequential read of the same FATTUR in large blocks.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "programs/setupdesk/payment_totals.h"
#include "testsupport/work_folder.h"

namespace {

constexpr long kDocuments = 10000;
constexpr long kLines = 100;
constexpr size_t kLineLength = 100, kTypeLength = 20;
constexpr long kTerms = 20;

qira::archives::Codes year_25() {
    qira::archives::Codes codes;
    codes.company = codes.archive = "001";
    codes.year = "25";
    return codes;
}

// The year's files, made once for the run in a working folder of their own.
struct SampleYear {
    qira::testsupport::WorkFolder folder{"qira-bench-totpag"};
    SampleYear() {
        std::string counters(108, ' ');
        counters.replace(0, 5, std::to_string(kDocuments));
        std::ofstream("INDFAT25.001", std::ios::binary) << counters;
        std::string types;
        const char* kinds[] = {"FT", "FT", "DD", "AU", "FR"};
        for (long d = 1; d <= kDocuments; ++d) {
            std::string r(kTypeLength, ' ');
            r.replace(0, 2, kinds[d % 5]);
            r.replace(3, 4, std::to_string(d % (kTerms + 1)));
            types += r;
        }
        std::ofstream("TIPFAT25.001", std::ios::binary) << types;
        std::ofstream lines("FATTUR25.001", std::ios::binary);
        std::string document(kLines * kLineLength, ' ');
        for (long k = 0; k < kLines; k += 3) {  // a line in three holds a quantity
            const std::string quantity = std::to_string(k + 1) + ".5";
            document.replace(static_cast<size_t>(k) * kLineLength, quantity.size(), quantity);
        }
        for (long d = 1; d <= kDocuments; ++d) lines << document;
    }
};

SampleYear& sample() {
    static SampleYear year;
    return year;
}

void BM_PaymentTotals(benchmark::State& state) {
    sample();
    qira::archives::Archive archive(year_25());
    for (auto _ : state) {
        qira::setupdesk::PaymentTotals totals = qira::setupdesk::TOTPAG(archive, kTerms);
        benchmark::DoNotOptimize(totals.sales.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kDocuments * kLines * kLineLength);
}
BENCHMARK(BM_PaymentTotals)->Unit(benchmark::kMillisecond);

void BM_PlainReadOfFattur(benchmark::State& state) {
    sample();
    std::vector<char> block(1 << 20);
    for (auto _ : state) {
        const int fd = ::open("FATTUR25.001", O_RDONLY);
        size_t total = 0;
        ssize_t n;
        while ((n = ::read(fd, block.data(), block.size())) > 0) total += static_cast<size_t>(n);
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kDocuments * kLines * kLineLength);
}
BENCHMARK(BM_PlainReadOfFattur)->Unit(benchmark::kMillisecond);

}  // namespace
