// The load bill (BOLSAN) of one intake movement: one A4 page with two
// copies of the bill in PCL, sent after the form overlay fon612.prn and laid
// over the background BOLSAN.PDF, shown as the terminal's PDF.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "archives/layouts.h"
#include "platform/process/process.h"
#include "programs/DEROR/movement_loader.h"

namespace qira::deror {

inline constexpr std::string_view bill_overlay_file = "fon612.prn";
inline constexpr std::string_view bill_background_file = "BOLSAN.PDF";

// The heading of the transport box for a transport letter; a letter that
// names none keeps `previous`.
std::string transport_heading(std::string_view transport_by, std::string_view previous);

// The page as PCL, from the font selection of the overlay to the form
// feed: every text from the records passes through print_text.
std::string load_bill_page(const archives::Dikta& company, const LoadedMovement& movement,
                           std::string_view heading);

struct LoadBillFiles {
    std::filesystem::path folder;  // the working folder
    std::string suffix;            // the terminal's, on the print and PDF files
    std::string viewer_command;    // the settings' PDF command
};

// Writes the print file (overlay then page), converts it and lays the
// background behind it into the terminal's LASER PDF, and opens it. A
// missing overlay or background stops it before anything is shown; the
// outcome names the file.
process::Outcome print_load_bill(const LoadBillFiles& files, const archives::Dikta& company,
                                 const LoadedMovement& movement, std::string_view heading);

// The PDF the bill is shown from.
std::filesystem::path load_bill_pdf(const LoadBillFiles& files);

}  // namespace qira::deror
