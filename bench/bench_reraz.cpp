// RERAZ's refill of its list at every keystroke of "ros" (one, two and
// three characters typed) over CSV lists of 10,000, 100,000 and 1,000,000
// rows, the list unchanged since the last fill or changed before it, up to
// the list's screenful drawn (the rows are put in order as they are
// shown, so the drawing is part of what the user waits for), against GNU
// grep counting the same text over the same file with its output going to
// a file (grep reads the whole list there; on /dev/null it stops at the
// first match). Both run in the same iteration. The memory RERAZ holds per
// row is reported beside the list file's size, with its first screenful
// drawn.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/side_by_side.h"
#include "testsupport/work_folder.h"
#include "tools/reraz.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kTyped = "ros";

// The scratch folder, also the working folder (RERAZ writes its result
// file there); removed at the end.
qira::testsupport::WorkFolder& folder() {
    static qira::testsupport::WorkFolder dir{"qira-bench-reraz"};
    return dir;
}

fs::path list_file(long rows) {
    const fs::path file = folder() / ("CLIENTI" + std::to_string(rows) + ".CSV");
    if (fs::exists(file)) return file;
    std::ofstream out(file, std::ios::binary);
    out << "Ragione Sociale,Indirizzo,Citta,Prov,Saldo,Codice\r\n";
    out << "~30B,30,20,4|,10>,0\r\n";
    const char* names[] = {"ROSSI", "BIANCHI", "VERDI", "ESPOSITO", "RUSSO", "FERRARI", "ROMANO", "COLOMBO"};
    const char* towns[] = {"MESSINA", "CATANIA", "PALERMO", "SIRACUSA", "RAGUSA", "ENNA", "TRAPANI"};
    for (long k = 1; k <= rows; ++k) {
        out << names[k % 8] << " " << (k * 7919) % 100000 << " SRL,VIA DEL CORSO " << k % 300 << "," << towns[k % 7]
            << ",ME," << (k % 5000) << "." << (k % 100) << "," << k << "\r\n";
    }
    out << "~,TOTALI,,,,\r\n";
    return file;
}

// One RERAZ a list size, made and filled with every row before the timing.
qira::tools::Reraz& reraz(long rows) {
    static std::map<long, std::unique_ptr<qira::tools::Reraz>> made;
    auto& r = made[rows];
    if (!r) r = std::make_unique<qira::tools::Reraz>(qira::tools::RerazArgs{list_file(rows).string(), "Clienti", ""}, 25, 80);
    return *r;
}

// The list drawn as the window shows it.
void draw(const qira::tools::Reraz& r) {
    static qira::console::ScreenBuffer screen(25, 80);
    qira::dialog::Canvas canvas(screen, {0, 0, 25, 80});
    qira::dialog::Canvas inside = canvas.inside(r.list().rect());
    r.list().draw(inside, false);
}

// The file's modification time moved on: RERAZ must read it again.
void touch(const fs::path& file) {
    static long tick = 0;
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_nsec = (times[0].tv_nsec + ++tick) % 1000000000;
    times[1] = times[0];
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

// What RERAZ holds for a list, per row and against the file's size.
void BM_RerazMemory(benchmark::State& state) {
    const long rows = state.range(0);
    const fs::path file = list_file(rows);
    size_t held = 0;
    for (auto _ : state) {
        const size_t before = qira::bench::resident_bytes();
        auto r = std::make_unique<qira::tools::Reraz>(qira::tools::RerazArgs{file.string(), "Clienti", ""}, 25, 80);
        draw(*r);
        held = qira::bench::resident_bytes() - before;
        benchmark::DoNotOptimize(r->list().row_count());
    }
    state.counters["bytes_per_row"] = static_cast<double>(held) / static_cast<double>(rows);
    state.counters["to_file_size"] = static_cast<double>(held) / static_cast<double>(fs::file_size(file));
}
BENCHMARK(BM_RerazMemory)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// state.range(0) rows, range(1) characters of "ros" typed, range(2) 1 when
// the list changed before the keystroke.
void BM_RerazKeystrokeAgainstGrep(benchmark::State& state) {
    const long rows = state.range(0);
    const std::string typed(kTyped, static_cast<size_t>(state.range(1)));
    const std::string before(kTyped, static_cast<size_t>(state.range(1) - 1));
    const bool changed = state.range(2) != 0;
    const fs::path file = list_file(rows);
    const fs::path count = folder() / "GREP.OUT";
    qira::tools::Reraz& r = reraz(rows);
    qira::bench::side_by_side(
        state,
        [&] {
            r.fill(typed);
            draw(r);
        },
        [&] { return qira::bench::run_to_file({"grep", "-i", "-c", typed, file.string()}, count); },
        [&] {
            r.fill(before);  // the keystroke before this one
            draw(r);
            if (changed) touch(file);
        });
    state.counters["rows"] = static_cast<double>(r.list().row_count());
}
BENCHMARK(BM_RerazKeystrokeAgainstGrep)
    ->ArgNames({"rows", "typed", "changed"})
    ->ArgsProduct({{10000, 100000, 1000000}, {1, 2, 3}, {0, 1}})
    // A keystroke that keeps its rows takes microseconds: a fixed count, so
    // that the peer is not run a hundred thousand times to fill the time.
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
