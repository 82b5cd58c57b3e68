// The console menu's lot carry-over over three earlier years of 5,000
// documents of 10 lines each and 2,000 productions a year, against one
// plain read() of the same input files in the same run. The goal is 3x.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "bench/lot_lines.h"
#include "bench/side_by_side.h"
#include "programs/textdeck/lot_carryover.h"
#include "testsupport/work_folder.h"

namespace {

using namespace qira;
using namespace qira::archives;

struct Sample {
    testsupport::WorkFolder dir{"qira-bench-carryover"};
    Codes work;
    std::vector<std::filesystem::path> inputs;
    Sample() {
        work.year = "25";
        work.company = work.archive = "001";
        for (const char* year : {"22", "23", "24"}) {
            Codes c = work;
            c.year = year;
            Archive a(c);
            for (int slot : {Produ_slot, Tipfat_slot, Fattur_slot, Fatdor_slot, Indfat_slot, Intfat_slot}) a.O(slot);
            for (long k = 1; k <= bench::kSampleLots; ++k) {
                Produ p;
                p.prod_article = number_field(static_cast<float>(k % 200 + 1));
                p.prod_lot = "L" + std::to_string(k);
                p.prod_date = "010122";
                p.prod_pieces = number_field(1000);
                W_24(p, a.buffer(Produ_slot));
                a.put(Produ_slot, k);
            }
            for (long n = 1; n <= bench::kSampleDocuments; ++n) {
                Tipfat t;
                t.doc_type = "FT";
                W_9(t, a.buffer(Tipfat_slot));
                a.put(Tipfat_slot, n);
                bench::write_lot_lines(a, n, 2);
            }
            Indfat f;
            f.doc_count = std::to_string(bench::kSampleDocuments);
            f.production_count = std::to_string(bench::kSampleLots);
            W_11(f, a.buffer(Indfat_slot));
            a.put(Indfat_slot, 1);
            for (int slot : {Produ_slot, Tipfat_slot, Fattur_slot, Fatdor_slot}) inputs.push_back(a.name(slot));
        }
        // Earlier years lie on the disk long since: the sample's own writing
        // goes out before anything is timed, or the first flush of the
        // carry-over's file (the file system orders it after every delayed
        // block of the sample) would time the sample's writing instead.
        ::sync();
    }
};

Sample& sample() {
    static Sample s;
    return s;
}

void BM_LotCarryOverThreeYears(benchmark::State& state) {
    const std::vector<std::string> years = textdeck::earlier_year_codes("25", 3);
    // The sample is made before the clock starts, not in the first pass.
    const Sample& input = sample();
    for (auto _ : state) {
        const textdeck::CarryOver done = textdeck::carry_over_lots(input.work, years, "1");
        if (!done.ok) state.SkipWithError(done.error.c_str());
    }
}
BENCHMARK(BM_LotCarryOverThreeYears)->Unit(benchmark::kMillisecond);

// The peer: the input files of the three years read whole with read().
void BM_CarryOverInputsPlainRead(benchmark::State& state) {
    const Sample& input = sample();
    for (auto _ : state) benchmark::DoNotOptimize(bench::plain_read(input.inputs));
}
BENCHMARK(BM_CarryOverInputsPlainRead)->Unit(benchmark::kMillisecond);

}  // namespace
