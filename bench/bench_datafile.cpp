// Reading a whole data file record by record through DataFile, unpacking a
// text and a number field of each, against a plain read() of the same file
// in large blocks in the same iteration: with the file kept open between
// scans (warm) and opened anew for every scan, as a report opens it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archives/datafile.h"
#include "archives/numtext.h"
#include "bench/side_by_side.h"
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

double scan(DataFile& f, Record& r, std::string& description) {
    double total = 0;
    const long n = f.count();
    for (long k = 1; k <= n; ++k) {
        f.get(k, r);
        description.assign(r.text(0, 40));
        total += r.number(40, 10);
        benchmark::DoNotOptimize(description.data());
    }
    return total;
}

void BM_DataFileWarmAgainstPlainRead(benchmark::State& state) {
    DataFile f(sample_file(), record_length);
    Record r(record_length);
    std::string description;
    qira::bench::side_by_side(
        state, [&] { benchmark::DoNotOptimize(scan(f, r, description)); },
        [&] { return qira::bench::plain_read({sample_file()}) > 0; });
}
BENCHMARK(BM_DataFileWarmAgainstPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DataFileOpenedPerScanAgainstPlainRead(benchmark::State& state) {
    Record r(record_length);
    std::string description;
    qira::bench::side_by_side(
        state,
        [&] {
            DataFile f(sample_file(), record_length);
            benchmark::DoNotOptimize(scan(f, r, description));
        },
        [&] { return qira::bench::plain_read({sample_file()}) > 0; });
}
BENCHMARK(BM_DataFileOpenedPerScanAgainstPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
