// The registry subject-code import over 5,000 customers, 5,000 suppliers
// and a subject file of 3,000 subjects: the file read and checked, each
// archive read once and indexed by tax code and VAT number, the codes that
// change written (none after the first run, so each run reads back the
// matched records), against a plain read of the subject file and of the
// four party files in the same run. The goal is within 3x of the plain read.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "archives/archive.h"
#include "archives/catalogue.h"
#include "archives/datafile.h"
#include "archives/layouts.h"
#include "archives/record.h"
#include "framework/pcl.h"
#include "programs/partydesk/subject_codes.h"
#include "programs/partydesk/subject_file.h"
#include "testsupport/work_folder.h"

namespace {

using namespace qira;

constexpr long kParties = 5000;
constexpr long kSubjects = 3000;

std::string vat_of(long k) {
    std::string v = std::to_string(10000000000L + k);
    return v.substr(v.size() - 11);
}

struct Sample {
    testsupport::WorkFolder dir{"qira-bench-subjects"};
    archives::Codes codes;
    Sample() {
        codes.year = "25";
        codes.company = codes.archive = "DAT";
        for (const char* stem : {"CLIENT", "FORNIT"}) {
            archives::DataFile parties(archives::file_name(2, codes, stem), archives::Party_length);
            std::string all;
            for (long k = 1; k <= kParties; ++k) {
                archives::Record p(std::string(archives::Party_length, ' '));
                p.set_text(0, 40, std::string(stem) + " " + std::to_string(k));
                p.set_text(181, 11, vat_of(stem[0] == 'C' ? k : k + kParties / 2));
                all += p.bytes();
            }
            parties.put_run(1, all);
            archives::DataFile extra(archives::file_name(22, codes, stem[0] == 'C' ? "ALCLIE" : "ALFORN"),
                                     archives::PartyAdditional_length);
            extra.put_run(1, std::string(static_cast<size_t>(kParties) * archives::PartyAdditional_length, ' '));
        }
        archives::DataFile counters(archives::file_name(1, codes), archives::PartyCounters_length);
        counters.put(1, archives::Record(archives::fit(std::to_string(kParties), archives::PartyCounters_length)));
        counters.put(2, archives::Record(archives::fit(std::to_string(kParties), archives::PartyCounters_length)));
        std::ofstream out("ESPORTADATI.CSV", std::ios::binary);
        for (long k = 1; k <= kSubjects; ++k)
            out << "\"IT" << 1000000 + k << "\",\"" << vat_of(k * 3) << "\",VALIDATO,\"SOGGETTO " << k
                << "\",\"VIA ROMA 1\",1,H501,ROMA,058,RM,IT\r\n";
    }
};

Sample& sample() {
    static Sample s;
    return s;
}

void BM_SubjectImport(benchmark::State& state) {
    archives::Archive archive(sample().codes);
    for (auto _ : state) {
        std::string text;
        framework::read_whole_file("ESPORTADATI.CSV", text);
        const partydesk::SubjectFile file = partydesk::read_subjects(text);
        long changed = 0;
        for (int type : {1, 2}) {
            archive.set_party_type(type);
            archive.O(archives::Party_slot);
            archive.O(archives::PartyAdditional_slot);
            changed += partydesk::store_codes(archive, partydesk::matched_codes(archive, kParties, file));
        }
        benchmark::DoNotOptimize(changed);
    }
    archive.close_all();
}
BENCHMARK(BM_SubjectImport)->Unit(benchmark::kMillisecond);

void BM_SubjectPlainRead(benchmark::State& state) {
    for (auto _ : state) {
        std::string text, records;
        framework::read_whole_file("ESPORTADATI.CSV", text);
        for (const char* stem : {"CLIENT", "FORNIT"}) {
            archives::DataFile parties(archives::file_name(2, sample().codes, stem), archives::Party_length);
            parties.get_run(1, kParties, records);
            benchmark::DoNotOptimize(records);
            archives::DataFile extra(archives::file_name(22, sample().codes, stem[0] == 'C' ? "ALCLIE" : "ALFORN"),
                                     archives::PartyAdditional_length);
            extra.get_run(1, kParties, records);
            benchmark::DoNotOptimize(records);
        }
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SubjectPlainRead)->Unit(benchmark::kMillisecond);

}  // namespace
