// The season's delivery list (6200 by value) over 20,000 deliveries: each
// read with its grower, product and crate type, valued and made a line,
// then the lines sorted as the pick list shows them; against a plain read
// of the same deliveries file in one run of records.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "programs/ZAVEZA/citrusbase/delivery_list.h"
#include "testsupport/records.h"

namespace {

using namespace qira;

constexpr long deliveries = 20000;

archives::Num num(float v) { return archives::number_field(v); }

// The season, made once for the run in a scratch folder that stays entered.
struct Season {
    testsupport::RecordFolder folder{"qira-bench-citrus", "24"};
    Season() {
        folder.archive().set_party_type(2);
        for (long k = 1; k <= 500; ++k) {
            archives::Party grower;
            grower.party_name = "PRODUTTORE " + std::to_string(k);
            folder.put(archives::Party_slot, k, grower, archives::W_2);
        }
        for (long k = 1; k <= 20; ++k) {
            archives::Artico product;
            product.art_description = "ARANCE " + std::to_string(k);
            folder.put(archives::Artico_slot, k, product, archives::W_6);
            archives::Cestel crate;
            crate.description = "CASSETTA " + std::to_string(k);
            crate.crate_kg = num(1.5f);
            folder.put(archives::Cestel_slot, k, crate, archives::W_310);
        }
        for (long k = 1; k <= deliveries; ++k) {
            archives::Movagr d;
            d.grower = num(static_cast<float>(k % 500 + 1));
            d.delivery_type = num(static_cast<float>(k % 3 + 1));
            d.receipt_number = std::to_string(k);
            d.receipt_date = "151024";
            d.crate_type = num(static_cast<float>(k % 20 + 1));
            d.product = num(static_cast<float>(k % 20 + 1));
            d.crates_delivered = num(20);
            d.gross_kg = num(static_cast<float>(1000 + k % 977));
            d.tare_kg = num(50);
            d.waste_percent = num(3);
            d.allowance_percent = num(2);
            d.price_per_kg = num(0.35f);
            d.vat_rate = num(4);
            folder.put(archives::Movagr_slot, k, d, archives::W_302);
        }
        folder.archive().close_all();
    }
};

Season& season() {
    static Season s;
    return s;
}

void BM_DeliveryList(benchmark::State& state) {
    archives::Archive& a = season().folder.archive();
    a.set_party_type(2);
    for (int slot : {archives::Party_slot, archives::Artico_slot, archives::Movagr_slot, archives::Cestel_slot})
        a.O(slot);
    for (auto _ : state) {
        std::vector<std::string> lines;
        lines.reserve(deliveries);
        citrus::DeliveryReader reader(a);
        for (long k = 1; k <= deliveries; ++k) lines.push_back(citrus::delivery_row(6, reader.read(k)));
        std::sort(lines.begin(), lines.end());
        benchmark::DoNotOptimize(lines.data());
    }
    a.close_all();
}
BENCHMARK(BM_DeliveryList)->Unit(benchmark::kMillisecond);

void BM_PlainDeliveriesRead(benchmark::State& state) {
    archives::Archive& a = season().folder.archive();
    a.O(archives::Movagr_slot);
    std::string bytes;
    for (auto _ : state) {
        a.file(archives::Movagr_slot).get_run(1, deliveries, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    a.close_all();
}
BENCHMARK(BM_PlainDeliveriesRead)->Unit(benchmark::kMillisecond);

}  // namespace
