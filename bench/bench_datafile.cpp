// Reading a whole data file record by record through DataFile, unpacking a
// text and a number field of each, against a plain sequential read of the
// same bytes in large blocks.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archives/datafile.h"
#include "archives/numtext.h"
#include "testsupport/work_folder.h"

namespace {

using qira::archives::DataFile;
using qira::archives::Record;

constexpr long records = 200000;
constexpr size_t record_length = 100;

// The 20 MB file, made once for the run and removed at its end.
struct SampleFile {
    qira::testsupport::TempFolder dir{"qira-bench"};
    std::filesystem::path file = dir / "ARTICO24.002";
    SampleFile() {
        DataFile f(file, record_length);
        Record r(record_length);
        for (long k = 1; k <= records; ++k) {
            r.set_text(0, 40, "ARTICOLO " + std::to_string(k));
            r.set_text(40, 10, qira::archives::number_text(static_cast<float>(k) * 1.25f));
            r.set_text(50, 48, "");
            r.set_crlf_tail();
            f.put(k, r);
        }
    }
};

const std::filesystem::path& sample_file() {
    static const SampleFile sample;
    return sample.file;
}

void BM_DataFileRecords(benchmark::State& state) {
    DataFile f(sample_file(), record_length);
    Record r(record_length);
    std::string description;
    for (auto _ : state) {
        double total = 0;
        const long n = f.count();
        for (long k = 1; k <= n; ++k) {
            f.get(k, r);
            description.assign(r.text(0, 40));
            total += r.number(40, 10);
            benchmark::DoNotOptimize(description.data());
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * records * record_length);
}
BENCHMARK(BM_DataFileRecords)->Unit(benchmark::kMillisecond);

void BM_SequentialBlocks(benchmark::State& state) {
    std::vector<char> block(1 << 20);
    for (auto _ : state) {
        const int fd = ::open(sample_file().c_str(), O_RDONLY);
        size_t total = 0;
        ssize_t n;
        while ((n = ::read(fd, block.data(), block.size())) > 0) total += static_cast<size_t>(n);
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * records * record_length);
}
BENCHMARK(BM_SequentialBlocks)->Unit(benchmark::kMillisecond);

}  // namespace
