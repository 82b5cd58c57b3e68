// BOLCON: the receipt of the delivery named by the fourth word, written as
// one PCL page after the soft font, laid over the form BUONOC.PDF as the
// terminal's LASER PDF and opened in the viewer. A missing form or a
// failed step is said, and then nothing is shown.
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/pcl.h"
#include "framework/pdf_pipeline.h"
#include "platform/outside/outside.h"
#include "programs/citrustools/citrustools.h"
#include "programs/citrustools/receipt.h"

namespace qira::citrustools {

namespace fs = std::filesystem;

ReceiptSources CitrusTools::receipt_sources(long number) {
    ReceiptSources s;
    s.company = company;
    if (number >= 1) {
        archive.get(archives::Movagr_slot, number);
        archives::L_302(archive.buffer(archives::Movagr_slot), s.delivery);
    }
    const archives::Movagr& d = s.delivery;
    if (const long grower = archives::whole(d.grower.text); grower > 0) {
        archive.get(archives::Party_slot, grower);
        archives::L_2(archive.buffer(archives::Party_slot), s.supplier);
    }
    if (const long product = archives::whole(d.product.text); product > 0) {
        archive.get(archives::Artico_slot, product);
        archives::Artico article;
        archives::L_6(archive.buffer(archives::Artico_slot), article);
        s.product_description = article.art_description;
    }
    if (const long crate_type = archives::whole(d.crate_type.text); crate_type > 0) {
        archive.get(archives::Cestel_slot, crate_type);
        archives::Cestel crate;
        archives::L_310(archive.buffer(archives::Cestel_slot), crate);
        s.crate_unit_kg = crate.crate_kg.value;
    }
    if (const long carrier = archives::whole(d.carrier.text); carrier > 0) {
        archive.get(archives::Vettor_slot, carrier);
        archives::Vettor record;
        archives::L_23(archive.buffer(archives::Vettor_slot), record);
        s.carrier_name = record.carrier_name;
    }
    return s;
}

void CitrusTools::BOLCON() {
    trace.enter("BOLCON");
    const ReceiptSources sources = receipt_sources(words.sub_mode);
    // The receipt has no screen of its own: the words of the run, which 90
    // wrote in the corner, would stand alone on the bare screen while the
    // receipt is made, said and handed back to the delivery form.
    show(1, 1, std::string(run_words().size(), ' '), 7, 0);
    framework::SavedScreen saved = open_job_window(1, 1, 5, 5, "");
    const process::Outcome done = print_receipt(sources);
    framework::FINCHIU(screen.screen(), std::move(saved));
    if (!done.ok) notice("BOLLETTA", done.message);
}

process::Outcome CitrusTools::print_receipt(const ReceiptSources& sources) {
    framework::PdfPipeline pipeline;
    pipeline.name_suffix = terminal_suffix();
    if (!fs::is_regular_file(pipeline.resolve_name(receipt_form_file)))
        return {false, "Modulo " + std::string(receipt_form_file) + " non trovato"};
    // The soft font goes in front of the page; without it the page prints
    // in the converter's own type, as it does with it.
    std::string bytes;
    const fs::path font = pipeline.resolve_name(receipt_font_file);
    if (fs::exists(font) && !framework::read_whole_file(font, bytes))
        return {false, "Impossibile leggere " + std::string(receipt_font_file)};
    try {
        bytes += receipt_page(sources);
    } catch (const std::range_error& absurd) {
        return {false, absurd.what()};
    }
    if (process::Outcome laid = pipeline.one_page_over(bytes, receipt_form_file); !laid.ok) return laid;
    return outside::open_document(pipeline.laser_pdf().string(), settings.par_pdf_command);
}

}  // namespace qira::citrustools
