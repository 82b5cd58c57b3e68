// The registry export of a year's register movements (5,000, in one
// period) against a plain read of the same records one by one: the pass
// that turns them into rows, the order and the movement records written
// to TELE.TXT with their checks and FILERR.
#include <benchmark/benchmark.h>

#include <string>

#include "archives/archive.h"
#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "oilregister/register_pass.h"
#include "oilregister/row_table.h"
#include "testsupport/records.h"

namespace {

using namespace qira;

constexpr long movements = 5000;

struct RegisterYear {
    testsupport::RecordFolder folder{"qira-bench-oil-export", "24"};
    RegisterYear() {
        archives::Archive& a = folder.archive();
        for (long k = 1; k <= movements; ++k) {
            archives::Morego m;
            const long day = k % 28 + 1, month = k % 12 + 1;
            m.reg_operation_date = (day < 10 ? "0" : "") + std::to_string(day) + (month < 10 ? "0" : "") +
                                   std::to_string(month) + "24";
            m.reg_document_number = std::to_string(k % 900 + 1);
            m.reg_party_code = archives::number_field(static_cast<float>(k % 50 + 1));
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
        archives::set_counter(a, archives::Indfat_slot, 1, "register_move_count", movements);
        a.close_all();
    }
};

RegisterYear& year() {
    static RegisterYear y;
    return y;
}

void BM_ExportYear(benchmark::State& state) {
    archives::Archive& a = year().folder.archive();
    const oilregister::ExportFirm firm{"01234567890", "0000000001", 0};
    oilregister::ExportLookups lookups;
    lookups.subject_code = [](char kind, long n) { return std::string(1, kind) + std::to_string(n); };
    lookups.tank_identifier = [](long tank) { return "S" + std::to_string(tank); };
    for (auto _ : state) {
        a.O(archives::Tele_slot);
        oilregister::ErrorList errors(year().folder.work() / "FILERR.TXT");
        oilregister::RowTable table;
        oilregister::rows_from_register_moves(a, {"010124", "311224"}, table);
        benchmark::DoNotOptimize(table.write_records(a, firm, lookups, oilregister::CodeRules::read(a), errors));
        errors.close();
        a.close_all();
    }
}
BENCHMARK(BM_ExportYear)->Unit(benchmark::kMillisecond);

void BM_ExportYearPlainRead(benchmark::State& state) {
    archives::Archive& a = year().folder.archive();
    for (auto _ : state) {
        a.O(archives::Morego_slot);
        size_t bytes = 0;
        for (long k = 1; k <= movements; ++k) {
            a.get(archives::Morego_slot, k);
            archives::Morego m;
            archives::L_84(a.buffer(archives::Morego_slot), m);
            bytes += m.reg_operation_date.size();
        }
        benchmark::DoNotOptimize(bytes);
        a.close_all();
    }
}
BENCHMARK(BM_ExportYearPlainRead)->Unit(benchmark::kMillisecond);

}  // namespace
