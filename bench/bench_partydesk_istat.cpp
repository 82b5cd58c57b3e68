// The automatic ISTAT codes over 5,000 customers and a town table of 13,728
// towns, as the user runs them: the table read, every party's codes worked
// out and the changed fields written under the locks of the pass, against a
// plain read of the same two files in the same iteration. Three cases:
// every party without its codes (the first run), one party in ten without
// them (the parties added since the last run), and a run again with nothing
// to change. The stale codes are put back, untimed, before each iteration;
// after the runs the party file must be the one a single run writes.
// The goal is within 3x of the plain read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/catalogue.h"
#include "archives/datafile.h"
#include "archives/layouts.h"
#include "bench/side_by_side.h"
#include "programs/partydesk/istat_codes.h"
#include "testsupport/work_folder.h"

namespace {

using namespace qira;

constexpr long kParties = 5000;
constexpr long kTowns = 13728;

struct Sample {
    testsupport::WorkFolder dir{"qira-bench-istat"};
    archives::Codes codes;
    std::string stale;  // every party without its codes
    Sample() {
        codes.year = "25";
        codes.company = codes.archive = "DAT";
        std::string table;
        for (long k = 1; k <= kTowns; ++k) {
            // One town in four under a second postal code, as the big towns
            // are; one in a hundred shares its name with a town of another
            // province.
            const long name = k % 4 == 0 ? k - 1 : k % 100 == 1 && k > 1 ? k - 2 : k;
            const char* province = k % 100 == 1 && k > 1 ? "MI" : "RM";
            std::string t = std::to_string(10000 + k % 90000) + province + std::to_string(100000 + name) +
                            "120H501 COMUNE " + std::to_string(name);
            t.resize(archives::ComInps_length, ' ');
            table += t;
        }
        archives::DataFile(archives::file_name(archives::ComInps_slot, codes), archives::ComInps_length)
            .put_run(1, table);
        for (long k = 1; k <= kParties; ++k) {
            archives::Record p(std::string(archives::Party_length, ' '));
            p.set_text(0, 40, "CLIENTE " + std::to_string(k));
            // Towns from all over the table; one party in ten in none.
            p.set_text(125, 40, k % 10 == 0 ? "ALTROVE" : "comune " + std::to_string(k * 7919 % kTowns + 1));
            if (k % 3 == 0) p.set_text(181, 11, std::to_string(10000000000L + k));
            if (k % 7 == 0) p.set_text(493, 2, "RM");
            if (k % 11 == 0) p.set_text(495, 1, "F");
            stale += p.bytes();
        }
        archives::DataFile(archives::file_name(2, codes, "CLIENT"), archives::Party_length).put_run(1, stale);
        archives::DataFile(archives::file_name(1, codes), archives::PartyCounters_length)
            .put(1, archives::Record(archives::fit(std::to_string(kParties), archives::PartyCounters_length)));
    }
};

Sample& sample() {
    static Sample s;
    return s;
}

// The pass as the program runs it: the table opened and read, the
// customers' codes stored.
long istat_run(archives::Archive& archive) {
    const archives::DataFile towns(archives::file_name(archives::ComInps_slot, archive.codes()),
                                   archives::ComInps_length);
    return partydesk::store_istat_codes(archive, 1, towns);
}

// `every`: one party in that many without its codes before each run (0: none).
void istat_against_plain_read(benchmark::State& state, long every) {
    Sample& s = sample();
    archives::Archive archive(s.codes);
    archives::DataFile parties(archives::file_name(2, s.codes, "CLIENT"), archives::Party_length);
    parties.put_run(1, s.stale);
    istat_run(archive);  // the codes right once
    std::string right;
    parties.get_run(1, kParties, right);
    long changed = 0;
    const std::vector<std::filesystem::path> files = {archives::file_name(archives::ComInps_slot, s.codes),
                                                      parties.path()};
    bench::side_by_side(
        state, [&] { changed = istat_run(archive); }, [&] { return bench::plain_read(files) > 0; },
        [&] {
            if (every == 1) parties.put_run(1, s.stale);
            for (long k = 1; every > 1 && k <= kParties; k += every)
                parties.put_run(k, std::string_view(s.stale).substr(static_cast<size_t>(k - 1) * archives::Party_length,
                                                                    archives::Party_length));
            // On the disk, as parties saved before the run are.
            if (every > 0) parties.sync();
        });
    state.counters["changed"] = static_cast<double>(changed);
    std::string after;
    parties.get_run(1, kParties, after);
    if (after != right) state.SkipWithError("i codici scritti non sono quelli di una passata sola");
    archive.close_all();
}

void BM_IstatEveryPartyStale(benchmark::State& state) { istat_against_plain_read(state, 1); }
void BM_IstatOneInTenStale(benchmark::State& state) { istat_against_plain_read(state, 10); }
void BM_IstatNothingToChange(benchmark::State& state) { istat_against_plain_read(state, 0); }
BENCHMARK(BM_IstatEveryPartyStale)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IstatOneInTenStale)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IstatNothingToChange)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
