// The load bill's page on any texts of the company, the supplier, the
// carrier and the movement: its PCL always converts, to exactly one page.
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "framework/pcl.h"
#include "programs/DEROR/load_bill.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    using namespace qira;
    // The input cut at NUL bytes gives the texts in turn; missing ones stay empty.
    std::vector<std::string> texts(16);
    size_t next = 0;
    for (char c : fuzz::as_text(data, size)) {
        if (c == '\0' && next + 1 < texts.size()) ++next;
        else texts[next] += c;
    }
    archives::Dikta company;
    company.company_name = texts[0];
    company.company_name2 = texts[1];
    company.company_address = texts[2];
    company.company_city = texts[3];
    company.company_vat_number = texts[4];
    company.company_phone = texts[5];
    deror::LoadedMovement m;
    m.supplier_record.party_name = texts[6];
    m.supplier_record.party_town = texts[7];
    m.supplier_record.party_tax_code = texts[8];
    m.carrier_record.carrier_name = texts[9];
    m.fields.pom_bill_number = texts[10];
    m.fields.pom_entry_date = texts[11];
    m.fields.pom_ddt_number = texts[12];
    m.fields.pom_ddt_date = texts[13];
    m.carrier = texts[9].empty() ? 0 : 1;
    m.supplier = static_cast<long>(texts[14].size());
    m.gross = static_cast<float>(size) * 1000.5f;
    m.tare = static_cast<float>(texts[15].size());
    m.net = m.gross - m.tare;
    const std::string page = deror::load_bill_page(company, m, deror::transport_heading(texts[15], texts[3]));
    const fs::path pdf = fuzz::scratch_folder() / "BILL.PDF";
    const framework::PclConversion converted = framework::pcl_to_pdf(page, pdf);
    fuzz::require(converted.ok, "the bill's page converts");
    fuzz::require(converted.pages == 1, "the bill is one page");
    std::error_code ec;
    fs::remove(pdf, ec);
    return 0;
}
