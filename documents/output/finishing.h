// What the layouts share around their pages: the print file written for a
// page and the page made into a PDF over the background, the pages joined
// into LASER.PDF, and the answer's step on the result.
#pragma once

#include "documents/output/layout.h"
#include "documents/output/pcl_page.h"

namespace qira::documents::output {

// Writes the page's PCL as the print file and lays it over the pipeline's
// background as the next page file.
Outcome end_page(const PclPage& page, framework::PdfPipeline& pipeline);

// Joins the page files of the run into LASER.PDF and runs the answer's
// step: S shows it; P, E, A and M copy it to the party's copy, which P
// shows and the others send; X, V and F leave it. The result says what was
// made; a failed step stops there.
void finish_output(const LoadedDocument& doc, const PrintSettings& print, OutputTarget& target,
                   LayoutResult& result);

}  // namespace qira::documents::output
