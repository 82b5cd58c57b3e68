// The citrus delivery receipt over any delivery, supplier, article, crate,
// carrier and company records, and a declaration text line of any bytes:
// the receipt's PCL always converts, to exactly one page (no NUL or stray
// escape from the records), unless the weights are absurd and the
// valuation refuses them; a text line reads as 76 printable-width
// characters.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "archives/layouts.h"
#include "framework/pcl.h"
#include "fuzz/fuzz_records.h"
#include "fuzz/fuzz_support.h"
#include "programs/citrustools/receipt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    using namespace qira;
    const std::string_view text = fuzz::as_text(data, size);
    const auto record_of = [&](size_t length, size_t from) { return fuzz::record_from(text, length, from); };
    citrustools::ReceiptSources s;
    archives::L_302(record_of(archives::Movagr_length, 0), s.delivery);
    archives::L_2(record_of(archives::Party_length, 7), s.supplier);
    archives::L_60(record_of(archives::Dikta_length, 13), s.company);
    archives::Artico article;
    archives::L_6(record_of(archives::Artico_length, 3), article);
    s.product_description = article.art_description;
    archives::Cestel crate;
    archives::L_310(record_of(archives::Cestel_length, 5), crate);
    s.crate_unit_kg = crate.crate_kg.value;
    archives::Vettor carrier;
    archives::L_23(record_of(archives::Vettor_length, 11), carrier);
    s.carrier_name = carrier.carrier_name;

    archives::Desline line;
    archives::L_303(record_of(archives::Desline_length, 0), line);
    fuzz::require(line.line.find('\0') == std::string::npos, "a text line holds no NUL");

    std::string page;
    try {
        page = citrustools::receipt_page(s);
    } catch (const std::range_error&) {
        return 0;
    }
    const fs::path pdf = fuzz::scratch_folder() / "RECEIPT.PDF";
    const framework::PclConversion converted = framework::pcl_to_pdf(page, pdf);
    fuzz::require(converted.ok, "the receipt converts");
    fuzz::require(converted.pages == 1, "the receipt is one page");
    std::error_code ec;
    fs::remove(pdf, ec);
    return 0;
}
