// The pomace program's season-wide passes, each against a plain read of
// the same records one by one:
// - CALCOLA over 10,000 movements, the 12 processing months and 2 x 20,000
//   documents of which 2,000 a year are goods received (100 line reads each);
// - a day's save followed by the month's computation for its redraw;
// - the party summary and the intake register (with its sort) over the
//   10,000 movements, each loaded with its supplier and carrier;
// - LEGGICLI over 5,000 customers and 2 x 20,000 documents, 50 of them the
//   linked customer's invoices; the account's pass over the movements.
#include <benchmark/benchmark.h>

#include <string>

#include "archives/archive.h"
#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "programs/DEROR/intake_register.h"
#include "programs/DEROR/linked_customer.h"
#include "programs/DEROR/movement_loader.h"
#include "programs/DEROR/processing_day.h"
#include "programs/DEROR/processing_month.h"
#include "programs/DEROR/summaries.h"
#include "testsupport/records.h"

namespace {

using namespace qira;

// A season of records is written to disk on first use, and every benchmark here then works on
// those files. A pass and its plain read are separate benchmarks, so no ratio is reported and the
// two times have to be compared by the reader. These sizes bound both the records written and the
// loops of the plain reads, so a change here moves the two sides together.
constexpr long movements = 10000;
constexpr long documents = 20000;
constexpr long goods_received = 2000;
constexpr long customers = 5000;
// These follow directly on the goods received, so each year has documents 1 to 2,000 as CA, 2,001
// to 2,050 as FT and the rest as DD.
constexpr long linked_invoices = 50;

archives::Num num(float v) { return archives::number_field(v); }

// The constructor writes the movements under year 23, then the documents of both years, then the
// customers under year 24. The archive is closed before each change of year because the file names
// carry the year.
struct PomaceSeason {
    testsupport::RecordFolder folder{"qira-bench-deror", "23"};
    PomaceSeason() {
        archives::Archive& a = folder.archive();
        a.codes().season = "2324";
        // The party slot holds suppliers under type 2 and customers under type 1. Both groups are
        // numbered from 1, so the type has to be set before either is written.
        a.set_party_type(2);
        for (long k = 1; k <= 100; ++k) {
            archives::Party s;
            s.party_name = "FRANTOIO " + std::to_string(k);
            s.party_town = "ANDRIA";
            folder.put(archives::Party_slot, k, s, archives::W_2);
            archives::PartyAdditional extra;
            extra.transport_price_carrier = num(0.5f);
            folder.put(archives::PartyAdditional_slot, k, extra, archives::W_22);
        }
        archives::Vettor carrier;
        carrier.carrier_name = "TRASPORTI VERDI";
        folder.put(archives::Vettor_slot, 1, carrier, archives::W_23);
        for (long k = 1; k <= movements; ++k) {
            archives::Movs m;
            // Days run from 1 to 28 and need a leading zero below 10: k = 8 gives 091123 and k = 9
            // gives 101023. Odd movements fall in October, even ones in November.
            m.pom_entry_date = (k % 28 < 9 ? "0" : "") + std::to_string(k % 28 + 1) + (k % 2 ? "1023" : "1123");
            m.pom_ddt_number = std::to_string(k);
            m.pom_type = num(static_cast<float>(k % 6 + 1));
            // Gross runs from 2,000 to 2,499 against a tare of 500, so the net weight stays
            // between 1,500 and 1,999.
            m.pom_gross_kg = num(static_cast<float>(2000 + k % 500));
            m.pom_tare_kg = num(500);
            m.pom_transport_by = "V";
            m.pom_carrier = num(1);
            // The suppliers take turns, so each of the 100 gets 100 movements; supplier 1 gets k =
            // 100, 200 and so on.
            m.pom_supplier = num(static_cast<float>(k % 100 + 1));
            folder.put(archives::Movs_slot, k, m, archives::W_71);
        }
        archives::Lavs month;
        for (size_t d = 0; d < 31; ++d) month.day_column0[d] = "100";
        for (long m = 1; m <= 12; ++m) folder.put(archives::Lavs_slot, m, month, archives::W_73);
        a.close_all();
        for (const char* year : {"23", "24"}) write_documents(year);
        a.codes().year = "24";  // the customers of the year in force at the account
        a.set_party_type(1);
        for (long k = 1; k <= customers; ++k) {
            archives::Party c;
            c.party_name = "CLIENTE " + std::to_string(k);
            // Only the last customer points to supplier 1, so a search going up from customer 1
            // passes all the others before it finds the link.
            if (k == customers) c.party_default_supplier = num(1);
            folder.put(archives::Party_slot, k, c, archives::W_2);
        }
        // No records are written to these two slots above, though open() opens them too. Opening
        // them once here keeps any work of a first opening out of the benchmarks.
        for (int slot : {6, 82}) a.O(slot);
        a.close_all();
    }

