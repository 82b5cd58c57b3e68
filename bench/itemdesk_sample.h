// The 10,000 articles the itemdesk benchmarks run over, in a scratch folder,
// and the timing of one run of a piece of work.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "testsupport/work_folder.h"

namespace qira::bench {

// The first call of sample() writes every article record into the scratch folder, and later calls
// hand back the same archive with its files still open, so the benchmarks of a run share one set
// of data and one record buffer. The values come from the record number alone, which keeps runs
// comparable. Calling sample() before seconds() keeps the building out of the measured time.
constexpr long kArticles = 10000;

struct SampleArticles {
    // Declared before the archive, so the folder exists before the archive opens a file and
    // outlives it at destruction.
    testsupport::WorkFolder dir{"qira-bench-itemdesk"};
    archives::Archive archive;
    SampleArticles() {
        archive.codes().year = "25";
        archive.codes().company = archive.codes().archive = "001";
        archive.O(archives::Artico_slot);
        archive.set_party_type(2);
        archive.O(archives::Party_slot);
        const char* kinds[] = {"OLIO EXTRAVERGINE", "OLIVE VERDI", "PATE' DI OLIVE", "ARANCE TAROCCO", "LIMONI"};
        archives::Artico a;
        archives::L_6(archives::Record(std::string(archives::Artico_length, ' ')), a);
        for (long k = 1; k <= kArticles; ++k) {
            a.art_description = std::string(kinds[k % 5]) + " LT " + std::to_string(k % 7 + 1);
            // 7919 shares no factor with 100000, so the codes are distinct but out of order:
            // record 1 gets A7919, record 13 gets A2947 (102947 % 100000).
            a.art_alt_code = "A" + std::to_string(k * 7919 % 100000);
            a.art_alt_code2 = "B" + std::to_string(k);
            a.art_vat_rate = archives::number_field(k % 2 ? 22 : 10);
            a.art_last_cost = archives::number_field_double(static_cast<double>(k % 500) / 4);
            a.art_price1_5[0] = archives::number_field_double(static_cast<double>(k % 900) / 3);
            a.art_stock_initial = archives::number_field(static_cast<float>(k % 90));
            a.art_min_stock = archives::number_field(5);
            archives::W_6(a, archive.buffer(archives::Artico_slot));
            archive.put(archives::Artico_slot, k);
        }
    }
};

inline SampleArticles& sample() {
    static SampleArticles s;
    return s;
}

template <typename F>
double seconds(F&& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

}  // namespace qira::bench
