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
inline constexpr unsigned kCallsVersion = 1;

struct Calls {
    unsigned version;
    size_t calls_size;     // sizeof(Calls)
    size_t pipeline_size;  // sizeof(PdfPipeline)

    Outcome (*join_pdfs)(const std::vector<fs::path>& inputs, const fs::path& output);
    std::string (*pdf_string)(std::string_view cp437_text);
    std::string (*pdf_identifier)(const fs::path& pdf, std::string* message);
    Outcome (*fill_form)(const fs::path& form, const fs::path& fdf, const fs::path& output);

    Outcome (*PTKST)(PdfPipeline& pipeline, ScreenBuffer* screen);
    Outcome (*one_page_over)(PdfPipeline& pipeline, std::string_view bytes, std::string_view background);
    Outcome (*PTKUN)(PdfPipeline& pipeline);
    Outcome (*PTKCOM)(PdfPipeline& pipeline);
    Outcome (*PTKUN_MU)(PdfPipeline& pipeline);
    Outcome (*FDF_INI)(PdfPipeline& pipeline);
    void (*form_field)(PdfPipeline& pipeline, std::string_view name, std::string_view value);
    Outcome (*FDF_FIN)(PdfPipeline& pipeline);
    fs::path (*file)(const PdfPipeline& pipeline, std::string_view name);
    fs::path (*print_file)(const PdfPipeline& pipeline);
    fs::path (*laser_pdf)(const PdfPipeline& pipeline);
    fs::path (*page_file)(const PdfPipeline& pipeline, std::string_view page);
    fs::path (*resolve_name)(const PdfPipeline& pipeline, std::string_view name);
};

}  // namespace qira::framework::pdf_module

// The module's one exported function: its table, or null when `version`
// is not the one it was built with.
extern "C" const qira::framework::pdf_module::Calls* qira_pdf_calls(unsigned version);
