// A 100-line save as the document program does it (every write kept in
// the undo journal first, the numbers reserved under the counter lock, the
// 200 line records in one run per file, 100 article updates each under its
// record's lock) against writing the same records with plain pwrite, one
// write a record, in the same run. The last benchmark reports their ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "archives/archive.h"
#include "archives/counters.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/undo_journal.h"
#include "documents/document_numbering.h"
#include "testsupport/work_folder.h"

namespace {

namespace archives = qira::archives;
namespace documents = qira::documents;

// The save and the plain writes take turns within each iteration, so a slow spell of the disk
// falls on both. This count sets the lines saved, the articles unloaded and the writes of the
// plain side, which have to match for the ratio to mean anything.
constexpr int kLines = 100;

// Members are built in order and destroyed in reverse, so the folder is there before the archive
// and outlives it. The slots are opened here, outside the time of a save.
struct SampleCompany {
    qira::testsupport::WorkFolder dir{"qira-bench-save"};
    archives::Archive archive;
    SampleCompany() {
        archive.codes().year = "25";
        archive.codes().company = "001";
        archive.codes().archive = "001";
        for (int slot : {6, 11, 18, 19}) archive.O(slot);
        archives::Artico a;
        a.art_description = "OLIO";
        a.art_stock_initial = {"1000", 1000};
        // One article for each line, so every line of the save updates a different record.
        for (long k = 1; k <= kLines; ++k) {
            archives::W_6(a, archive.buffer(6));
            archive.put(6, k);
        }
    }
};

SampleCompany& sample() {
    static SampleCompany s;
    return s;
}

double save_seconds() {
    archives::Archive& a = sample().archive;
    const auto start = std::chrono::steady_clock::now();
    // Every write kept in the undo journal first, as the save keeps them.
    archives::UndoJournal journal("DOCDESK1.JNL");
    documents::NumberRequest request;
    request.new_document = true;
    request.record = 1;
    request.series = documents::NumberSeries::invoice;
    request.number = 1;
    request.proposed = 1;
    const documents::NumberGrant grant = documents::reserve_numbers(a, request);
    archives::Fattur line;
    line.line_qty = {"1", 1};
    line.line_description = "OLIO";
    archives::Fatdor more;
    std::string lines, mores;
    // The slot buffers are used again for each line, so the bytes are appended before the next
    // record is packed over them.
    for (int k = 1; k <= kLines; ++k) {
        archives::W_18(line, a.buffer(18));
        lines += a.buffer(18).bytes();
        archives::W_19(more, a.buffer(19));
        mores += a.buffer(19).bytes();
    }
    // The lines go under the record granted, which need not be the one requested.
    const long first = archives::document_line_record(grant.record, 1);
    a.file(18).put_run(first, lines);
    a.file(19).put_run(first, mores);
    for (long k = 1; k <= kLines; ++k) archives::add_to_quantity(a, 6, k, "art_stock_unloaded", 1);
    // The commit belongs to the save, so it comes before the clock is read; the journal's
    // destructor runs after that and is not timed.
    journal.commit();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

// Makes 301 writes: the counters once, then two line records and an article for each of the 100
// lines. Opening and closing the files is timed here. Returns -1 if an open or a write fails.
double pwrite_seconds() {
    archives::Archive& a = sample().archive;
    const std::string line(100, 'x'), article(1000, 'y'), counters(108, '1');
    const auto start = std::chrono::steady_clock::now();
    const int fd_lines = ::open(a.name(18).c_str(), O_RDWR), fd_more = ::open(a.name(19).c_str(), O_RDWR);
    const int fd_articles = ::open(a.name(6).c_str(), O_RDWR), fd_index = ::open(a.name(11).c_str(), O_RDWR);
    bool ok = fd_lines >= 0 && fd_more >= 0 && fd_articles >= 0 && fd_index >= 0;
    ok = ok && ::pwrite(fd_index, counters.data(), counters.size(), 0) > 0;
    for (int k = 0; ok && k < kLines; ++k) {
        // Line records are 100 bytes long, so these run from byte 2,000,000 to 2,010,000 in both
        // files. The first failed write ends the chain and the loop.
        ok = ::pwrite(fd_lines, line.data(), line.size(), (20000 + k) * 100L) > 0 &&
             ::pwrite(fd_more, line.data(), line.size(), (20000 + k) * 100L) > 0 &&
             ::pwrite(fd_articles, article.data(), article.size(), k * 1000L) > 0;
    }
    // Reached after a failure too, so the files that did open are closed.
    for (int fd : {fd_lines, fd_more, fd_articles, fd_index})
        if (fd >= 0) ::close(fd);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return ok ? took.count() : -1;
}

void BM_SaveAgainstPlainPwrite(benchmark::State& state) {
    sample();
    double save = 0, plain = 0;
    for (auto _ : state) {
        const double s = save_seconds();
        const double p = pwrite_seconds();
        if (p < 0) {
            state.SkipWithError("pwrite non riuscita");
            break;
        }
        save += s;
        plain += p;
        // Only the save counts as the benchmark's time, and the library settles the number of
        // iterations by it.
        state.SetIterationTime(s);
    }
    const double n = static_cast<double>(state.iterations());
    // plain is still zero if the first round fails, and dividing by it must be avoided. Ten
    // iterations with 0.03 s of saves and 0.01 s of plain writes give save_ms 3, pwrite_ms 1 and
    // ratio 3.
    if (n > 0 && plain > 0) {
        state.counters["save_ms"] = save / n * 1000;
        state.counters["pwrite_ms"] = plain / n * 1000;
        state.counters["ratio"] = save / plain;
    }
}
BENCHMARK(BM_SaveAgainstPlainPwrite)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
