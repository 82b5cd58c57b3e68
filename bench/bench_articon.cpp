// The article stock recomputation over an archive of 2,000 articles (every
// tenth a kit of two components) and 2,000 documents of 100 lines, against a
// plain read() of the same files in the same iteration: once with the
// stored totals already right (nothing to write), once with them stale, as
// after a day of documents (made stale, untimed, before each run).
#include <benchmark/benchmark.h>

#include "bench/side_by_side.h"
#include <filesystem>
#include <string>

#include "archives/archive.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "stock/article_stock.h"
#include "testsupport/work_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace qira::archives;

constexpr long articles = 2000;
constexpr long documents = 2000;

Num num(float v) { return number_field(v); }

template <typename Fields, typename Writer>
void put(Archive& a, int slot, long k, const Fields& f, Writer w) {
    w(f, a.buffer(slot));
    a.put(slot, k);
}

Codes bench_codes() {
    Codes c;
    c.year = "24";
    c.company = "001";
    c.archive = "001";
    return c;
}

// The archive, made once in a scratch working folder and removed at the end.
struct SampleArchive {
    qira::testsupport::WorkFolder dir{"qira-bench-articon"};
    SampleArchive() {
        Archive a(bench_codes());
        for (int slot : {3, 5, 6, 9, 11, 12, 18}) a.O(slot);
        Indart count;
        count.article_count = num(articles);
        put(a, 5, 1, count, W_5);
        for (long n = 1; n <= articles; ++n) {
            Artico art;
            art.art_description = "ARTICOLO ";
            art.art_description += std::to_string(n);
            art.art_stock_initial = num(100);
            if (n % 10 == 0) {
                art.art_has_components.assign(1, 'X');
                for (int k = 1; k <= 2; ++k) {
                    Compo c;
                    c.comp_article = num(static_cast<float>((n + k) % articles + 1));
                    c.comp_qty = num(0.5f);
                    put(a, 3, (n - 1) * 15 + k, c, W_3);
                }
            }
            put(a, 6, n, art, W_6);
        }
        const char* types[] = {"FT", "CA", "DD", "RC"};
        for (long n = 1; n <= documents; ++n) {
            Tipfat t;
            t.doc_type = types[n % 4];
            put(a, 9, n, t, W_9);
            Intfat h;
            h.doc_date = "150324";
            put(a, 12, n, h, W_12);
            for (int k = 1; k <= lines_per_document; ++k) {
                Fattur l;
                l.line_qty = num(static_cast<float>(k % 7 + 1));
                l.line_article = std::to_string((n * 100 + k) % articles + 1);
                put(a, 18, document_line_record(n, k), l, W_18);
            }
        }
        Indfat f;
        f.doc_count = std::to_string(documents);
        put(a, 11, 1, f, W_11);
    }
};

void sample_archive() { static const SampleArchive sample; }

// Every file of the sample folder: those the recomputation reads.
std::vector<fs::path> sample_files() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::current_path()))
        if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

// The loaded and unloaded totals of every article emptied.
void make_stale(Archive& a) {
    a.O(6);
    for (long n = 1; n <= articles; ++n) {
        a.get(6, n);
        a.buffer(6).set_text(90, 20, "");
        a.put(6, n);
    }
}

void articon_against_plain_read(benchmark::State& state, bool stale) {
    sample_archive();
    Archive a(bench_codes());
    qira::stock::StockContext context(a);
    qira::stock::ARTICON(context, 0);  // the totals right once
    const std::vector<fs::path> files = sample_files();
    qira::bench::side_by_side(
        state,
        [&] {
            qira::stock::ArticleStockResult r = qira::stock::ARTICON(context, 0);
            benchmark::DoNotOptimize(r.stock.loads.data());
        },
        [&] { return qira::bench::plain_read(files) > 0; }, stale ? std::function<void()>([&] { make_stale(a); }) : nullptr);
}

void BM_ArticonUnchangedAgainstPlainRead(benchmark::State& state) { articon_against_plain_read(state, false); }
BENCHMARK(BM_ArticonUnchangedAgainstPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ArticonStaleAgainstPlainRead(benchmark::State& state) { articon_against_plain_read(state, true); }
BENCHMARK(BM_ArticonStaleAgainstPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
