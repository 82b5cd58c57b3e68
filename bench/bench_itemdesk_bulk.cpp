// The bulk price change and the article import over 10,000 articles,
// against a plain read and write of every article record in the same run
// (one get and one put each, as the program reads and writes a record). The
// last benchmark times the three side by side and reports the ratios.
#include <string>

#include "bench/itemdesk_sample.h"
#include "programs/itemdesk/article_import.h"
#include "programs/itemdesk/bulk_changes.h"

namespace {

namespace archives = qira::archives;
namespace itemdesk = qira::itemdesk;
using qira::bench::kArticles;
using qira::bench::sample;
using qira::bench::seconds;

// The list an import reads: one 45-field line an article.
const std::string& import_list() {
    static const std::string text = [] {
        std::string t;
        for (long k = 1; k <= kArticles; ++k) {
            t += "B" + std::to_string(k) + ",\"OLIO EXTRAVERGINE LT " + std::to_string(k % 7 + 1) + "\",,A" +
                 std::to_string(k) + ",,LT,22," + std::to_string(k % 90) + ".20";
            for (int field = 9; field <= 45; ++field) {
                t += ",";
                if (field == 22) t += "8001234" + std::to_string(100000 + k);
                if (field == 23) t += "6.10";
                if (field == 31) t += std::to_string(k % 40);
                if (field == 39) t += "01022025";
            }
            t += "\r\n";
        }
        return t;
    }();
    return text;
}

double price_change_seconds() {
    // Up and down in turn, so that the prices stay where they were.
    static bool up = true;
    up = !up;
    return seconds([] {
        const itemdesk::PriceChange change{0, "", up ? '+' : '-', 10, 2, "010125"};
        benchmark::DoNotOptimize(itemdesk::apply_price_change(sample().archive, kArticles, change));
    });
}

double import_seconds() {
    return seconds([] {
        const itemdesk::ImportPlan plan = itemdesk::plan_import(import_list());
        benchmark::DoNotOptimize(itemdesk::apply_import(sample().archive, plan));
    });
}

double plain_read_write_seconds() {
    return seconds([] {
        archives::Archive& a = sample().archive;
        for (long k = 1; k <= kArticles; ++k) {
            a.get(archives::Artico_slot, k);
            a.put(archives::Artico_slot, k);
        }
    });
}

void BM_BulkPriceChange(benchmark::State& state) {
    sample();
    for (auto _ : state) state.SetIterationTime(price_change_seconds());
}
BENCHMARK(BM_BulkPriceChange)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ArticleImport(benchmark::State& state) {
    sample();
    import_list();
    for (auto _ : state) state.SetIterationTime(import_seconds());
}
BENCHMARK(BM_ArticleImport)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PlainReadAndWriteOfTheArticles(benchmark::State& state) {
    sample();
    for (auto _ : state) state.SetIterationTime(plain_read_write_seconds());
}
BENCHMARK(BM_PlainReadAndWriteOfTheArticles)->UseManualTime()->Unit(benchmark::kMillisecond);

// All three in turn, each iteration; the time shown is the price change's.
void BM_BulkChangesAgainstPlainReadAndWrite(benchmark::State& state) {
    sample();
    import_list();
    double change = 0, import = 0, plain = 0;
    for (auto _ : state) {
        const double c = price_change_seconds();
        import += import_seconds();
        plain += plain_read_write_seconds();
        change += c;
        state.SetIterationTime(c);
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0 && plain > 0) {
        state.counters["price_change_ms"] = change / n * 1000;
        state.counters["import_ms"] = import / n * 1000;
        state.counters["plain_read_write_ms"] = plain / n * 1000;
        state.counters["price_change_ratio"] = change / plain;
        state.counters["import_ratio"] = import / plain;
    }
}
BENCHMARK(BM_BulkChangesAgainstPlainReadAndWrite)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
