// The pallet-list prints on any texts of the party, the company and the
// rows and any weights: the form page always converts to exactly one page
// (up to 20 rows, a voucher's two lines each) and no line of the plain
// list carries a byte below 32 that did not come from the layout itself.
#include <filesystem>
#include <string>
#include <vector>

#include "framework/pcl.h"
#include "fuzz/fuzz_support.h"
#include "programs/ZEZIRERA/print_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    using namespace qira;
    // The input cut at NUL bytes gives the texts in turn; missing ones stay empty.
    std::vector<std::string> texts(12);
    size_t next = 0;
    for (char c : fuzz::as_text(data, size)) {
        if (c == '\0' && next + 1 < texts.size()) ++next;
        else texts[next] += c;
    }
    zezirera::PrintData d;
    d.company.company_name = texts[0];
    d.company.company_address = texts[1];
    d.party.party_name = texts[2];
    d.party.party_town = texts[3];
    d.party.party_province = texts[4];
    d.party.party_vat_no = texts[5];
    d.date = texts[6];
    d.number = static_cast<long>(size);
    const size_t rows = texts[7].size() % 21;
    for (size_t k = 0; k < rows; ++k) {
        zezirera::PrintRow r;
        r.description = texts[8];
        r.calibre = texts[9];
        r.lot = texts[10];
        r.packages = static_cast<float>(k) * 3.5F;
        r.gross = static_cast<float>(texts[11].size()) * 1000.25F - static_cast<float>(k);
        r.tare = static_cast<float>(k * k);
        r.price = static_cast<float>(size % 997) / 7.0F;
        d.rows.push_back(r);
        d.net += r.net();
    }
    for (const std::string& line : zezirera::plain_list_lines(d))
        for (char c : line) fuzz::require(static_cast<unsigned char>(c) >= 32 || c == 27, "no stray control byte");
    const auto kind = static_cast<zezirera::FormKind>(size % 3);
    const fs::path pdf = fuzz::scratch_folder() / "PALLET.PDF";
    const framework::PclConversion converted = framework::pcl_to_pdf(zezirera::form_page(d, kind), pdf);
    fuzz::require(converted.ok, "the form page converts");
    fuzz::require(converted.pages == 1, "the form is one page");
    std::error_code ec;
    fs::remove(pdf, ec);
    return 0;
}
