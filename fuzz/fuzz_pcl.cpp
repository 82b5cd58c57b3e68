// The PCL converter on any print file: it converts or refuses, never
// faults, and a refused print leaves no PDF behind.
#include <filesystem>

#include "framework/pcl.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path pdf = qira::fuzz::scratch_folder() / "OUT.PDF";
    std::string bytes;
    const qira::framework::PclConversion result = qira::framework::pcl_to_pdf(qira::fuzz::as_text(data, size), pdf, &bytes);
    std::error_code ec;
    const bool written = fs::exists(pdf, ec);
    qira::fuzz::require(result.ok == written, "a PDF exactly when the conversion succeeds");
    qira::fuzz::require(!result.ok || bytes.starts_with("%PDF-"), "the PDF handed back is a PDF");
    qira::fuzz::require(result.ok || !result.message.empty(), "a refusal says why");
    fs::remove(pdf, ec);
    return 0;
}
