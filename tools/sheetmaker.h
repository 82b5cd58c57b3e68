// sheetmaker: a CSV text file (a list or export of the suite) as a
// spreadsheet in the XML Spreadsheet 2003 format, LISTA.xml, which is then
// opened with the desktop's spreadsheet program.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qira::tools {

struct SheetmakerArgs {
    std::string file = ".";  // "-" plus the file, or the name the dialog proposes
    std::string filter_description = "*.*";
    std::string pattern = "*.*";
};

SheetmakerArgs parse_sheetmaker_args(const std::vector<std::string>& args);

inline constexpr std::string_view kSheetFile = "LISTA.xml";
inline constexpr std::string_view kSheetDialogTitle = "sheetmaker   ...: Csv to Excel :... ";

// The workbook for a CSV text in the Windows code page: line 1 the header
// row and the column count, every line one row. The text is written as
// UTF-8, which the declaration names, so that every spreadsheet program
// reads the accents alike.
std::string spreadsheet_xml(std::string_view csv_text);

// Converts the input file into the output file, replacing it only once
// the whole workbook is written. On failure the output is left as it was
// and `message` says why, in Italian.
bool write_spreadsheet(const std::filesystem::path& input, const std::filesystem::path& output,
                       std::string& message);

}  // namespace qira::tools