    void write_documents(const char* year) {
        archives::Archive& a = folder.archive();
        a.codes().year = year;
        for (long n = 1; n <= documents; ++n) {
            archives::Tipfat t;
            t.doc_type = n <= goods_received ? "CA" : n <= goods_received + linked_invoices ? "FT" : "DD";
            folder.put(archives::Tipfat_slot, n, t, archives::W_9);
            archives::Intfat h;
            // The second digit tells the years apart: 23 gets a date in October 2023 and 24 one in
            // February 2024, so the season has documents in both years.
            h.doc_date = year[1] == '3' ? "101023" : "100224";
            // Party 5,000, the linked customer, stands on the FT documents alone; the others carry
            // party 1.
            h.doc_party = std::to_string(n > goods_received && n <= goods_received + linked_invoices ? customers : 1);
            folder.put(archives::Intfat_slot, n, h, archives::W_12);
            // Lines are written only for the CA and FT documents. Document n owns records (n - 1)
            // * 100 + 1 to n * 100, so document 3 has 201 to 300.
            if (n <= goods_received + linked_invoices) {
                archives::Fattur line;
                line.line_article = "3";
                line.line_qty = num(2);
                line.line_price = num(1);
                folder.put(archives::Fattur_slot, (n - 1) * 100 + 1, line, archives::W_18);
                // An empty record in the last slot carries the file to the end of the document's
                // 100 slots, so a reader going through all of them stays within the file.
                folder.put(archives::Fattur_slot, n * 100, archives::Fattur{}, archives::W_18);
                folder.put(archives::Fatdor_slot, n * 100, archives::Fatdor{}, archives::W_19);
            }
        }
        // The number of documents is kept in record 1. The old value is ignored, as the loop above
        // has just written them all.
        archives::change_field(a, archives::Indfat_slot, 1, "doc_count",
                               [](std::string_view) { return std::to_string(documents); });
        a.close_all();
    }

