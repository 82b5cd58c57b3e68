// A print form drawn as one PDF page: boxes, rules, grey bands and labels
// in the base fonts, placed on the grid of the converter (framework/pcl.h)
// so that each layout's text falls inside the box drawn for it.
#pragma once

#include <string>
#include <string_view>

#include "framework/pcl_grid.h"
#include "framework/pdf_writer.h"

namespace qira::forms {

// A place of the layouts' grid: row at a line spacing, column at a pitch.
inline double column_x(double column, double cpi) { return framework::pcl_cell(0, 6, column, cpi).left; }
inline double row_top(double row, double lpi) { return framework::pcl_cell(row, lpi, 0, 10).top; }
inline double row_bottom(double row, double lpi) {
    const framework::PclCell c = framework::pcl_cell(row, lpi, 0, 10);
    return c.top + c.height;
}
inline double baseline(double row, double lpi) { return framework::pcl_cell(row, lpi, 0, 10).baseline; }

class FormDrawing {
public:
    FormDrawing(double width = framework::a4_width, double height = framework::a4_height);

    // Points from the page's top-left corner, as the grid gives them.
    void box(double left, double top, double right, double bottom, double line_width = 0.6);
    void band(double left, double top, double right, double bottom, double gray = 0.88);
    void horizontal(double left, double right, double y, double line_width = 0.4);
    void vertical(double x, double top, double bottom, double line_width = 0.4);
    // Text standing on `base`, from `x` (ASCII; Courier, or Courier-Bold).
    void label(double x, double base, std::string_view text, double size = 6, bool bold = false);
    // The same ending at `right`.
    void label_right(double right, double base, std::string_view text, double size = 6, bool bold = false);

    // The page as the PDF writer takes it, and the PDF file of it alone.
    framework::PdfPage page() const;
    std::string pdf() const;

private:
    void number(double v);
    double width_, height_;
    std::string content_;
    unsigned fonts_ = 0;
};

}  // namespace qira::forms
