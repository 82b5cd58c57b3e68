// The main menu's lot lists over a year of 5,000 documents of 10 lines each
// and 2,000 lot records: the pass over the lots, productions and document
// lines, the grouping of LOTTI.RAG and both files written, against one plain
// read() of the two line files in the same run. The goal is within 3x.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "bench/lot_lines.h"
#include "bench/side_by_side.h"
#include "launcher/mainhub/lot_lists.h"
#include "stock/context.h"
#include "testsupport/work_folder.h"

namespace {

using namespace qira;
using namespace qira::archives;

const std::string kReceipt = "CA", kDelivery = "DD";

struct Sample {
    testsupport::WorkFolder dir{"qira-bench-lotlists"};
    Codes codes;
    Sample() {
        codes.year = "25";
        codes.company = codes.archive = "001";
        Archive a(codes);
        for (int slot : {Lotti_slot, Tipfat_slot, Intfat_slot, Fattur_slot, Fatdor_slot, Indfat_slot}) a.O(slot);
        Lotti lot;
        for (long k = 1; k <= bench::kSampleLots; ++k) {
            lot.lot_count = number_field(static_cast<float>(bench::kSampleLots));
            lot.lot_number = "L" + std::to_string(k);
            lot.lot_article = number_field(static_cast<float>(k % 200 + 1));
            lot.lot_date = "010125";
            lot.lot_qty_produced = number_field(1000);
            lot.lot_qty_unloaded = number_field(0);
            W_30(lot, a.buffer(Lotti_slot));
            a.put(Lotti_slot, k);
        }
        for (long n = 1; n <= bench::kSampleDocuments; ++n) {
            Tipfat t;
            t.doc_type = n % 10 == 0 ? kReceipt : kDelivery;  // a receipt every ten documents
            W_9(t, a.buffer(Tipfat_slot));
            a.put(Tipfat_slot, n);
            Intfat h;
            h.doc_date = "150325";
            W_12(h, a.buffer(Intfat_slot));
            a.put(Intfat_slot, n);
            bench::write_lot_lines(a, n, 1.5f);
        }
        Indfat f;
        f.doc_count = std::to_string(bench::kSampleDocuments);
        W_11(f, a.buffer(Indfat_slot));
        a.put(Indfat_slot, 1);
        lines = file_name(Fattur_slot, codes);
        extras = file_name(Fatdor_slot, codes);
    }
    std::string lines, extras;
};

Sample& sample() {
    static Sample s;
    return s;
}

void BM_LotListsWritten(benchmark::State& state) {
    Archive archive(sample().codes);
    for (auto _ : state) {
        stock::StockContext context(archive);
        std::string error;
        if (!mainhub::write_lot_lists(context, error)) state.SkipWithError(error.c_str());
        archive.close_all();
    }
}
BENCHMARK(BM_LotListsWritten)->Unit(benchmark::kMillisecond);

// The peer: the two line files read whole with read(), opened each time.
void BM_LineFilesPlainRead(benchmark::State& state) {
    const std::vector<std::filesystem::path> files{sample().lines, sample().extras};
    for (auto _ : state) benchmark::DoNotOptimize(bench::plain_read(files));
}
BENCHMARK(BM_LineFilesPlainRead)->Unit(benchmark::kMillisecond);

}  // namespace
