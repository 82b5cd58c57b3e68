// The lot choice of a line (F9 in the lot field) over a year of 10,000
// documents of 100 lines each (1,000,000 line records) and 5,000 lot
// records: every movement of the line's article summed by lot with the
// document on screen, and the pick list's rows, against a plain read() of
// the type, line and lot files in the same run. The goal is within 3x.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/catalogue.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "bench/side_by_side.h"
#include "documents/lot_allocation.h"
#include "stock/context.h"
#include "testsupport/work_folder.h"

namespace {

using namespace qira;
using namespace qira::archives;

constexpr long kDocuments = 10000;
constexpr long kLots = 5000;
constexpr long kArticles = 500;
constexpr long kArticle = 17;  // the line's article

// The files are written whole, a record after another, in one stream each.
template <typename Fields, typename Writer>
void append(std::string& bytes, size_t length, const Fields& f, Writer w) {
    Record r(length);
    w(f, r);
    bytes += r.bytes();
}

struct Sample {
    testsupport::WorkFolder dir{"qira-bench-lotcon"};
    Codes codes;
    std::vector<std::filesystem::path> files;
    Sample() {
        codes.year = "25";
        codes.company = codes.archive = "001";
        std::string lots, types, lines, extras;
        Lotti head;
        head.lot_count = number_field(static_cast<float>(kLots + 1));  // the last lot record
        append(lots, Lotti_length, head, W_30);
        for (long k = 1; k <= kLots; ++k) {
            Lotti lot;
            lot.lot_number = "L" + std::to_string(k);
            lot.lot_article = number_field(static_cast<float>(k % kArticles + 1));
            lot.lot_qty_produced = number_field(1000);
            append(lots, Lotti_length, lot, W_30);
        }
        for (long n = 1; n <= kDocuments; ++n) {
            Tipfat t;
            t.doc_type = n % 10 == 0 ? "CA" : n % 3 == 0 ? "DD" : "FT";
            append(types, Tipfat_length, t, W_9);
            for (int k = 1; k <= lines_per_document; ++k) {
                const long lot_k = (n * lines_per_document + k) % kLots + 1;
                Fattur l;
                l.line_qty = number_field(1.5f);
                l.line_article = std::to_string(lot_k % kArticles + 1);
                append(lines, Fattur_length, l, W_18);
                Fatdor e;
                e.line_lot = "L" + std::to_string(lot_k);
                append(extras, Fatdor_length, e, W_19);
            }
        }
        Indfat f;
        f.doc_count = std::to_string(kDocuments);
        f.production_count = "0";
        std::string index;
        append(index, Indfat_length, f, W_11);
        const std::pair<int, const std::string*> all[] = {
            {Lotti_slot, &lots}, {Tipfat_slot, &types}, {Fattur_slot, &lines}, {Fatdor_slot, &extras},
            {Indfat_slot, &index}};
        for (const auto& [slot, bytes] : all) {
            const std::string name = file_name(slot, codes);
            std::ofstream(name, std::ios::binary | std::ios::trunc) << *bytes;
            if (slot != Indfat_slot) files.push_back(name);
        }
    }
};

Sample& sample() {
    static Sample s;
    return s;
}

double allocation_seconds(Archive& archive, const documents::LineTable& on_screen) {
    const auto start = std::chrono::steady_clock::now();
    stock::StockContext context(archive);
    documents::OpenDocument open{kDocuments + 1, {}, &on_screen};
    open.type.doc_type = "FT";
    const std::vector<std::string> rows =
        documents::LOTCON_rows(documents::lot_balances(context, open, kArticle), kArticle);
    benchmark::DoNotOptimize(rows.data());
    archive.close_all();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

double plain_read_seconds() {
    return bench::timed([] { benchmark::DoNotOptimize(bench::plain_read(sample().files)); });
}

documents::LineTable screen_lines() {
    documents::LineTable lines;
    documents::clear_line_table(lines);
    lines[0].fattur.line_article = std::to_string(kArticle);
    lines[0].fattur.line_qty = number_field(2);
    lines[0].fatdor.line_lot = "L16";
    return lines;
}

// Both in turn, each iteration; the time shown is the allocation's.
void BM_LotAllocationAgainstPlainRead(benchmark::State& state) {
    Archive archive(sample().codes);
    const documents::LineTable lines = screen_lines();
    double allocation = 0, plain = 0;
    for (auto _ : state) {
        const double a = allocation_seconds(archive, lines);
        const double p = plain_read_seconds();
        allocation += a;
        plain += p;
        state.SetIterationTime(a);
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0 && plain > 0) {
        state.counters["lotcon_ms"] = allocation / n * 1000;
        state.counters["plain_read_ms"] = plain / n * 1000;
        state.counters["ratio"] = allocation / plain;
    }
}
BENCHMARK(BM_LotAllocationAgainstPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
