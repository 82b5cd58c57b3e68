// The article stock recomputation over an archive of 2,000 articles (every
// tenth a kit of two components) and 2,000 documents of 100 lines, against a
// plain read of every record it reads from the same files.
#include <benchmark/benchmark.h>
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

void BM_Articon(benchmark::State& state) {
    sample_archive();
    Archive a(bench_codes());
    qira::stock::StockContext context(a);
    for (auto _ : state) {
        qira::stock::ArticleStockResult r = qira::stock::ARTICON(context, 0);
        benchmark::DoNotOptimize(r.stock.loads.data());
    }
}
BENCHMARK(BM_Articon)->Unit(benchmark::kMillisecond);

// Every file the recomputation reads opened and each of its records read
// once, nothing unpacked.
void BM_PlainRead(benchmark::State& state) {
    sample_archive();
    Archive a(bench_codes());
    for (auto _ : state) {
        // Opened anew each time, as the recomputation opens them.
        for (int slot : {3, 5, 6, 9, 11, 18}) a.O(slot);
        long bytes = 0;
        for (int slot : {5, 11}) {
            a.get(slot, 1);
            bytes += a.buffer(slot).bytes()[0];
        }
        for (long n = 1; n <= articles; ++n) {
            a.get(6, n);
            bytes += a.buffer(6).bytes()[0];
            if (n % 10 == 0)
                for (int k = 1; k <= 15; ++k) {
                    a.get(3, (n - 1) * 15 + k);
                    bytes += a.buffer(3).bytes()[0];
                }
        }
        DataFile& lines = a.file(18);
        Record& line = a.buffer(18);
        for (long n = 1; n <= documents; ++n) {
            a.get(9, n);
            for (int k = 1; k <= lines_per_document; ++k) {
                lines.get(document_line_record(n, k), line);
                bytes += line.bytes()[0];
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace
