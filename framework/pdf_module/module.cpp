// The PDF module's side of the interface: the table of the pipeline's
// routines, built into qira-pdf.so with them.
#include <exception>
#include <type_traits>

#include "framework/pdf_module/calls.h"

namespace fs = std::filesystem;
using namespace qira::framework;
using qira::framework::pdf_module::Calls;

namespace {

// Runs one routine of the pipeline; what it raises stays in the module,
// its text put in `error` (the program's side raises or reports it).
template <typename Routine>
auto guarded(std::string* error, Routine&& routine) noexcept -> decltype(routine()) {
    using Result = decltype(routine());
    // The catch blocks must stop everything, since the function is noexcept and an exception
    // leaving it would end the program.
    try {
        return routine();
    } catch (const std::exception& e) {
        // Copying the text can itself throw when memory runs out; that is swallowed, and `error`
        // stays empty for the fallback below.
        try {
            *error = e.what();
        } catch (...) {
        }
    } catch (...) {
    }
    // Reached only after an exception, as success has already returned. The loader knows a failure
    // only by a non-empty `error`, so an exception without text, or not a std::exception, must
    // still leave some here.
    if (error->empty()) error->assign("errore imprevisto nel modulo PDF");
    if constexpr (!std::is_void_v<Result>) return Result{};
}

}  // namespace

// C linkage keeps the name unmangled, as the loader looks it up with dlsym by that exact string.
extern "C" __attribute__((visibility("default"))) const Calls* qira_pdf_calls(unsigned version) {
    // Static, because the loader keeps the pointer for later calls. The entries are matched to the
    // fields of Calls by position: PTKUN, PTKCOM, PTKUN_MU, FDF_INI and FDF_FIN share one
    // signature, so swapping two of them would still compile.
    static const Calls calls{
        pdf_module::kCallsVersion,
        sizeof(Calls),
        sizeof(PdfPipeline),
        [](const std::vector<fs::path>& inputs, const fs::path& output, std::string* error) {
            return guarded(error, [&] { return join_pdfs(inputs, output); });
        },
        [](std::string_view text, std::string* error) { return guarded(error, [&] { return pdf_string(text); }); },
        [](const fs::path& pdf, std::string* message, std::string* error) {
            // Two ways to report: an unreadable PDF goes into `message` with an identifier of
            // zeros, while `error` is set only if an exception escapes the routine.
            return guarded(error, [&] { return pdf_identifier(pdf, message); });
        },
        [](const fs::path& form, const fs::path& fdf, const fs::path& output, std::string* error) {
            return guarded(error, [&] { return fill_form(form, fdf, output); });
        },
        [](PdfPipeline& p, ScreenBuffer* screen, std::string* error) {
            // `screen` may be null, and PTKST then draws no status window.
            return guarded(error, [&] { return p.PTKST(screen); });
        },
        [](PdfPipeline& p, std::string_view bytes, std::string_view background, std::string* error) {
            return guarded(error, [&] { return p.one_page_over(bytes, background); });
        },
        [](PdfPipeline& p, std::string* error) { return guarded(error, [&] { return p.PTKUN(); }); },
        [](PdfPipeline& p, std::string* error) { return guarded(error, [&] { return p.PTKCOM(); }); },
        [](PdfPipeline& p, std::string* error) { return guarded(error, [&] { return p.PTKUN_MU(); }); },
        [](PdfPipeline& p, std::string* error) { return guarded(error, [&] { return p.FDF_INI(); }); },
        [](PdfPipeline& p, std::string_view name, std::string_view value, std::string* error) {
            // Nothing is returned, so `error` is the only sign of failure.
            guarded(error, [&] { p.form_field(name, value); });
        },
        [](PdfPipeline& p, std::string* error) { return guarded(error, [&] { return p.FDF_FIN(); }); },
        [](const PdfPipeline& p, std::string_view name, std::string* error) {
            return guarded(error, [&] { return p.file(name); });
        },
        [](const PdfPipeline& p, std::string* error) { return guarded(error, [&] { return p.print_file(); }); },
        [](const PdfPipeline& p, std::string* error) { return guarded(error, [&] { return p.laser_pdf(); }); },
        [](const PdfPipeline& p, std::string_view page, std::string* error) {
            return guarded(error, [&] { return p.page_file(page); });
        },
        [](const PdfPipeline& p, std::string_view name, std::string* error) {
            return guarded(error, [&] { return p.resolve_name(name); });
        },
    };
    // With version 2 here, a program asking for 1 gets null and never reads a table laid out
    // differently.
    return version == pdf_module::kCallsVersion ? &calls : nullptr;
}
