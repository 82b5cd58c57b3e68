// The PDF pipeline on any background PDF: a page laid on it either gives a
// page file and a joined LASER.PDF of one page each that libqpdf reads
// back, or is refused with a message and leaves neither behind.
#define POINTERHOLDER_TRANSITION 4  // libqpdf's pointers as std::shared_ptr

#include <filesystem>
#include <string>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "framework/pcl.h"
#include "framework/pdf_pipeline.h"
#include "fuzz/fuzz_support.h"

namespace {

size_t pages_of(const std::filesystem::path& pdf) {
    std::string bytes;
    qira::fuzz::require(qira::framework::read_whole_file(pdf, bytes), "the PDF written can be read");
    QPDF q;
    q.setSuppressWarnings(true);
    q.processMemoryFile(pdf.c_str(), bytes.data(), bytes.size());
    return QPDFPageDocumentHelper(q).getAllPages().size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    using namespace qira;
    const fs::path folder = fuzz::scratch_folder();
    fuzz::write_bytes(folder / "FONDO.PDF", fuzz::as_text(data, size));
    fuzz::write_bytes(folder / "LASER", "\x1B" "E\x1B&a10R\x1B&a10CTotale 1234,56\f");
    framework::PdfPipeline pipeline;
    pipeline.folder = folder;
    pipeline.background_file = "FONDO.PDF";
    pipeline.page_counter = 1;
    pipeline.page_text = "1";
    const framework::Outcome laid = pipeline.PTKST();
    std::error_code ec;
    fuzz::require(laid.ok == fs::exists(folder / "LAS1.PDF", ec), "a page file exactly when the page is laid");
    fuzz::require(laid.ok || !laid.message.empty(), "a refusal says why");
    if (laid.ok) {
        fuzz::require(pages_of(folder / "LAS1.PDF") == 1, "the page file holds the page");
        const framework::Outcome joined = pipeline.PTKUN();
        fuzz::require(joined.ok, "a laid page joins");
        fuzz::require(pages_of(folder / "LASER.PDF") == 1, "LASER.PDF holds the page");
    }
    fs::remove(folder / "LAS1.PDF", ec);
    fs::remove(folder / "LASER.PDF", ec);
    return 0;
}