    // Sets the year and party type on every call, because the constructor leaves year 24 and
    // customers behind, and BM_LeggicliPlainRead leaves year 24. The caller closes the files after
    // its timed loop.
    archives::Archive& open() {
        archives::Archive& a = folder.archive();
        a.codes().year = "23";
        a.set_party_type(2);
        for (int slot : {2, 6, 22, 23, 71, 73, 82}) a.O(slot);
        return a;
    }
};

PomaceSeason& season() {
    static PomaceSeason s;
    return s;
}

// Article 3 is the one write_documents puts on the first line of each document that has lines.
deror::ProcessingInputs inputs() {
    deror::ProcessingInputs in;
    in.season = deror::season_of("151023");
    in.movement_count = movements;
    in.hexane_article = 3;
    return in;
}

// Building the season and opening the files happen before the loop, so neither is timed.
void BM_Calcola(benchmark::State& state) {
    archives::Archive& a = season().open();
    for (auto _ : state) benchmark::DoNotOptimize(deror::CALCOLA(a, inputs(), 8).month);
    a.close_all();
}
BENCHMARK(BM_Calcola)->Unit(benchmark::kMillisecond);

// The same records CALCOLA reads, one by one, without working on them.
void BM_CalcolaPlainRead(benchmark::State& state) {
    archives::Archive& a = season().open();
    // Each year reads 1 counter record, 20,000 types, 2,000 headings and 200,000 lines; with the
    // movements and months that makes 454,014 reads an iteration.
    for (auto _ : state) {
        for (long k = 1; k <= movements; ++k) a.get(archives::Movs_slot, k);
        for (long m = 1; m <= 12; ++m) a.get(archives::Lavs_slot, m);
        for (const char* year : {"23", "24"}) {
            archives::Archive docs(a.codes());
            docs.codes().year = year;
            for (int slot : {9, 11, 12, 18}) docs.O(slot);
            docs.get(11, 1);
            for (long n = 1; n <= documents; ++n) {
                docs.get(9, n);
                if (n > goods_received) continue;
                docs.get(12, n);
                for (long k = (n - 1) * 100 + 1; k <= n * 100; ++k) docs.get(18, k);
            }
        }
        benchmark::DoNotOptimize(a.buffer(archives::Movs_slot).text(0, 1));
    }
    a.close_all();
}
BENCHMARK(BM_CalcolaPlainRead)->Unit(benchmark::kMillisecond);

// A day's save and the month computed again for its redraw.
void BM_DaySaveToRedraw(benchmark::State& state) {
    archives::Archive& a = season().open();
    archives::Pars p;
    p.yield_pomace_oil = num(3.8f);
    const deror::DayTargets targets{{1, 2, 0, 0, 3}, 3, 2};
    float processed = 100;
    for (auto _ : state) {
        // Switches between 200 and 100 so that each save brings new figures instead of writing
        // what is already there. The day keeps the last figures saved, also for benchmarks that
        // run afterwards.
        processed = processed == 100 ? 200 : 100;
        deror::save_day(a, 10, 15, deror::worked_out(processed, p, {}), targets);
        benchmark::DoNotOptimize(deror::CALCOLA(a, inputs(), 10).month);
    }
    a.close_all();
}
BENCHMARK(BM_DaySaveToRedraw)->Unit(benchmark::kMillisecond);

// Takes the text of a list and drops it, so the time covers making the lines and not showing or
// printing them. DoNotOptimize stops the compiler from removing work whose result nobody reads.
deror::ListOutput discard() {
    return {[](std::string_view t) { benchmark::DoNotOptimize(t.data()); },
            [](std::string_view t) { benchmark::DoNotOptimize(t.data()); }};
}

void BM_PartySummary(benchmark::State& state) {
    archives::Archive& a = season().open();
    for (auto _ : state)
        deror::write_party_summary(a, movements, deror::PartyKind::supplier, 0, 100, "OLEIFICIO", discard());
    a.close_all();
}
BENCHMARK(BM_PartySummary)->Unit(benchmark::kMillisecond);

void BM_IntakeRegister(benchmark::State& state) {
    archives::Archive& a = season().open();
    for (auto _ : state) deror::write_intake_register(a, movements, {"", ""}, 0, "OLEIFICIO", discard());
    a.close_all();
}
BENCHMARK(BM_IntakeRegister)->Unit(benchmark::kMillisecond);

// The movements loaded through 22000 (with their supplier, its extra
// record and the carrier), as the account's pass COF015 does.
void BM_AccountMovements(benchmark::State& state) {
    archives::Archive& a = season().open();
    archives::Movs f;
    for (auto _ : state) {
        float value = 0;
        for (long k = 1; k <= movements; ++k) {
            // get fills the slot's buffer and L_71 unpacks it into f, which has to happen before
            // the next get. Only supplier 1 goes on to load_movement, which is 100 of the 10,000
            // movements.
            a.get(archives::Movs_slot, k);
            archives::L_71(a.buffer(archives::Movs_slot), f);
            if (archives::read_number(f.pom_supplier.text) == 1) value += deror::load_movement(a, f).amounts.total;
        }
        benchmark::DoNotOptimize(value);
    }
    a.close_all();
}
BENCHMARK(BM_AccountMovements)->Unit(benchmark::kMillisecond);

// The yardstick for the summary, the register and the account's pass. It reads movement records
// alone, so the suppliers and carriers those passes load show up as their extra time.
void BM_MovementsPlainRead(benchmark::State& state) {
    archives::Archive& a = season().open();
    for (auto _ : state) {
        for (long k = 1; k <= movements; ++k) a.get(archives::Movs_slot, k);
        benchmark::DoNotOptimize(a.buffer(archives::Movs_slot).text(0, 1));
    }
    a.close_all();
}
BENCHMARK(BM_MovementsPlainRead)->Unit(benchmark::kMillisecond);

void BM_Leggicli(benchmark::State& state) {
    season();
    // A copy, so setting the year on it leaves the shared archive's codes as they were.
    archives::Codes codes = season().folder.archive().codes();
    codes.year = "24";  // the previous year 23 and the current 24
    deror::LinkedSearch search;
    // Supplier 1 is the one customer 5,000 points to.
    search.supplier = 1;
    search.customer_count = customers;
    search.season = deror::season_of("151023");
    search.spent_pomace_article = 3;
    for (auto _ : state) benchmark::DoNotOptimize(deror::LEGGICLI(codes, search).amount);
}
BENCHMARK(BM_Leggicli)->Unit(benchmark::kMillisecond);

// Reads 5,000 customers, then for each year 20,000 headings plus the type and 2 x 100 line records
// of 50 invoices: 65,100 reads an iteration. The heading is read first because its party picks out
// the invoices; in BM_CalcolaPlainRead the type does the picking.
void BM_LeggicliPlainRead(benchmark::State& state) {
    archives::Archive& a = season().folder.archive();
    for (auto _ : state) {
        a.codes().year = "24";
        a.set_party_type(1);
        a.O(archives::Party_slot);
        for (long k = 1; k <= customers; ++k) a.get(archives::Party_slot, k);
        a.close_all();
        for (const char* year : {"23", "24"}) {
            archives::Archive docs(a.codes());
            docs.codes().year = year;
            for (int slot : {9, 11, 12, 18, 19}) docs.O(slot);
            for (long n = 1; n <= documents; ++n) {
                docs.get(12, n);
                if (n <= goods_received || n > goods_received + linked_invoices) continue;
                docs.get(9, n);
                for (long k = (n - 1) * 100 + 1; k <= n * 100; ++k) docs.get(18, k), docs.get(19, k);
            }
        }
    }
    // Puts the suppliers back; the year stays 24 until open() sets it.
    a.set_party_type(2);
}
BENCHMARK(BM_LeggicliPlainRead)->Unit(benchmark::kMillisecond);

}  // namespace
