// Our converter of the programs' PCL print files to PDF, in place of an
// outside converter: the reader takes the PCL that the suite's layouts
// write (page set-up, font selection, cursor positioning, CR, LF, FF; no
// raster graphics) and puts the text in Courier on the PCL row/column grid
// of an A4 page, where a laser printer would put it; the writer
// (framework/pdf_writer.h) draws it in the base-14 Courier fonts, which
// need no font files.
// Bytes of 128 and above are code page 437: accented letters come from the
// font, box-drawing and block characters are drawn as lines and fills.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "framework/pdf_writer.h"

namespace qira::framework {

struct PclConversion {
    bool ok = false;
    std::string message;                // Italian, when not ok
    std::vector<std::string> warnings;  // Italian: escapes skipped as unknown
    int pages = 0;
};

// Reads PCL bytes into the pages of a PDF, drawn and compressed, as the
// converter writes them (and the PDF pipeline lays them on its forms);
// refused as pcl_to_pdf refuses.
PclConversion pcl_pages(std::string_view pcl, std::vector<PdfPage>& pages);

// Converts PCL bytes into the PDF file `pdf`. The PDF is written under a
// temporary name beside it and renamed over `pdf` only once it is whole, so
// a failed conversion leaves whatever stands at that path as it was; a
// folder there is refused. A truncated escape sequence or a NUL byte is
// refused as a damaged print file, and so is a print of more pages than
// one PDF holds (32,767). An escape whose value cannot be printed (a font
// size or character spacing out of range) is skipped with a warning. With
// `bytes`, the PDF written is also handed back there.
PclConversion pcl_to_pdf(std::string_view pcl, const std::filesystem::path& pdf,
                         std::string* bytes = nullptr);

// The same from a print file; a missing or unreadable file is reported, and
// an output that is the print file itself refused.
PclConversion pcl_file_to_pdf(const std::filesystem::path& pcl, const std::filesystem::path& pdf,
                              std::string* bytes = nullptr);

// The whole of a file in one read; false when it cannot be read.
bool read_whole_file(const std::filesystem::path& path, std::string& bytes);

// The rows of text that fit one page the converter makes: A4 portrait or
// landscape, `top_margin` points above row 0 and rows `vmi` points apart,
// less a sixth of an inch at the foot that a laser printer leaves unprinted.
// A report that breaks its pages by this count never has a row carried over
// to a page of its own.
int rows_per_page(bool landscape, double vmi, double top_margin);

// How an existing file gives way to its new contents.
enum class Replace {
    // Renamed over the old file: the old one stays until the new one is
    // whole, and the file system sends the new one to disk at once.
    durable,
    // Written over the old file's contents (a plain file with no other
    // name; anything else is replaced, the old one removed first): far
    // cheaper, as no name of the folder changes, for the print file and the
    // page files that every print makes again and no other program reads.
    // A crash while it is written may leave it part-written.
    scratch,
};

// Writes `bytes` as `path`: durable, in one write under a temporary name
// that is then renamed, so that `path` is never a part-written file;
// scratch, as said above. False (no temporary left behind, the old file
// perhaps gone) when it cannot be written.
bool replace_file(const std::filesystem::path& path, std::string_view bytes,
                  Replace mode = Replace::durable);

}  // namespace qira::framework
