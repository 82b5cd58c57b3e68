/*
 * Checks the CSV to spreadsheet conversion at two levels. The first tests call spreadsheet_xml and
 * parse_sheetmaker_args directly and compare the text or fields they return. The Sheetmaker
 * fixture then runs the built program as a child process inside a scratch folder, where its input,
 * LISTA.xml and captured error output are relative names. Tests there write a CSV, call run for
 * the exit status and read back what was left on disk. The last test covers the usage answers of
 * three programs.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "testsupport/usage.h"
#include "tools/sheetmaker.h"

namespace qira::tools {
namespace {

namespace fs = std::filesystem;

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The text goes in as it stands, so callers pass it already escaped. Indent and line end are
// included, so joined results match only cells that follow each other directly in that order.
std::string cell(const std::string& style, const std::string& text) {
    return "    <Cell ss:StyleID=\"" + style + "\"><Data ss:Type=\"String\">" + text + "</Data></Cell>\r\n";
}

TEST(Spreadsheet, HeaderFixesTheColumnsForEveryRow) {
    const std::string xml = spreadsheet_xml("Nome,Citta,Saldo\r\nROSSI,ME,1,EXTRA\r\nBIANCHI\r\n");
    EXPECT_NE(xml.find("<Table ss:ExpandedColumnCount=\"3\" ss:ExpandedRowCount=\"3\" x:FullColumns=\"1\"\r\n"),
              std::string::npos);
    EXPECT_EQ(count(xml, "<Row>"), 3u);
    EXPECT_EQ(count(xml, "<Cell "), 9u);  // the extra field dropped, the missing ones empty
    EXPECT_NE(xml.find(cell("s25", "Nome") + cell("s25", "Citta") + cell("s25", "Saldo")), std::string::npos);
    // The row's closing tag right after the third cell shows that nothing was written for the
    // fourth field.
    EXPECT_NE(xml.find(cell("s26", "ROSSI") + cell("s26", "ME") + cell("s26", "1") + "   </Row>"), std::string::npos);
    EXPECT_NE(xml.find(cell("s26", "BIANCHI") + cell("s26", "") + cell("s26", "")), std::string::npos);
    EXPECT_EQ(xml.find("EXTRA"), std::string::npos);
}

TEST(Spreadsheet, CellTextIsEscapedAndTheCodePageBecomesUtf8) {
    // The bytes E8 and 80 are è and € in Windows-1252. The quotes keep the comma inside one field,
    // so the row still has two cells.
    const std::string xml = spreadsheet_xml("A,B\r\nR&S <srl>,\"Caff\xE8, \x80 5\"\r\nx\x01y,\r\n");
    EXPECT_NE(xml.find(cell("s26", "R&amp;S &lt;srl&gt;") + cell("s26", "Caffè, € 5")), std::string::npos);
    EXPECT_NE(xml.find(cell("s26", "x?y")), std::string::npos);  // XML cannot hold the control
}

TEST(Spreadsheet, CellCannotEndTheCharacterData) {
    // "]]>" is not allowed in XML character data: the ">" goes as a reference.
    const std::string xml = spreadsheet_xml("Nota\r\n]]>\r\n");
    EXPECT_NE(xml.find(cell("s26", "]]&gt;")), std::string::npos);
    EXPECT_EQ(xml.find("]]>"), std::string::npos);
}

TEST(Spreadsheet, FixedPartsAndCrLfLineEnds) {
    const std::string xml = spreadsheet_xml("A\r\n");
    // 82 is both opening lines with their line ends: 38 + 2 and 40 + 2 characters.
    EXPECT_EQ(xml.substr(0, 82),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<?mso-application progid=\"Excel.Sheet\"?>\r\n");
    for (const char* line : {"  <Author>Microsoft Corporation</Author>\r\n", "  <Created></Created>\r\n",
                             "  <AcceptLabelsInFormulas/>\r\n", "    <ValidPrinterInfo/>\r\n", "   <Selected/>\r\n",
                             " <Worksheet ss:Name=\"Foglio1\">\r\n", "     <ActiveCol>6</ActiveCol>\r\n"})
        EXPECT_NE(xml.find(line), std::string::npos) << line;
    // Equal counts mean that no line feed stands without a carriage return before it.
    EXPECT_EQ(count(xml, "\n"), count(xml, "\r\n"));
    EXPECT_TRUE(xml.ends_with(" </Worksheet>\r\n</Workbook>\r\n"));
    // An empty file gives an empty table.
    EXPECT_NE(spreadsheet_xml("").find("ss:ExpandedColumnCount=\"0\" ss:ExpandedRowCount=\"0\""), std::string::npos);
}

TEST(SheetmakerArgs, Defaults) {
    const SheetmakerArgs a = parse_sheetmaker_args({});
    EXPECT_EQ(a.file, ".");
    EXPECT_EQ(a.filter_description, "*.*");
    EXPECT_EQ(a.pattern, "*.*");
    // The blanks around the argument go, but the leading dash stays part of the file value.
    EXPECT_EQ(parse_sheetmaker_args({" -FILDOC.CSV "}).file, "-FILDOC.CSV");
}

// The program in a scratch folder, with a folder of stand-in outside
// programs as its whole PATH.
class Sheetmaker : public testing::ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        // The name is relative, so the base SetUp must have entered the scratch folder first.
        fs::create_directory("fake");
    }
    // A stand-in document opener that does nothing and succeeds.
    void with_opener() { fs::create_symlink("/bin/true", "fake/xdg-open"); }

    // The error output goes to `error_file` when one is named.
    int run(const std::vector<std::string>& args, const std::string& program = "sheetmaker",
            const char* error_file = nullptr) {
        // Only the default name maps to the built binary and gets the fake PATH; another name,
        // such as xmllint, is looked up by execvp in /usr/bin and /bin.
        const std::string path = program == "sheetmaker" ? std::string(QIRA_BIN_DIR) + "/sheetmaker" : program;
        const std::string fake = (dir_ / "fake").string();
        // The redirection and the environment changes happen in the child, so the test process
        // keeps its own.
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (error_file) {
                const int fd = ::open(error_file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (fd >= 0) ::dup2(fd, STDERR_FILENO);
            }
            ::setenv("PATH", program == "sheetmaker" ? fake.c_str() : "/usr/bin:/bin", 1);
            ::unsetenv("QIRA_BIN_DIR");
            // The pointers borrow from path and args, which stay alive until execvp; the list must
            // end in a null pointer.
            std::vector<char*> argv{const_cast<char*>(path.c_str())};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A program that could not be started gives 127, one killed by a signal gives -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(Sheetmaker, DashFileConvertsWithoutTheDialogToWellFormedXml) {
    with_opener();
    write("FILDOC.CSV", "Documento,Cliente,Totale\r\nFT 1,Rossi & Figli,120.50\r\nFT 2,Caff\xE8 <Noto>\r\n");
    ASSERT_EQ(run({"-FILDOC.CSV"}), 0);
    const std::string xml = read("LISTA.xml");
    EXPECT_NE(xml.find("ss:ExpandedColumnCount=\"3\" ss:ExpandedRowCount=\"3\""), std::string::npos);
    EXPECT_NE(xml.find(cell("s26", "Rossi &amp; Figli")), std::string::npos);
    // The content checks above have already run by now; only the well-formedness check depends on
    // xmllint.
    if (run({"--version"}, "xmllint") != 0) GTEST_SKIP() << "xmllint missing";
    EXPECT_EQ(run({"--noout", "LISTA.xml"}, "xmllint"), 0);
}

TEST_F(Sheetmaker, UnreadableFileLeavesTheOldSheetAndOpensNothing) {
    with_opener();
    // Known old content makes any overwrite visible.
    write("LISTA.xml", "VECCHIO");
    EXPECT_EQ(run({"-MANCA.CSV"}), 1);
    EXPECT_EQ(read("LISTA.xml"), "VECCHIO");
    EXPECT_EQ(run({"-"}), 0);  // no file named: nothing done
    EXPECT_EQ(read("LISTA.xml"), "VECCHIO");
    EXPECT_FALSE(fs::exists("LISTA.xml.tmp"));
}

TEST_F(Sheetmaker, MissingViewerIsReportedWithWhereTheSheetIsAndTheJobSucceeds) {
    write("A.CSV", "A\r\n1\r\n");
    // with_opener is not called, so the fake folder is empty and xdg-open cannot be found through
    // PATH.
    EXPECT_EQ(run({"-A.CSV"}, "sheetmaker", "stderr.txt"), 0);
    EXPECT_TRUE(fs::exists("LISTA.xml"));
    EXPECT_NE(read("stderr.txt").find("scritto in " + (fs::current_path() / "LISTA.xml").string()), std::string::npos)
        << read("stderr.txt");
}

TEST(ToolPrograms, AnswerHelpAndWrongArguments) {
    const std::string bin = QIRA_BIN_DIR;
    testsupport::expect_usage_answers(bin + "/RERAZ", {"L.CSV", "T", "1", "F", "9", "6"});
    testsupport::expect_usage_answers(bin + "/itemlists", {"25", "002", "X"});
    testsupport::expect_usage_answers(bin + "/sheetmaker", {"--file=A.CSV"});
}

}  // namespace
}  // namespace qira::tools
