// The counter sale's receipt total over a receipt of 10,000 lines, summed
// at every redraw of the movement list, against reading the same 10,000
// MOVBAN records plainly through the archive.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "programs/tilldesk/receipt.h"
#include "testsupport/work_folder.h"

namespace {

constexpr long kLines = 10000;

qira::archives::Codes year_25() {
    qira::archives::Codes codes;
    codes.company = codes.archive = "001";
    codes.year = "25";
    return codes;
}

// The receipt's movements, made once for the run in a folder of their own.
struct SampleReceipt {
    qira::testsupport::WorkFolder folder{"qira-bench-receipt"};
    SampleReceipt() {
        std::string movements;
        for (long n = 1; n <= kLines; ++n) {
            std::string r(100, ' ');
            r.replace(0, 6, "150325");
            r.replace(6, 1, "1");
            r.replace(16, 1, "1");
            r.replace(35, 4, "12.2");
            r.replace(98, 2, "\r\n");
            movements += r;
        }
        std::ofstream("MOVBAN25.001", std::ios::binary) << movements;
    }
};

SampleReceipt& sample() {
    static SampleReceipt receipt;
    return receipt;
}

void BM_ReceiptTotal(benchmark::State& state) {
    sample();
    qira::archives::Archive archive(year_25());
    archive.O(qira::archives::Movban_slot);
    for (auto _ : state) benchmark::DoNotOptimize(qira::tilldesk::receipt_total(archive, 1, kLines));
}
BENCHMARK(BM_ReceiptTotal)->Unit(benchmark::kMillisecond);

void BM_PlainRecordReads(benchmark::State& state) {
    sample();
    qira::archives::Archive archive(year_25());
    archive.O(qira::archives::Movban_slot);
    for (auto _ : state) {
        for (long n = 1; n <= kLines; ++n) {
            archive.get(qira::archives::Movban_slot, n);
            benchmark::DoNotOptimize(archive.buffer(qira::archives::Movban_slot));
        }
    }
}
BENCHMARK(BM_PlainRecordReads)->Unit(benchmark::kMillisecond);

}  // namespace
