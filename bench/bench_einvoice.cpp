// One 100-line invoice with a 1 MB PDF attached, written and validated
// against the built-in schema in process (text, Base64, the file, the
// validation, the copies), against the outside validator alone (xmllint
// --schema started on the same file). The second benchmark reports the
// ratio of its time to the first's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "archives/numtext.h"
#include "documents/einvoice/einvoice.h"
#include "platform/process/process.h"
#include "testsupport/work_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace qira;
using documents::einvoice::Source;

// Two steps up from bench/bench_einvoice.cpp is the source root, so moving this file to another
// depth breaks the path.
const fs::path kSchema = fs::path(__FILE__).parent_path().parent_path() / "documents" / "einvoice" / "schema";

Source invoice() {
    Source s;
    s.record = 12;
    documents::clear_line_table(s.lines);
    s.company.company_name = "Frantoio Rossi";
    s.company.company_address = "Via Roma 1";
    s.company.company_city = "Siracusa";
    s.company.company_vat_number = "01234567890";
    s.company.company_post_code = "96100";
    s.company.sender_fiscal_code = "01234567890";
    s.party.party_name = "Bar Centrale";
    s.party.party_address = "Corso Italia 5";
    s.party.party_cap = "96017";
    s.party.party_town = "Noto";
    s.party.party_vat_no = "09876543210";
    s.tipfat.doc_type = "FT";
    s.intfat.doc_number = "12";
    s.intfat.doc_date = "050325";
    for (int i = 0; i < 100; ++i) {
        archives::Fattur& f = s.lines[static_cast<size_t>(i)].fattur;
        const float price = 4.5f + static_cast<float>(i % 7);
        f.line_qty = {"12", 12};
        f.line_article = std::to_string(100 + i);
        f.line_description = "OLIO EXTRAVERGINE DI OLIVA LT 1 LOTTO " + std::to_string(i);
        f.line_price = {archives::number_text(price), price};
        f.line_unit = "LT";
        f.line_vat_code = i % 3 ? "22" : "10";
    }
    // The totals are worked out on a copy, so s.lines keeps what was set above whatever the call
    // does to its argument.
    documents::LineTable lines = s.lines;
    s.totals = documents::compute_totals({"FT", "", 0, 0, 0}, lines, 100);
    s.codes = {"TD01", "TP02", "MP05", "RT01"};
    s.work_date = "050325";
    // The constant seed gives the same 1,048,576 bytes in every run. They are noise, not a
    // readable PDF.
    std::mt19937 random(12);
    s.pdf.resize(1 << 20);
    for (char& c : s.pdf) c = static_cast<char>(random());
    return s;
}

struct Sample {
    testsupport::WorkAndRoot dirs{"qira-bench-einvoice"};
    Source source = invoice();
};

// Built on the first call and kept until the program ends, so both benchmarks share one folder and
// one invoice.
Sample& sample() {
    static Sample s;
    return s;
}

// Seconds per pass, left by the first benchmark for the second. Zero means it has not run, and the
// ratio is then left out.
double in_process_seconds = 0;

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_WriteAndValidateInProcess(benchmark::State& state) {
    Sample& s = sample();
    archives::Archive archive;
    archive.codes().company = "001";
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto out = documents::einvoice::write_einvoice(archive, s.source, documents::einvoice::Answer::view);
        if (!out.ok) state.SkipWithError(out.message.c_str());
    }
    in_process_seconds = seconds_since(start) / static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(fs::file_size("ULTIMO.XML"));
}

void BM_OutsideValidatorAlone(benchmark::State& state) {
    sample();
    // Lets xmllint resolve the schema's references from the local catalogue, since --nonet keeps
    // it off the network.
    const testsupport::EnvVar catalog("XML_CATALOG_FILES", (kSchema / "catalog.xml").c_str());
    process::RunOptions quiet;
    quiet.quiet = true;
    const std::vector<std::string> args = {"--nonet", "--noout", "--schema",
                                           (kSchema / "Schema_del_file_xml_FatturaPA_v1.2.2.xsd").string(),
                                           "ULTIMO.XML"};
    // Each pass starts a new process that loads the schema again, and both costs count.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        if (!process::run_and_wait("xmllint", args, quiet).ok()) state.SkipWithError("xmllint non riuscito");
    const double seconds = seconds_since(start) / static_cast<double>(state.iterations());
    // With 5 ms in process and 20 ms outside the ratio is 4.
    if (in_process_seconds > 0) state.counters["ratio_to_in_process"] = seconds / in_process_seconds;
}

// Registered first because it leaves the ULTIMO.XML and the time that the other one needs. The
// fixed count spares the library's trial rounds.
BENCHMARK(BM_WriteAndValidateInProcess)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OutsideValidatorAlone)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
