// The article program's article pick list and the article search's list
// over 10,000 articles, against a plain read of every article record in the
// same run. The last benchmark times the three side by side and reports the
// ratios.
#include <string>

#include "bench/itemdesk_sample.h"
#include "documents/article_search.h"
#include "programs/itemdesk/article_picklist.h"

namespace {

namespace archives = qira::archives;
using qira::bench::kArticles;
using qira::bench::sample;
using qira::bench::seconds;
constexpr int kKind = 8;  // by description

double pick_list_seconds() {
    return seconds([] {
        qira::itemdesk::ArticlePickInput input{sample().archive, kArticles};
        benchmark::DoNotOptimize(qira::itemdesk::article_pick_rows(input, kKind).size());
    });
}

double search_list_seconds() {
    return seconds([] {
        qira::documents::ArticleSearchContext context(sample().archive);
        context.article_count = kArticles;
        context.terminal_number = "7";
        benchmark::DoNotOptimize(qira::documents::article_list_text(context, kKind)->size());
    });
}

double plain_read_seconds() {
    // Every article record read once, as the program reads a record.
    return seconds([] {
        archives::Archive& a = sample().archive;
        for (long k = 1; k <= kArticles; ++k) {
            a.get(archives::Artico_slot, k);
            benchmark::DoNotOptimize(a.buffer(archives::Artico_slot).data());
        }
    });
}

void BM_ArticlePickList(benchmark::State& state) {
    sample();
    for (auto _ : state) state.SetIterationTime(pick_list_seconds());
}
BENCHMARK(BM_ArticlePickList)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ArticleSearchList(benchmark::State& state) {
    sample();
    for (auto _ : state) state.SetIterationTime(search_list_seconds());
}
BENCHMARK(BM_ArticleSearchList)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PlainReadOfTheArticles(benchmark::State& state) {
    sample();
    for (auto _ : state) state.SetIterationTime(plain_read_seconds());
}
BENCHMARK(BM_PlainReadOfTheArticles)->UseManualTime()->Unit(benchmark::kMillisecond);

// All three in turn, each iteration; the time shown is the pick list's.
void BM_PickListAndSearchAgainstPlainRead(benchmark::State& state) {
    sample();
    double pick = 0, search = 0, plain = 0;
    for (auto _ : state) {
        const double p = pick_list_seconds();
        search += search_list_seconds();
        plain += plain_read_seconds();
        pick += p;
        state.SetIterationTime(p);
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0 && plain > 0) {
        state.counters["pick_list_ms"] = pick / n * 1000;
        state.counters["search_list_ms"] = search / n * 1000;
        state.counters["plain_read_ms"] = plain / n * 1000;
        state.counters["pick_ratio"] = pick / plain;
        state.counters["search_ratio"] = search / plain;
    }
}
BENCHMARK(BM_PickListAndSearchAgainstPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
