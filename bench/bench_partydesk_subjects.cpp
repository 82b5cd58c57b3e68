// The registry subject-code import over 5,000 customers, 5,000 suppliers
// and a subject file of 3,000 subjects, as the user runs it: the file read
// and checked, each archive read once and indexed by tax code and VAT
// number, the codes that change written, against a plain read of the
// subject file and of the four party files in the same iteration. Three
// cases: every code cleared before the run (the first import), one code in
// ten cleared (the subjects new since the last import), and the import run
// again with nothing to change; the codes are cleared again, untimed,
// before each iteration, and after the runs the files must be the ones a
// single import writes. The goal is within 3x of the plain read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/catalogue.h"
#include "archives/datafile.h"
#include "archives/layouts.h"
#include "archives/record.h"
#include "bench/side_by_side.h"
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

// The import as the program runs it: the file read and checked, both
// archives matched and their changed codes stored.
long subject_import(archives::Archive& archive) {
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
    return changed;
}

// `every`: the code of one party in that many cleared, untimed, before
// each run (1: every code, the first import; 0: none, the import run again
// with nothing to change).
void subjects_against_plain_read(benchmark::State& state, long every) {
    Sample& s = sample();
    archives::Archive archive(s.codes);
    std::vector<std::filesystem::path> files = {"ESPORTADATI.CSV"};
    std::vector<archives::DataFile> extras;
    for (const char* stem : {"CLIENT", "FORNIT"}) {
        files.push_back(archives::file_name(2, s.codes, stem));
        files.push_back(archives::file_name(22, s.codes, stem[0] == 'C' ? "ALCLIE" : "ALFORN"));
        extras.emplace_back(files.back(), archives::PartyAdditional_length);
    }
    const std::string blank(static_cast<size_t>(kParties) * archives::PartyAdditional_length, ' ');
    for (archives::DataFile& f : extras) f.put_run(1, blank);
    subject_import(archive);  // the codes right once
    std::string right[2];
    for (int i = 0; i < 2; ++i) extras[static_cast<size_t>(i)].get_run(1, kParties, right[i]);
    long changed = 0;
    bench::side_by_side(
        state, [&] { changed = subject_import(archive); }, [&] { return bench::plain_read(files) > 0; },
        [&] {
            for (archives::DataFile& f : extras) {
                if (every == 1) f.put_run(1, blank);
                for (long k = 1; every > 1 && k <= kParties; k += every)
                    f.put_run(k, std::string_view(blank).substr(0, archives::PartyAdditional_length));
                // On the disk, as codes cleared before the run are.
                if (every > 0) f.sync();
            }
        });
    state.counters["changed"] = static_cast<double>(changed);
    for (int i = 0; i < 2; ++i) {
        std::string after;
        extras[static_cast<size_t>(i)].get_run(1, kParties, after);
        if (after != right[i]) state.SkipWithError("i codici scritti non sono quelli di una passata sola");
    }
    archive.close_all();
}

void BM_SubjectImportFirstRun(benchmark::State& state) { subjects_against_plain_read(state, 1); }
void BM_SubjectImportOneInTenCleared(benchmark::State& state) { subjects_against_plain_read(state, 10); }
void BM_SubjectImportNothingToChange(benchmark::State& state) { subjects_against_plain_read(state, 0); }
BENCHMARK(BM_SubjectImportFirstRun)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubjectImportOneInTenCleared)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubjectImportNothingToChange)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
