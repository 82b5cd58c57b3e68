// docdesk's start-up up to its first drawn screen (the selection with the
// last document's panel and the scan of the last dates) over companies of
// 5,000 and 50,000 documents, two ways, each against its peer in the same
// iteration:
// - in process, on a scripted console, against an empty program on the
//   same skeleton starting in the same folder (goal: within 5 times);
// - whole process, from the fork and exec to the first frame read from a
//   pseudo-terminal, against a static true started in one up to its end
//   (goal: within 2 times); ending docdesk afterwards is not timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/console/scripted_backend.h"
#include "programs/docdesk/docdesk.h"
#include "programs/docdesk/tests/docdesk_fixture.h"
// After docdesk's headers: the terminal's baud-rate macros (B600 ...) that
// the pseudo-terminal brings would clash with its routine names.
#include "bench/side_by_side.h"

namespace {

using namespace qira;
namespace fs = std::filesystem;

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

template <typename Program>
void start_once() {
    auto backend = std::make_unique<console::ScriptedBackend>(std::vector<console::Event>{}, 50, 130);
    console::Console console(std::move(backend));
    Program program(console, {});
    program.run();  // the used-up script ends it at its first prompt
}

// The company of `documents` documents, written once for the run; its
// folder is the working folder while a benchmark of that size runs. The
// fixture writes the files that hold documents, parties and counts; the
// files a company in use keeps beside them (articles, tanks, lots, payment
// terms ...) are made by a first start, untimed, as docdesk makes them in a
// new company: every timed start finds the company as a firm has it.
documents::desk_testing::DocdeskFolder& company(long documents) {
    static std::map<long, std::unique_ptr<documents::desk_testing::DocdeskFolder>> made;
    auto& folder = made[documents];
    const bool first = !folder;
    if (first) {
        folder = std::make_unique<documents::desk_testing::DocdeskFolder>("bench-docdesk-" + std::to_string(documents));
        documents::desk_testing::company_with_documents(*folder, documents);
    }
    fs::current_path(folder->work());
    ::setenv("QIRA_ROOT", folder->root().c_str(), 1);
    if (first) start_once<QuietDesk>();
    return *folder;
}

void BM_DocdeskStartInProcessAgainstEmptyProgram(benchmark::State& state) {
    company(state.range(0));
    bench::side_by_side(state, [] { start_once<QuietDesk>(); }, [] {
        start_once<EmptyProgram>();
        return true;
    });
}
BENCHMARK(BM_DocdeskStartInProcessAgainstEmptyProgram)
    ->ArgName("documents")
    ->Arg(5000)
    ->Arg(50000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_DocdeskStartWholeProcessAgainstStaticTrue(benchmark::State& state) {
    auto& folder = company(state.range(0));
    const std::string docdesk = (fs::path(QIRA_BIN_DIR) / "docdesk").string();
    const std::string static_true = (fs::path(QIRA_BENCH_DIR) / "static_true").string();
    bench::side_by_side_self_timed(
        state, [&] { return bench::run_in_pty({docdesk}, folder.work(), "Ultimo Doc"); },
        [&] { return bench::run_in_pty({static_true}, folder.work(), ""); },
        "docdesk non ha mostrato la prima schermata");
}
BENCHMARK(BM_DocdeskStartWholeProcessAgainstStaticTrue)
    ->ArgName("documents")
    ->Arg(5000)
    ->Arg(50000)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
