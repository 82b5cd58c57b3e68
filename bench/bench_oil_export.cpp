// The registry export of a year (20,000 documents with an oil line each and
// 5,000 register movements, in one period) against a plain read of the
// same records one by one: the passes that turn them into rows, the order
// and the movement records written to TELE.TXT with their checks and FILERR.
#include <benchmark/benchmark.h>

#include <string>

#include "archives/archive.h"
#include "archives/counters.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "oilregister/document_pass.h"
#include "oilregister/register_pass.h"
#include "oilregister/row_table.h"
#include "testsupport/records.h"

namespace {

using namespace qira;

// Both counts also go into the index counters and bound the loops of the plain read, so a change
// here reaches both benchmarks.
constexpr long movements = 5000;
constexpr long documents = 20000;

// Day, month and year in two digits each: k = 5 gives 060624, k = 30 gives 030724. The day stops
// at 28, so the date exists in every month. Neighbouring records fall in different months, so the
// rows do not arrive in date order.
std::string date_of(long k) {
    const long day = k % 28 + 1, month = k % 12 + 1;
    return (day < 10 ? "0" : "") + std::to_string(day) + (month < 10 ? "0" : "") + std::to_string(month) + "24";
}

struct RegisterYear {
    testsupport::RecordFolder folder{"qira-bench-oil-export", "24"};
    RegisterYear() {
        archives::Archive& a = folder.archive();
        for (long k = 1; k <= movements; ++k) {
            archives::Morego m;
            m.reg_operation_date = date_of(k);
            m.reg_document_number = std::to_string(k % 900 + 1);
            m.reg_party_code = archives::number_field(static_cast<float>(k % 50 + 1));
            // Every third movement is CA1 with kind C, the others S1 with kind S. Both lines use
            // the same test, so that code and kind stay paired.
            m.reg_operation_code = k % 3 ? "S1" : "CA1";
            m.reg_movement_kind = k % 3 ? "S" : "C";
            m.reg_bulk_kg = archives::number_field(static_cast<float>(100 + k % 700));
            m.reg_category = "1";
            m.reg_lot = "L" + std::to_string(k % 40);
            m.reg_tank = std::to_string(k % 5 + 1);
            m.reg_origin_macro_area = archives::number_field(1);
            m.reg_assigned_number = archives::number_field(static_cast<float>(k));
            m.reg_note1 = "NOTA DEL MOVIMENTO";
            folder.put(archives::Morego_slot, k, m, archives::W_84);
        }
        // The only article: each document line below names article 1, so this record has to be
        // number 1.
        archives::Artico oil;
        oil.art_description = "OLIO EVO";
        oil.art_conversion = archives::number_field(0.916f);
        folder.put(archives::Artico_slot, 1, oil, archives::W_6);
        for (long k = 1; k <= documents; ++k) {
            archives::Intfat h;
            h.doc_party = "0";
            h.doc_number = std::to_string(k);
            h.doc_date = date_of(k);
            folder.put(archives::Intfat_slot, k, h, archives::W_12);
            archives::Tipfat t;
            // Every fourth document is a CA: 5,000 of them against 15,000 FT.
            t.doc_type = k % 4 ? "FT" : "CA";
            folder.put(archives::Tipfat_slot, k, t, archives::W_9);
            folder.put(archives::Datfat_slot, k, archives::Datfat{}, archives::W_14);
            archives::Fattur l;
            l.line_article = "1";
            l.line_qty = archives::number_field(static_cast<float>(10 + k % 90));
            // Only the first of the document's line slots is filled, yet the plain read below goes
            // through all 100.
            folder.put(archives::Fattur_slot, archives::document_line_record(k, 1), l, archives::W_18);
            archives::Fatdor f;
            // Even documents get CE, odd ones SE. Multiples of four are even, so every CA document
            // carries CE, while the FT ones have both kinds.
            f.line_oil_kind = k % 2 ? "SE " : "CE ";
            f.line_lot = "LOTTO";
            folder.put(archives::Fatdor_slot, archives::document_line_record(k, 1), f, archives::W_19);
        }
        // The last line slot of the last document, so that both line files
        // are as long as a year's documents make them.
        const long last = archives::document_line_record(documents, archives::lines_per_document);
        folder.put(archives::Fattur_slot, last, archives::Fattur{}, archives::W_18);
        folder.put(archives::Fatdor_slot, last, archives::Fatdor{}, archives::W_19);
        // Records are numbered from 1, so each count is also the number of the last record
        // written.
        archives::set_counter(a, archives::Indfat_slot, 1, "register_move_count", movements);
        archives::set_counter(a, archives::Indfat_slot, 1, "doc_count", documents);
        // The benchmarks open the files themselves in every pass, so none is left open here.
        a.close_all();
    }
};

// The year is written once, on the first call. Both benchmarks call this before their loop, which
// keeps the writing out of the measured time.
RegisterYear& year() {
    static RegisterYear y;
    return y;
}

void BM_ExportYear(benchmark::State& state) {
    archives::Archive& a = year().folder.archive();
    const oilregister::ExportFirm firm{"01234567890", "0000000001", 0};
    // The answers are made from the arguments alone, tank 3 giving S3, so no archive lookup is
    // counted in the export's time.
    oilregister::ExportLookups lookups;
    lookups.subject_code = [](char kind, long n) { return std::string(1, kind) + std::to_string(n); };
    lookups.tank_identifier = [](long tank) { return "S" + std::to_string(tank); };
    archives::LayoutContext layout;
    for (auto _ : state) {
        // Opened again in each pass, because close_all at the end of the pass closes it.
        a.O(archives::Tele_slot);
        oilregister::ErrorList errors(year().folder.work() / "FILERR.TXT");
        oilregister::RowTable table;
        // Both passes fill the same table, so they must come before write_records. The period
        // spans the whole year and takes in every date that date_of makes.
        oilregister::rows_from_documents(a, layout, {"010124", "311224"}, table);
        oilregister::rows_from_register_moves(a, {"010124", "311224"}, table);
        benchmark::DoNotOptimize(table.write_records(a, firm, lookups, oilregister::CodeRules::read(a), errors));
        // Closed inside the loop, so that finishing the error file is timed with the rest.
        errors.close();
        a.close_all();
    }
}
BENCHMARK(BM_ExportYear)->Unit(benchmark::kMillisecond);

// The same files read as the passes read them: every document's header,
// type and continuation records and its 100 line slots of both line files,
// and every register movement.
void BM_ExportYearPlainRead(benchmark::State& state) {
    archives::Archive& a = year().folder.archive();
    std::string lines, flags;
    for (auto _ : state) {
        // Opening and closing are timed here too, as they are in the export.
        for (int slot : {archives::Morego_slot, archives::Intfat_slot, archives::Tipfat_slot, archives::Datfat_slot,
                         archives::Fattur_slot, archives::Fatdor_slot})
            a.O(slot);
        // The sum has no meaning of its own: it uses what was read, so that the compiler cannot
        // drop the work.
        size_t bytes = 0;
        for (long k = 1; k <= documents; ++k) {
            for (int slot : {archives::Intfat_slot, archives::Tipfat_slot, archives::Datfat_slot}) {
                a.get(slot, k);
                bytes += a.buffer(slot).bytes().size();
            }
            // One run fetches the 100 slots of a document from each line file: 40,000 runs a pass,
            // against 60,000 single reads for the other three files.
            const long first = archives::document_line_record(k, 1);
            a.file(archives::Fattur_slot).get_run(first, archives::lines_per_document, lines);
            a.file(archives::Fatdor_slot).get_run(first, archives::lines_per_document, flags);
            bytes += lines.size() + flags.size();
        }
        for (long k = 1; k <= movements; ++k) {
            a.get(archives::Morego_slot, k);
            archives::Morego m;
            // The movements are also decoded into fields, while the document records are only
            // counted as raw bytes.
            archives::L_84(a.buffer(archives::Morego_slot), m);
            bytes += m.reg_operation_date.size();
        }
        benchmark::DoNotOptimize(bytes);
        a.close_all();
    }
}
// Neither benchmark needs the other to have run, and no ratio is reported: the two times are
// compared by eye.
BENCHMARK(BM_ExportYearPlainRead)->Unit(benchmark::kMillisecond);

}  // namespace
