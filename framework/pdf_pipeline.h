// The page-by-page PDF of documents printed over a background form, the
// collecting file that gathers successive documents, and the form data
// that fills a fillable PDF. Pages come from our PCL converter, drawn once;
// the background is read with libqpdf once a run and written into each
// page file and the joined document as one form shared by their pages,
// which are written straight from the drawn pages. Joins of other PDFs and
// form filling are done with libqpdf, all in this process. A step that
// fails is reported and leaves no PDF of its own behind, so an old
// LASER.PDF can never be shown, mailed or attached in place of a new one.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/windows.h"
#include "platform/process/process.h"

namespace qira::framework {

using process::Outcome;

// The pages of `inputs`, in order, as one PDF `output`.
Outcome join_pdfs(const std::vector<std::filesystem::path>& inputs,
                  const std::filesystem::path& output);

// A text as a PDF literal string, brackets included: "(", ")" and "\" are
// escaped, line ends written as \r and \n, and code page 437 letters turned
// into the PDF's own single-byte encoding.
std::string pdf_string(std::string_view cp437_text);

// The identifier pair of a PDF (its trailer's /ID) as the two 32-digit
// hexadecimal strings in angle brackets of the form-data file; zeros when
// the PDF has none.
std::string pdf_identifier(const std::filesystem::path& pdf, std::string* message = nullptr);

// Fills the fields of the form PDF `form` named in the form-data file
// `fdf` with its values, written as `output`. A field of the data file
// that the form lacks is reported.
Outcome fill_form(const std::filesystem::path& form, const std::filesystem::path& fdf,
                  const std::filesystem::path& output);

// The shared variables of the pipeline and its routines. Files live in
// `folder` (the working folder when empty).
struct PdfPipeline {
    std::filesystem::path folder;
    // Follows LASER, LASER.PDF and the page files LAS<n>.PDF (a terminal's
    // number keeps the files of terminals sharing a folder apart).
    std::string name_suffix;
    int page_counter = 0;         // pages written so far; the caller adds 1 before PTKST
    std::string page_text;        // the page number as text (ZERSIN)
    std::string background_file = "FATTURA.PDF";
    int overlay_flag = 0;         // 999: the background in front of the page
    int status_window_flag = 0;   // 1 once PTKST has opened its status window
    SavedScreen status_window_handle;
    int collecting_flag = 0;      // 1 starts LOLVA1.PDF, 2 or more append to it
    std::string page_file_prefix; // for PTKUN_MU
    std::string form_file;        // the fillable PDF that LASER.FDF names
    int open_mode = 0;            // 0 shows the filled form, 1 prints it
    std::string form_data;        // the text of LASER.FDF while its fields are written

    // Finishes one page: the print file LASER becomes LASER.PDF, laid on
    // the background as LAS<page text>.PDF. With a screen, the status
    // window shows the page number.
    Outcome PTKST(ScreenBuffer* screen = nullptr);
    // A single page over the form `background`, as the receipts and bills
    // print: `bytes` (a form overlay the caller sends first, then the page)
    // become the print file, converted and laid on the form as page 1,
    // which then takes the place of LASER.PDF; no page file stays behind.
    // A failed step is said in the outcome and leaves no LASER.PDF.
    Outcome one_page_over(std::string_view bytes, std::string_view background);
    // Joins LAS1.PDF to LAS<page counter>.PDF into LASER.PDF, then PTKCOM.
    Outcome PTKUN();
    // Adds LASER.PDF to the collecting file LOLVA1.PDF by the collecting flag.
    Outcome PTKCOM();
    // Joins every PDF whose name starts with the page-file prefix, in name
    // order, into LASER.PDF, then PTKCOM.
    Outcome PTKUN_MU();

    // Starts LASER.FDF; the program then writes its fields with
    // form_field (or its own lines to form_data).
    Outcome FDF_INI();
    // One field line, value first, both escaped as PDF strings.
    void form_field(std::string_view name, std::string_view value);
    // Ends LASER.FDF, fills the form file from it into LASER.PDF and shows
    // it (open mode 0) or prints it (open mode 1).
    Outcome FDF_FIN();

    std::filesystem::path file(std::string_view name) const;
    // The print file, its PDF and the page file of a page number text, with
    // the name suffix.
    std::filesystem::path print_file() const;
    std::filesystem::path laser_pdf() const;
    std::filesystem::path page_file(std::string_view page) const;
    // A file named by the program (background, form, soft font), mapped as
    // the suite's names are: a bare name is the firm's own file in the
    // folder, else the one delivered with the suite (paths::delivered_file).
    std::filesystem::path resolve_name(std::string_view name) const;

private:
    struct Background;
    std::shared_ptr<Background> background_;
    std::filesystem::path background_path_;
    std::filesystem::file_time_type background_time_;
    // The pages PTKST laid on the background, kept as drawn until PTKUN
    // joins them, so that the joined document is written from them with
    // each background once; a page file changed on disk since is joined
    // as it is.
    struct LaidPage;
    std::map<std::string, std::shared_ptr<const LaidPage>> laid_pages_;  // by file name
};

}  // namespace qira::framework
