// The interface between the programs and the PDF module (qira-pdf.so),
// which holds the PDF pipeline with libqpdf (and what libqpdf brings:
// gnutls, libjpeg ...). A program starts without those libraries and loads
// the module at its first PDF step: a start costs no more than the program
// itself, and a program that prints nothing never loads them.
//
// The interface is one table of plain function pointers that the module
// hands out from its only exported C function; the program and the module
// are built together from the same headers, and the table carries the
// sizes they were built with, so a module of another build is refused
// rather than called.
//
// The programs carry their own copy of the C++ run-time and the module
// uses the shared one (libqpdf needs it): no exception crosses the table.
// Every routine takes, last, the place for an error: an exception raised
// in the module is caught there and its text put in it, and the program's
// side raises or reports it again. The objects that cross are built alike
// on both sides from the same headers; no stream crosses.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "framework/pdf_pipeline.h"

namespace qira::framework::pdf_module {

namespace fs = std::filesystem;

// Raised with every change to the table below.
inline constexpr unsigned kCallsVersion = 2;

struct Calls {
    unsigned version;
    size_t calls_size;     // sizeof(Calls)
    size_t pipeline_size;  // sizeof(PdfPipeline)

    Outcome (*join_pdfs)(const std::vector<fs::path>& inputs, const fs::path& output, std::string* error);
    std::string (*pdf_string)(std::string_view cp437_text, std::string* error);
    std::string (*pdf_identifier)(const fs::path& pdf, std::string* message, std::string* error);
    Outcome (*fill_form)(const fs::path& form, const fs::path& fdf, const fs::path& output, std::string* error);

    Outcome (*PTKST)(PdfPipeline& pipeline, ScreenBuffer* screen, std::string* error);
    Outcome (*one_page_over)(PdfPipeline& pipeline, std::string_view bytes, std::string_view background, std::string* error);
    Outcome (*PTKUN)(PdfPipeline& pipeline, std::string* error);
    Outcome (*PTKCOM)(PdfPipeline& pipeline, std::string* error);
    Outcome (*PTKUN_MU)(PdfPipeline& pipeline, std::string* error);
    Outcome (*FDF_INI)(PdfPipeline& pipeline, std::string* error);
    void (*form_field)(PdfPipeline& pipeline, std::string_view name, std::string_view value, std::string* error);
    Outcome (*FDF_FIN)(PdfPipeline& pipeline, std::string* error);
    fs::path (*file)(const PdfPipeline& pipeline, std::string_view name, std::string* error);
    fs::path (*print_file)(const PdfPipeline& pipeline, std::string* error);
    fs::path (*laser_pdf)(const PdfPipeline& pipeline, std::string* error);
    fs::path (*page_file)(const PdfPipeline& pipeline, std::string_view page, std::string* error);
    fs::path (*resolve_name)(const PdfPipeline& pipeline, std::string_view name, std::string* error);
};

}  // namespace qira::framework::pdf_module

// The module's one exported function: its table, or null when `version`
// is not the one it was built with.
extern "C" const qira::framework::pdf_module::Calls* qira_pdf_calls(unsigned version);
