// The PDF module's side of the interface: the table of the pipeline's
// routines, built into qira-pdf.so with them.
#include "framework/pdf_module/calls.h"

namespace fs = std::filesystem;
using namespace qira::framework;
using qira::framework::pdf_module::Calls;

extern "C" __attribute__((visibility("default"))) const Calls* qira_pdf_calls(unsigned version) {
    static const Calls calls{
        pdf_module::kCallsVersion,
        sizeof(Calls),
        sizeof(PdfPipeline),
        [](const std::vector<fs::path>& inputs, const fs::path& output) { return join_pdfs(inputs, output); },
        [](std::string_view text) { return pdf_string(text); },
        [](const fs::path& pdf, std::string* message) { return pdf_identifier(pdf, message); },
        [](const fs::path& form, const fs::path& fdf, const fs::path& output) {
            return fill_form(form, fdf, output);
        },
        [](PdfPipeline& p, ScreenBuffer* screen) { return p.PTKST(screen); },
        [](PdfPipeline& p, std::string_view bytes, std::string_view background) {
            return p.one_page_over(bytes, background);
        },
        [](PdfPipeline& p) { return p.PTKUN(); },
        [](PdfPipeline& p) { return p.PTKCOM(); },
        [](PdfPipeline& p) { return p.PTKUN_MU(); },
        [](PdfPipeline& p) { return p.FDF_INI(); },
        [](PdfPipeline& p, std::string_view name, std::string_view value) { p.form_field(name, value); },
        [](PdfPipeline& p) { return p.FDF_FIN(); },
        [](const PdfPipeline& p, std::string_view name) { return p.file(name); },
        [](const PdfPipeline& p) { return p.print_file(); },
        [](const PdfPipeline& p) { return p.laser_pdf(); },
        [](const PdfPipeline& p, std::string_view page) { return p.page_file(page); },
        [](const PdfPipeline& p, std::string_view name) { return p.resolve_name(name); },
    };
    return version == pdf_module::kCallsVersion ? &calls : nullptr;
}
