// The article search over 20,000 articles: the list written (every article
// read and formatted) and the search tool's first fill of it up to its
// first screenful drawn (the rows are put in order as they are shown), against a
// plain read of the article file and its count record of the same size in
// the same run. The last benchmark times both side by side and reports
// their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "documents/article_search.h"
#include "testsupport/work_folder.h"
#include "tools/reraz.h"

namespace {

constexpr long kArticles = 20000;
constexpr int kLayout = 8;  // F8 in the article field

qira::archives::Num num(float v) { return qira::archives::number_field(v); }

// The article file, written once for the run in a scratch folder that is
// also the working folder; removed at the end.
struct SampleArticles {
    qira::testsupport::WorkFolder dir{"qira-bench-artsearch"};
    qira::archives::Archive archive;
    SampleArticles() {
        archive.codes().year = "25";
        archive.codes().company = "001";
        archive.codes().archive = "001";
        archive.O(5);
        archive.O(6);
        const char* kinds[] = {"OLIO EXTRAVERGINE", "OLIVE VERDI", "PATE' DI OLIVE", "ARANCE TAROCCO", "LIMONI"};
        for (long k = 1; k <= kArticles; ++k) {
            qira::archives::Artico a;
            a.art_description = std::string(kinds[k % 5]) + " LT " + std::to_string(k % 7 + 1);
            a.art_alt_code = "A" + std::to_string(k * 7919 % 100000);
            a.art_alt_code2 = "B" + std::to_string(k);
            a.art_vat_rate = num(k % 2 ? 22 : 10);
            a.art_price1_5[0] = qira::archives::number_field_double(static_cast<float>(k % 500) / 4);
            a.art_stock_initial = num(static_cast<float>(k % 90));
            a.art_min_stock = num(5);
            qira::archives::W_6(a, archive.buffer(6));
            archive.put(6, k);
        }
        qira::archives::Indart count;
        count.article_count = num(static_cast<float>(kArticles));
        qira::archives::W_5(count, archive.buffer(5));
        archive.put(5, 1);
    }
};

SampleArticles& sample() {
    static SampleArticles s;
    return s;
}

double search_seconds() {
    const auto start = std::chrono::steady_clock::now();
    qira::documents::ArticleSearchContext context(sample().archive);
    context.article_count = kArticles;
    context.terminal_number = "7";
    const std::optional<std::string> list = qira::documents::article_list_text(context, kLayout);
    const std::string name = qira::documents::article_list_name(context.terminal_number);
    std::ofstream(name, std::ios::binary | std::ios::trunc) << *list;
    qira::tools::Reraz reraz({name, "Lista_Articoli", context.terminal_number}, 50, 132);
    static qira::console::ScreenBuffer screen(50, 132);
    qira::dialog::Canvas canvas(screen, {0, 0, 50, 132});
    qira::dialog::Canvas inside = canvas.inside(reraz.list().rect());
    reraz.list().draw(inside, false);
    benchmark::DoNotOptimize(reraz.list().row_count());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

double plain_read_seconds() {
    const auto start = std::chrono::steady_clock::now();
    std::string bytes;
    for (int slot : {5, 6}) {
        const std::string& name = sample().archive.name(slot);
        bytes.resize(std::filesystem::file_size(name));
        std::ifstream(name, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

void BM_ArticleSearchListAndFirstFill(benchmark::State& state) {
    sample();
    for (auto _ : state) state.SetIterationTime(search_seconds());
}
BENCHMARK(BM_ArticleSearchListAndFirstFill)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PlainReadOfTheArticles(benchmark::State& state) {
    sample();
    for (auto _ : state) state.SetIterationTime(plain_read_seconds());
}
BENCHMARK(BM_PlainReadOfTheArticles)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both in turn, each iteration; the time shown is the search's.
void BM_SearchAgainstPlainRead(benchmark::State& state) {
    sample();
    double search = 0, plain = 0;
    for (auto _ : state) {
        const double s = search_seconds();
        const double p = plain_read_seconds();
        search += s;
        plain += p;
        state.SetIterationTime(s);
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0 && plain > 0) {
        state.counters["search_ms"] = search / n * 1000;
        state.counters["plain_read_ms"] = plain / n * 1000;
        state.counters["ratio"] = search / plain;
    }
}
BENCHMARK(BM_SearchAgainstPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
