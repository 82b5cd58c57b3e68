// The grid of our PCL converter: where it puts the character cell at
// (row, column) of an A4 portrait page set up as the layouts set it (top
// margin 0), rows at `lines_per_inch` and columns at `characters_per_inch`,
// in points from the page's top-left corner, with the baseline its text
// stands on. The suite's print forms are drawn on this grid, so that a
// layout's text lands in the box drawn for it.
#pragma once

namespace qira::framework {

// The A4 page the converter makes, in points.
inline constexpr double a4_width = 595.276, a4_height = 841.89;

struct PclCell {
    double left, top, width, height, baseline;
};
PclCell pcl_cell(double row, double lines_per_inch, double column, double characters_per_inch);

}  // namespace qira::framework
