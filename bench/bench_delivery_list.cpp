// The season's delivery list (6200 by value) over 20,000 deliveries, as the
// user waits for it: each delivery read with its grower, product and crate
// type, valued and made a line, and the lines handed to the pick list,
// which sorts them and shows its first page (the list is then left with
// ESC); against a plain read of the same deliveries file in one run of
// records, timed in the same iteration.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "bench/side_by_side.h"
#include "citrus/delivery_list.h"
#include "citrus/list_window.h"
#include "testsupport/records.h"
#include "testsupport/scripted_console.h"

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

// Ours: the list as r6200 reads, values, orders and shows it; the peer: every delivery
// record read in one run. Key 6 (by value) and key 8 (by grower's name,
// whose lines the pick list has to sort).
void delivery_list_against_plain_read(benchmark::State& state, int key) {
    archives::Archive& a = season().folder.archive();
    a.set_party_type(2);
    for (int slot : {archives::Party_slot, archives::Artico_slot, archives::Movagr_slot, archives::Cestel_slot})
        a.O(slot);
    std::unique_ptr<testsupport::ScriptedConsole> screen;
    std::string bytes;
    long shown = 0;
    bench::side_by_side(
        state,
        [&] {
            const citrus::DeliveryTable table(a, deliveries);
            shown += citrus::pick_delivery(*screen->console, citrus::DeliveryList(table, key),
                                           citrus::delivery_heading(key));
        },
        [&] {
            a.file(archives::Movagr_slot).get_run(1, deliveries, bytes);
            benchmark::DoNotOptimize(bytes.data());
            return true;
        },
        [&] {
            screen = std::make_unique<testsupport::ScriptedConsole>(
                std::vector<console::Event>{console::Event::key_event(console::Key::Esc)}, 50, 130);
        });
    benchmark::DoNotOptimize(shown);
    a.close_all();
}

void BM_DeliveryListByValueAgainstPlainRead(benchmark::State& state) { delivery_list_against_plain_read(state, 6); }
BENCHMARK(BM_DeliveryListByValueAgainstPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DeliveryListByNameAgainstPlainRead(benchmark::State& state) { delivery_list_against_plain_read(state, 8); }
BENCHMARK(BM_DeliveryListByNameAgainstPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
