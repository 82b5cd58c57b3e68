// partydesk's two lists over a full archive: the search list of 10,000
// parties (both records of each read, the list text built) and the town
// list's fill of 13,728 towns with its sort (the table in name order and
// shuffled), each against a plain read of
// the same files in the same run. The goal is within 3x of the plain read.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/datafile.h"
#include "archives/layouts.h"
#include "documents/searches.h"
#include "framework/list_core.h"
#include "programs/partydesk/town_list.h"
#include "testsupport/work_folder.h"

namespace {

using namespace qira;

constexpr long kParties = 10000;
constexpr long kTowns = 13728;

struct Sample {
    testsupport::WorkFolder dir{"qira-bench-partydesk"};
    archives::Codes codes;
    Sample() {
        codes.year = "25";
        codes.company = codes.archive = "DAT";
        archives::DataFile parties(archives::file_name(2, codes, "CLIENT"), archives::Party_length);
        archives::DataFile extras(archives::file_name(22, codes, "ALCLIE"), archives::PartyAdditional_length);
        for (long k = 1; k <= kParties; ++k) {
            std::string p = "ROSSI " + std::to_string(k * 7919 % 100000) + " SRL";
            p.resize(archives::Party_length, ' ');
            parties.put(k, archives::Record(p));
            extras.put(k, archives::Record(std::string(archives::PartyAdditional_length, ' ')));
        }
        // The town table in name order, and the same towns shuffled.
        archives::DataFile shuffled(kShuffledTowns, archives::ComInps_length);
        std::vector<std::string> names;
        for (long k = 1; k <= kTowns; ++k) {
            std::string t = "00100RM058091120H501 COMUNE " + std::to_string(k * 7919 % 100000);
            t.resize(archives::ComInps_length, ' ');
            shuffled.put(k, archives::Record(t));
            names.push_back(t);
        }
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return a.substr(21) < b.substr(21);
        });
        archives::DataFile towns(archives::file_name(52, codes), archives::ComInps_length);
        for (long k = 1; k <= kTowns; ++k) towns.put(k, archives::Record(names[static_cast<size_t>(k - 1)]));
    }
    static constexpr const char* kShuffledTowns = "SHUFFLED.TXT";
};

Sample& sample() {
    static Sample s;
    return s;
}

void BM_PartySearchList(benchmark::State& state) {
    archives::Archive archive(sample().codes);
    documents::SearchContext context(archive);
    context.customer_count = kParties;
    for (auto _ : state) benchmark::DoNotOptimize(documents::party_list_text(context, documents::kSearchByAltCode));
}
BENCHMARK(BM_PartySearchList)->Unit(benchmark::kMillisecond);

void BM_PartyPlainReads(benchmark::State& state) {
    archives::DataFile parties(archives::file_name(2, sample().codes, "CLIENT"), archives::Party_length);
    archives::DataFile extras(archives::file_name(22, sample().codes, "ALCLIE"), archives::PartyAdditional_length);
    for (auto _ : state)
        for (long k = 1; k <= kParties; ++k) {
            benchmark::DoNotOptimize(parties.get(k));
            benchmark::DoNotOptimize(extras.get(k));
        }
}
BENCHMARK(BM_PartyPlainReads)->Unit(benchmark::kMillisecond);

// The rows and the list's ascending order, as the town list shows them.
void town_list(benchmark::State& state, const std::string& name) {
    archives::DataFile table(name, archives::ComInps_length);
    for (auto _ : state) {
        std::vector<std::string> rows = partydesk::town_rows(table);
        benchmark::DoNotOptimize(framework::shown_order(rows, 1));
    }
}
void BM_TownListFill(benchmark::State& state) { town_list(state, archives::file_name(52, sample().codes)); }
BENCHMARK(BM_TownListFill)->Unit(benchmark::kMillisecond);
void BM_TownListFillShuffled(benchmark::State& state) { town_list(state, Sample::kShuffledTowns); }
BENCHMARK(BM_TownListFillShuffled)->Unit(benchmark::kMillisecond);

void BM_TownPlainRead(benchmark::State& state) {
    archives::DataFile table(archives::file_name(52, sample().codes), archives::ComInps_length);
    for (auto _ : state) {
        std::string run;
        table.get_run(1, table.count(), run);
        benchmark::DoNotOptimize(run);
    }
}
BENCHMARK(BM_TownPlainRead)->Unit(benchmark::kMillisecond);

}  // namespace
