// RERAZ's refill of its list after one keystroke (the search text reaching
// three characters) over a 100,000-row CSV list, against `grep -i` of the
// same text over the same file, started as a child process in the same run.
// The last benchmark times both side by side and reports their ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/process/process.h"
#include "testsupport/work_folder.h"
#include "tools/reraz.h"

namespace {

constexpr int kRows = 100000;
constexpr const char* kTyped = "ros";

// The list file, written once for the run in a scratch folder that is also
// the working folder (RERAZ writes its result file there); removed at the end.
struct SampleList {
    qira::testsupport::WorkFolder dir{"qira-bench-reraz"};
    std::filesystem::path file = dir / "CLIENTI.CSV";
    SampleList() {
        std::ofstream out(file, std::ios::binary);
        out << "Ragione Sociale,Indirizzo,Citta,Prov,Saldo,Codice\r\n";
        out << "~30B,30,20,4|,10>,0\r\n";
        const char* names[] = {"ROSSI", "BIANCHI", "VERDI", "ESPOSITO", "RUSSO", "FERRARI", "ROMANO", "COLOMBO"};
        const char* towns[] = {"MESSINA", "CATANIA", "PALERMO", "SIRACUSA", "RAGUSA", "ENNA", "TRAPANI"};
        for (int k = 1; k <= kRows; ++k) {
            out << names[k % 8] << " " << (k * 7919) % 100000 << " SRL,VIA DEL CORSO " << k % 300 << ","
                << towns[k % 7] << ",ME," << (k % 5000) << "." << (k % 100) << "," << k << "\r\n";
        }
        out << "~,TOTALI,,,,\r\n";
    }
};

SampleList& sample() {
    static SampleList s;
    return s;
}

qira::tools::Reraz& reraz() {
    static qira::tools::Reraz r({sample().file.string(), "Clienti", ""}, 25, 80);
    return r;
}

double grep_seconds() {
    qira::process::RunOptions quiet;
    quiet.quiet = true;
    const auto start = std::chrono::steady_clock::now();
    // -c: every line is read, as the refill reads them (grep stops at the
    // first match when its output is /dev/null).
    const qira::process::RunResult r = qira::process::run_and_wait("grep", {"-i", "-c", kTyped, sample().file.string()}, quiet);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!r.started) return -1;
    return took.count();
}

double refill_seconds() {
    const auto start = std::chrono::steady_clock::now();
    reraz().fill(kTyped);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

void BM_RerazRefill(benchmark::State& state) {
    reraz();  // made, and filled once with every row, before the timing
    for (auto _ : state) {
        reraz().fill(kTyped);
        benchmark::DoNotOptimize(reraz().list().row_count());
    }
    state.counters["rows"] = static_cast<double>(reraz().list().row_count());
}
BENCHMARK(BM_RerazRefill)->Unit(benchmark::kMillisecond);

// The fill with fewer than three characters typed: every row shown.
void BM_RerazRefillAllRows(benchmark::State& state) {
    reraz();
    for (auto _ : state) {
        reraz().fill("ro");
        benchmark::DoNotOptimize(reraz().list().row_count());
    }
    state.counters["rows"] = static_cast<double>(reraz().list().row_count());
}
BENCHMARK(BM_RerazRefillAllRows)->Unit(benchmark::kMillisecond);

void BM_GrepI(benchmark::State& state) {
    for (auto _ : state)
        if (grep_seconds() < 0) state.SkipWithError("grep non avviato");
}
BENCHMARK(BM_GrepI)->Unit(benchmark::kMillisecond);

// Both in turn, each iteration; the time shown is the refill's.
void BM_RefillAgainstGrep(benchmark::State& state) {
    double refill = 0, grep = 0;
    for (auto _ : state) {
        const double r = refill_seconds();
        const double g = grep_seconds();
        if (g < 0) {
            state.SkipWithError("grep non avviato");
            break;
        }
        refill += r;
        grep += g;
        state.SetIterationTime(r);
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0 && grep > 0) {
        state.counters["refill_ms"] = refill / n * 1000;
        state.counters["grep_ms"] = grep / n * 1000;
        state.counters["ratio"] = refill / grep;
    }
}
BENCHMARK(BM_RefillAgainstGrep)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
