// The programs' side of the PDF module: every routine of the pipeline,
// handed on to qira-pdf.so, which is loaded (with libqpdf) at the first
// call. The module lives in lib/ beside the suite's
// bin/ folder. When it cannot be loaded the routine fails with the reason,
// so that nothing is ever reported as converted or printed: routines that
// give an outcome say it there, the others raise it as an error.
#include <dlfcn.h>

#include <mutex>
#include <stdexcept>
#include <type_traits>

#include "framework/pdf_module/calls.h"
#include "platform/process/process.h"

namespace fs = std::filesystem;

namespace qira::framework {

namespace {

using pdf_module::Calls;

// The table of the module, loaded once; a failed load is tried again at the
// next call (the module may have been put in place meanwhile).
const Calls* loaded_calls(std::string& error) {
    static std::mutex guard;
    static const Calls* calls = nullptr;
    std::lock_guard lock(guard);
    if (calls) return calls;
    const fs::path own = process::own_folder();
    const fs::path path = (own.empty() ? fs::path("lib") : own.parent_path() / "lib") / "qira-pdf.so";
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        // The loader's reason names the module by its whole path, or the
        // library of its own that is missing: the file name says enough.
        const char* why = ::dlerror();
        std::string reason = why ? why : "";
        if (reason.rfind(path.string(), 0) == 0) reason.replace(0, path.string().size(), path.filename().string());
        error = "Modulo PDF non disponibile, PDF non creato (" + reason + ")";
        return nullptr;
    }
    using Entry = const Calls* (*)(unsigned);
    const auto entry = reinterpret_cast<Entry>(::dlsym(module, "qira_pdf_calls"));
    const Calls* found = entry ? entry(pdf_module::kCallsVersion) : nullptr;
    if (!found || found->calls_size != sizeof(Calls) || found->pipeline_size != sizeof(PdfPipeline)) {
        ::dlclose(module);
        error = "Modulo PDF di un'altra versione del programma, PDF non creato: " + path.string();
        return nullptr;
    }
    calls = found;
    return calls;
}

// The module's routine `entry` called with `args`; without the module, or
// when the routine failed with an error, what `refused` makes of the
// reason.
template <typename Entry, typename Refused, typename... Args>
auto call(Entry Calls::*entry, Refused&& refused, Args&&... args) {
    std::string error;
    const Calls* calls = loaded_calls(error);
    if (!calls) return refused(std::move(error));
    if constexpr (std::is_void_v<decltype((calls->*entry)(std::forward<Args>(args)..., &error))>) {
        (calls->*entry)(std::forward<Args>(args)..., &error);
        if (!error.empty()) refused(std::move(error));
    } else {
        auto result = (calls->*entry)(std::forward<Args>(args)..., &error);
        if (!error.empty()) return refused(std::move(error));
        return result;
    }
}

Outcome failed(std::string error) { return {false, std::move(error)}; }

// For the routines that give no outcome of their own.
[[noreturn]] void raise(std::string error) { throw std::runtime_error(error); }

}  // namespace

Outcome join_pdfs(const std::vector<fs::path>& inputs, const fs::path& output) {
    return call(&Calls::join_pdfs, failed, inputs, output);
}

std::string pdf_string(std::string_view cp437_text) {
    return call(&Calls::pdf_string, [](std::string e) -> std::string { raise(std::move(e)); }, cp437_text);
}

std::string pdf_identifier(const fs::path& pdf, std::string* message) {
    return call(&Calls::pdf_identifier, [](std::string e) -> std::string { raise(std::move(e)); }, pdf, message);
}

Outcome fill_form(const fs::path& form, const fs::path& fdf, const fs::path& output) {
    return call(&Calls::fill_form, failed, form, fdf, output);
}

Outcome PdfPipeline::PTKST(ScreenBuffer* screen) { return call(&Calls::PTKST, failed, *this, screen); }

Outcome PdfPipeline::one_page_over(std::string_view bytes, std::string_view background) {
    return call(&Calls::one_page_over, failed, *this, bytes, background);
}

Outcome PdfPipeline::PTKUN() { return call(&Calls::PTKUN, failed, *this); }
Outcome PdfPipeline::PTKCOM() { return call(&Calls::PTKCOM, failed, *this); }
Outcome PdfPipeline::PTKUN_MU() { return call(&Calls::PTKUN_MU, failed, *this); }
Outcome PdfPipeline::FDF_INI() { return call(&Calls::FDF_INI, failed, *this); }

void PdfPipeline::form_field(std::string_view name, std::string_view value) {
    call(&Calls::form_field, [](std::string e) { raise(std::move(e)); }, *this, name, value);
}

Outcome PdfPipeline::FDF_FIN() { return call(&Calls::FDF_FIN, failed, *this); }

namespace {
[[noreturn]] fs::path no_path(std::string error) { raise(std::move(error)); }
}  // namespace

fs::path PdfPipeline::file(std::string_view name) const { return call(&Calls::file, no_path, *this, name); }
fs::path PdfPipeline::print_file() const { return call(&Calls::print_file, no_path, *this); }
fs::path PdfPipeline::laser_pdf() const { return call(&Calls::laser_pdf, no_path, *this); }

fs::path PdfPipeline::page_file(std::string_view page) const {
    return call(&Calls::page_file, no_path, *this, page);
}

fs::path PdfPipeline::resolve_name(std::string_view name) const {
    return call(&Calls::resolve_name, no_path, *this, name);
}

}  // namespace qira::framework
