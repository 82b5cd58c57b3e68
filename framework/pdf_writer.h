// The PDF files of our converter and of the PDF pipeline, written in one
// pass: the converter's pages (their drawing compressed once), each laid,
// when it has one, over or under a background form that is written once
// per file however many pages use it. A page file and the document that
// joins a run's pages are both made from the same compressed pages, so
// nothing is parsed, decoded or compressed again on the way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qira::framework {

// One page as the converter drew it: its size in points, its content
// stream compressed with Flate, and the Courier fonts it uses (bit k for
// /F<k+1>: Courier, Courier-Bold, Courier-Oblique, Courier-BoldOblique).
struct PdfPage {
    double width = 0, height = 0;
    std::string content;
    unsigned fonts = 0;
};

// One object of another PDF as it is written into ours: its text (from the
// object's value on, without "n 0 obj"), and where in that text references
// to other objects of its group go, by their place in the group.
struct PdfObjectText {
    std::string text;
    std::vector<std::pair<size_t, size_t>> references;  // (offset in text, object of the group)
};

// A background form with every object it needs: object 0 is the form
// XObject itself. `version` is the PDF version its file declared.
struct PdfFormObjects {
    std::vector<PdfObjectText> objects;
    std::string version = "1.3";
};

// A page to write: the page, and optionally the form drawn with it by the
// content `before` and `after` the page's own drawing (which name the
// form /Fondo).
struct PdfPagePlacement {
    const PdfPage* page = nullptr;
    const PdfFormObjects* form = nullptr;
    std::string_view before, after;
};

// The pages, in order, as one PDF appended to `out`. Every form, font and
// placement is written once however many pages share it.
void write_pdf_file(const std::vector<PdfPagePlacement>& pages, std::string& out);

// `data` compressed with Flate (zlib), as a content stream holds it.
std::string flate(std::string_view data);

// A number as PDF writes it: up to four decimals, no trailing zeros.
void append_pdf_number(std::string& out, double value);

}  // namespace qira::framework
