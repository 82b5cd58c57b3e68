/*
 * Turns CSV text into a single-sheet XML workbook by string building: a fixed head, the styles,
 * one table row per line, a fixed tail. write_spreadsheet reads the input, passes the text through
 * spreadsheet_xml and hands the finished workbook to replace_file, so a failed read leaves the
 * output untouched. The constant pieces are not well-formed alone: each leaves elements open that
 * a later piece closes, so their order matters. Cell text is the one part taken from the input,
 * and it goes through xml_text.
 */
#include "tools/sheetmaker.h"

#include <fstream>
#include <system_error>

#include "archives/record.h"
#include "framework/xml_text.h"
#include "platform/dialog/cp1252.h"
#include "platform/paths/work_file.h"
#include "tools/csv_list.h"

namespace qira::tools {

namespace fs = std::filesystem;

namespace {

// Cell text as XML character data, in UTF-8.
std::string xml_text(std::string_view field) { return dialog::cp1252_to_utf8(framework::xml_escaped(field)); }

// Shared by all three numbered styles. It must sit inside a Style element, after the Alignment
// where there is one and before the Font.
constexpr std::string_view kBorders =
    "   <Borders>\r\n"
    "    <Border ss:Position=\"Bottom\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\"/>\r\n"
    "    <Border ss:Position=\"Left\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\"/>\r\n"
    "    <Border ss:Position=\"Right\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\"/>\r\n"
    "    <Border ss:Position=\"Top\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\"/>\r\n"
    "   </Borders>\r\n";

// Ends inside the open Styles element, so that spreadsheet_xml can append its own styles before
// closing it.
constexpr std::string_view kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<?mso-application progid=\"Excel.Sheet\"?>\r\n"
    "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\r\n"
    " xmlns:o=\"urn:schemas-microsoft-com:office:office\"\r\n"
    " xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\r\n"
    " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"\r\n"
    " xmlns:html=\"http://www.w3.org/TR/REC-html40\">\r\n"
    " <DocumentProperties xmlns=\"urn:schemas-microsoft-com:office:office\">\r\n"
    "  <Author>Microsoft Corporation</Author>\r\n"
    "  <LastAuthor>sheetmaker</LastAuthor>\r\n"
    "  <Created></Created>\r\n"
    "  <LastSaved></LastSaved>\r\n"
    "  <Version></Version>\r\n"
    " </DocumentProperties>\r\n"
    " <ExcelWorkbook xmlns=\"urn:schemas-microsoft-com:office:excel\">\r\n"
    "  <WindowHeight>4500</WindowHeight>\r\n"
    "  <WindowWidth>9420</WindowWidth>\r\n"
    "  <WindowTopX>0</WindowTopX>\r\n"
    "  <WindowTopY>135</WindowTopY>\r\n"
    "  <AcceptLabelsInFormulas/>\r\n"
    "  <ProtectStructure>False</ProtectStructure>\r\n"
    "  <ProtectWindows>False</ProtectWindows>\r\n"
    "  <DisplayInkNotes>False</DisplayInkNotes>\r\n"
    " </ExcelWorkbook>\r\n"
    " <Styles>\r\n"
    "  <Style ss:ID=\"Default\" ss:Name=\"Normal\">\r\n"
    "   <Alignment ss:Vertical=\"Bottom\"/>\r\n"
    "   <Borders/>\r\n"
    "   <Font/>\r\n"
    "   <Interior/>\r\n"
    "   <NumberFormat/>\r\n"
    "   <Protection/>\r\n"
    "  </Style>\r\n";

// Begins by closing the Table that spreadsheet_xml opens, then closes the Worksheet and the
// Workbook, so it has to come last.
constexpr std::string_view kTail =
    "  </Table>\r\n"
    "  <WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\">\r\n"
    "   <PageSetup>\r\n"
    "    <PageMargins x:Bottom=\"0.984251969\" x:Left=\"0.78740157499999996\"\r\n"
    "     x:Right=\"0.78740157499999996\" x:Top=\"0.984251969\"/>\r\n"
    "   </PageSetup>\r\n"
    "   <Print>\r\n"
    "    <ValidPrinterInfo/>\r\n"
    "    <PaperSizeIndex>9</PaperSizeIndex>\r\n"
    "    <HorizontalResolution>300</HorizontalResolution>\r\n"
    "    <VerticalResolution>300</VerticalResolution>\r\n"
    "   </Print>\r\n"
    "   <Selected/>\r\n"
    "   <Panes>\r\n"
    "    <Pane>\r\n"
    "     <Number>3</Number>\r\n"
    "     <ActiveRow>5</ActiveRow>\r\n"
    "     <ActiveCol>6</ActiveCol>\r\n"
    "    </Pane>\r\n"
    "   </Panes>\r\n"
    "   <ProtectObjects>False</ProtectObjects>\r\n"
    "   <ProtectScenarios>False</ProtectScenarios>\r\n"
    "  </WorksheetOptions>\r\n"
    " </Worksheet>\r\n"
    "</Workbook>\r\n";

}  // namespace

// A missing argument and a blank one are treated alike: both keep the default from the struct.
// Arguments after the third are ignored.
SheetmakerArgs parse_sheetmaker_args(const std::vector<std::string>& args) {
    SheetmakerArgs a;
    // The bounds check lets the lines below ask for any place, whatever the length of the list.
    auto arg = [&](size_t i) { return i < args.size() ? archives::trim(args[i]) : std::string(); };
    if (!arg(0).empty()) a.file = arg(0);
    if (!arg(1).empty()) a.filter_description = arg(1);
    if (!arg(2).empty()) a.pattern = arg(2);
    return a;
}

std::string spreadsheet_xml(std::string_view csv_text) {
    const std::vector<std::string_view> lines = split_lines(csv_text);
    // The header line alone fixes the width of the table. Empty text has no lines, hence the check
    // before lines[0]; it yields a workbook with 0 columns and 0 rows.
    const size_t columns = lines.empty() ? 0 : split_fields(lines[0]).size();

    std::string xml(kHead);
    xml += "  <Style ss:ID=\"s24\">\r\n   <Alignment ss:Horizontal=\"Center\" ss:Vertical=\"Bottom\"/>\r\n";
    xml += kBorders;
    xml += "   <Font x:Family=\"Swiss\" ss:Color=\"#FF0000\" ss:Bold=\"1\"/>\r\n  </Style>\r\n";
    xml += "  <Style ss:ID=\"s25\">\r\n   <Alignment ss:Horizontal=\"Center\" ss:Vertical=\"Bottom\"/>\r\n";
    xml += kBorders;
    xml += "   <Font x:Family=\"Swiss\" ss:Bold=\"1\"/>\r\n  </Style>\r\n";
    xml += "  <Style ss:ID=\"s26\">\r\n";
    xml += kBorders;
    xml += "  </Style>\r\n </Styles>\r\n";
    xml += " <Worksheet ss:Name=\"Foglio1\">\r\n";
    // These counts have to match what the loops below write. For "A,B", "1,2" and "3" on three
    // lines they are 2 columns and 3 rows, header included.
    xml += "  <Table ss:ExpandedColumnCount=\"" + std::to_string(columns) + "\" ss:ExpandedRowCount=\"" +
           std::to_string(lines.size()) + "\" x:FullColumns=\"1\"\r\n   x:FullRows=\"1\">\r\n";

    // One vector serves all rows, so split_fields has to replace its contents; leftovers from a
    // longer row would otherwise show up in a shorter one.
    std::vector<std::string_view> fields;
    for (size_t i = 0; i < lines.size(); ++i) {
        split_fields(lines[i], fields);
        const std::string_view style = i == 0 ? "s25" : "s26";
        xml += "   <Row>\r\n";
        // Runs over the header's columns, not the row's own fields, to keep the table rectangular.
        // Under a two-column header, the row "3" gets an empty second cell, and "1,2,3" shows only
        // 1 and 2.
        for (size_t j = 0; j < columns; ++j) {
            xml += "    <Cell ss:StyleID=\"";
            xml += style;
            // Every cell is typed as text, so a key such as 00012 keeps its leading zeros and no
            // number is reinterpreted by the spreadsheet program.
            xml += "\"><Data ss:Type=\"String\">";
            if (j < fields.size()) xml += xml_text(fields[j]);
            xml += "</Data></Cell>\r\n";
        }
        xml += "   </Row>\r\n";
    }
    xml += kTail;
    return xml;
}

bool write_spreadsheet(const fs::path& input, const fs::path& output, std::string& message) {
    const std::optional<std::string> text = read_text_file(input);
    if (!text) {
        message = "File non leggibile: " + input.string();
        return false;
    }
    fs::path partial = output;
    // Appends to the file name itself, giving LISTA.xml.tmp beside LISTA.xml; the /= operator
    // would make a path below it instead.
    partial += ".tmp";
    std::string error;
    if (!paths::replace_file(output, partial, spreadsheet_xml(*text), error)) {
        message = "Impossibile scrivere " + output.string();
        return false;
    }
    return true;
}

}  // namespace qira::tools
