/*
 * Writes a page's PCL to the pipeline's print file and has it made into a page file, then joins
 * the pages and carries out the answer. end_page keeps the page count that finish_output reports,
 * so finish_output belongs after the last page has been ended.
 */
#include "documents/output/finishing.h"

#include <system_error>

#include "framework/pcl.h"
#include "platform/outside/outside.h"

namespace qira::documents::output {

namespace fs = std::filesystem;

Outcome end_page(const PclPage& page, framework::PdfPipeline& pipeline) {
    pipeline.overlay_flag = 0;
    if (!framework::replace_file(pipeline.print_file(), page.bytes(), framework::Replace::scratch))
        return {false, "Errore di scrittura del file di stampa " + pipeline.print_file().string()};
    // Raised once the print file is written and before PTKST, so the first page is converted as
    // number 1.
    ++pipeline.page_counter;
    pipeline.page_text = std::to_string(pipeline.page_counter);
    return pipeline.PTKST();
}

void finish_output(const LoadedDocument& doc, const PrintSettings& print, OutputTarget& target,
                   LayoutResult& result) {
    framework::PdfPipeline& pipeline = target.pipeline;
    result.pages = pipeline.page_counter;
    result.outcome = pipeline.PTKUN();
    if (!result.outcome.ok) return;
    result.pdf = pipeline.laser_pdf();
    auto open = [&](const fs::path& pdf) {
        return target.open ? target.open(pdf) : outside::open_document(pdf.string());
    };
    const std::string& answer = print.answer;
    if (answer == "S") {
        result.outcome = open(result.pdf);
        return;
    }
    if (answer != "P" && answer != "E" && answer != "A" && answer != "M") return;
    const fs::path copy = pipeline.file(copy_name(doc.party, doc.tipfat, doc.intfat));
    std::error_code ec;
    // An earlier copy of the same name is overwritten, and a failure comes back in ec instead of
    // as an exception.
    fs::copy_file(result.pdf, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        result.outcome = {false, "Impossibile copiare il PDF in " + copy.string() + ": " + ec.message()};
        return;
    }
    result.copy = copy;
    if (answer == "P") {
        result.outcome = open(copy);
    } else if (target.send_copy) {
        result.outcome = target.send_copy(copy);
    } else {
        result.outcome = {false, "Invio per e-mail non disponibile"};
    }
}

}  // namespace qira::documents::output
