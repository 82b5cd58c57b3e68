// The automatic ISTAT codes over 5,000 parties and a town table of 13,728
// towns: the indexed pass (the table indexed once, every party's changes
// found from its stored bytes) against a plain read of the same two files in the same
// run. The goal is within 3x of the plain read.
#include <benchmark/benchmark.h>

#include <string>

#include "archives/catalogue.h"
#include "archives/datafile.h"
#include "archives/layouts.h"
#include "programs/partydesk/istat_codes.h"
#include "testsupport/work_folder.h"

namespace {

using namespace qira;

constexpr long kParties = 5000;
constexpr long kTowns = 13728;

struct Sample {
    testsupport::WorkFolder dir{"qira-bench-istat"};
    archives::Codes codes;
    Sample() {
        codes.year = "25";
        codes.company = codes.archive = "DAT";
        archives::DataFile towns(archives::file_name(52, codes), archives::ComInps_length);
        for (long k = 1; k <= kTowns; ++k) {
            std::string t = "00100RM" + std::to_string(100000 + k) + "120H501 COMUNE " + std::to_string(k);
            t.resize(archives::ComInps_length, ' ');
            towns.put(k, archives::Record(t));
        }
        archives::DataFile parties(archives::file_name(2, codes, "CLIENT"), archives::Party_length);
        for (long k = 1; k <= kParties; ++k) {
            archives::Record p(std::string(archives::Party_length, ' '));
            p.set_text(0, 40, "CLIENTE " + std::to_string(k));
            // Towns from all over the table; one party in ten in none.
            p.set_text(125, 40, k % 10 == 0 ? "ALTROVE" : "comune " + std::to_string(k * 7919 % kTowns + 1));
            parties.put(k, p);
        }
    }
};

Sample& sample() {
    static Sample s;
    return s;
}

void BM_IstatIndexedPass(benchmark::State& state) {
    archives::DataFile towns(archives::file_name(52, sample().codes), archives::ComInps_length);
    archives::DataFile parties(archives::file_name(2, sample().codes, "CLIENT"), archives::Party_length);
    for (auto _ : state) {
        std::string table, records;
        towns.get_run(1, towns.count(), table);
        const partydesk::TownIndex index(table);
        parties.get_run(1, kParties, records);
        size_t changes = 0;
        const std::string_view all(records);
        for (long k = 0; k < kParties; ++k)
            changes += partydesk::istat_changes(
                           all.substr(static_cast<size_t>(k) * archives::Party_length, archives::Party_length), index,
                           false)
                           .size();
        benchmark::DoNotOptimize(changes);
    }
}
BENCHMARK(BM_IstatIndexedPass)->Unit(benchmark::kMillisecond);

void BM_IstatPlainRead(benchmark::State& state) {
    archives::DataFile towns(archives::file_name(52, sample().codes), archives::ComInps_length);
    archives::DataFile parties(archives::file_name(2, sample().codes, "CLIENT"), archives::Party_length);
    for (auto _ : state) {
        std::string table, records;
        towns.get_run(1, towns.count(), table);
        parties.get_run(1, kParties, records);
        benchmark::DoNotOptimize(table);
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_IstatPlainRead)->Unit(benchmark::kMillisecond);

}  // namespace
