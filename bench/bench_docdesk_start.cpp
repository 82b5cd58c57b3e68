// docdesk's start-up up to its first drawn screen (the selection with the
// last document's panel and the scan of the last dates) on a scripted
// console, over a company of 5,000 documents, against an empty program on
// the same skeleton starting in the same folder. Reported: both times and
// their ratio (goal: docdesk within 5 times the empty program).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "programs/docdesk/docdesk.h"
#include "programs/docdesk/tests/docdesk_fixture.h"
#include "platform/console/scripted_backend.h"

namespace {

using namespace qira;
constexpr long kDocuments = 5000;

// The program that starts and does nothing else.
class EmptyProgram : public framework::ConsoleProgram {
public:
    using ConsoleProgram::ConsoleProgram;

protected:
    int run_step(int) override { return framework::kExitStep; }
    void r9010() override {}
};

class QuietDesk : public documents::DocDesk {
public:
    using DocDesk::DocDesk;

protected:
    void r9010() override {}
};

documents::desk_testing::DocdeskFolder& company() {
    static documents::desk_testing::DocdeskFolder folder("bench-docdesk");
    return folder;
}

// The fixture, written once for the run.
void prepare() {
    static bool done = false;
    if (done) return;
    auto& folder = company();
    documents::desk_testing::company_with_documents(folder, kDocuments);
    done = true;
}

template <typename Program>
double start_once() {
    auto backend = std::make_unique<console::ScriptedBackend>(std::vector<console::Event>{}, 50, 130);
    console::Console console(std::move(backend));
    Program program(console, {});
    auto begin = std::chrono::steady_clock::now();
    program.run();  // the used-up script ends it at its first prompt
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

void BM_DocdeskStartAgainstEmptyProgram(benchmark::State& state) {
    prepare();
    double empty = 0, desk = 0;
    for (auto _ : state) {
        empty += start_once<EmptyProgram>();
        desk += start_once<QuietDesk>();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["empty_ms"] = empty / n;
    state.counters["docdesk_ms"] = desk / n;
    state.counters["ratio"] = desk / empty;
}
BENCHMARK(BM_DocdeskStartAgainstEmptyProgram)->Unit(benchmark::kMillisecond);

}  // namespace
