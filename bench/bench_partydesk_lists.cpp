// partydesk's two lists over a full archive, each against a plain read of
// the same files in the same iteration (bench/side_by_side.h); the goal is
// within 3x of the plain read.
// - The search list RICCLI shows through the search tool: 10,000 parties,
//   both records of each read, the list text built and written to its file
//   (all that happens before the tool starts). The peer reads every record
//   of both files, as a program reads a record.
// - The town list: 13,728 towns, the rows filled and sorted by name and the
//   list made ready to show its first page (all the user waits for), from
//   the table partydesk keeps open from one list to the next; the table in
//   name order, the same towns shuffled, and the first list of a program
//   (the table opened, its mapping made). The peer reads the whole table
//   at one go from the table held open; for the first list, the file
//   opened and read whole with read().
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/datafile.h"
#include "archives/layouts.h"
#include "bench/side_by_side.h"
#include "documents/searches.h"
#include "framework/list_core.h"
#include "reflists/towns.h"
#include "testsupport/scripted_console.h"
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

void BM_PartySearchListAgainstPlainRead(benchmark::State& state) {
    archives::Archive archive(sample().codes);
    documents::SearchContext context(archive);
    context.customer_count = kParties;
    archives::DataFile parties(archives::file_name(2, sample().codes, "CLIENT"), archives::Party_length);
    archives::DataFile extras(archives::file_name(22, sample().codes, "ALCLIE"), archives::PartyAdditional_length);
    bench::side_by_side(
        state,
        [&] {
            if (!documents::write_party_list(context, documents::kSearchByAltCode))
                state.SkipWithError(context.message.c_str());
        },
        [&] {
            for (long k = 1; k <= kParties; ++k) {
                benchmark::DoNotOptimize(parties.get(k));
                benchmark::DoNotOptimize(extras.get(k));
            }
            return true;
        });
}
BENCHMARK(BM_PartySearchListAgainstPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond);

// The town list as partydesk fills it, from the table it keeps open from
// one list to the next (or, for its first list, opens), against the whole
// table read at one go from the table held open.
void town_list(benchmark::State& state, const std::string& name, bool first_list) {
    sample();  // made, and its folder entered, before a table is opened
    testsupport::ScriptedConsole console({}, 50, 130);
    framework::WindowDescriptor window = framework::window_at(1, 1, 40, 0);
    archives::DataFile kept(name, archives::ComInps_length);
    archives::DataFile peer(archives::file_name(52, sample().codes), archives::ComInps_length);
    std::string run;
    bench::side_by_side(
        state,
        [&] {
            std::optional<archives::DataFile> opened;
            if (first_list) opened.emplace(name, archives::ComInps_length);
            const archives::DataFile& table = first_list ? *opened : kept;
            const reflists::TownRows rows(table, table.count());
            framework::ListCore list(*console.console, rows, 1, window, 0, 0xCF, {});
            benchmark::DoNotOptimize(list.item(0));
        },
        [&] {
            // A first list opens its table, so its peer does too: the file
            // opened and read whole with read().
            if (first_list) return bench::plain_read({name}) > 0;
            peer.get_run(1, peer.count(), run);
            benchmark::DoNotOptimize(run.data());
            return true;
        });
}
const std::string& towns_in_order() {
    static const std::string name = archives::file_name(52, sample().codes);
    return name;
}
void BM_TownListAgainstPlainRead(benchmark::State& state) { town_list(state, towns_in_order(), false); }
BENCHMARK(BM_TownListAgainstPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_TownListShuffledAgainstPlainRead(benchmark::State& state) { town_list(state, Sample::kShuffledTowns, false); }
BENCHMARK(BM_TownListShuffledAgainstPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_TownListFirstInTheProgramAgainstPlainRead(benchmark::State& state) { town_list(state, towns_in_order(), true); }
BENCHMARK(BM_TownListFirstInTheProgramAgainstPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
