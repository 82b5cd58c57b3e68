#include "platform/paths/paths.h"
#include "testsupport/work_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace qira::paths;
namespace fs = std::filesystem;

namespace {

using qira::testsupport::EnvVar;
using qira::testsupport::TempFolder;

void touch(const fs::path& p) { std::ofstream(p) << "x"; }

}  // namespace

TEST(Root, ComesFromQiraRootOrHome) {
    {
        EnvVar r("QIRA_ROOT", "/srv/qira");
        EXPECT_EQ(root(), fs::path("/srv/qira"));
    }
    EnvVar r("QIRA_ROOT", nullptr);
    EnvVar h("HOME", "/home/frantoio");
    EXPECT_EQ(root(), fs::path("/home/frantoio/qira"));
    EnvVar empty("QIRA_ROOT", "");
    EXPECT_EQ(root(), fs::path("/home/frantoio/qira"));
}

TEST(Root, RelativeRootIsMadeAbsolute) {
    EnvVar r("QIRA_ROOT", "dati/qira");
    EXPECT_EQ(root(), fs::current_path() / "dati/qira");
}

TEST(MapWindowsPath, Table) {
    EnvVar r("QIRA_ROOT", "/r");
    struct Case { const char* name; const char* expected; };
    const Case cases[] = {
        // the suite's fixed folders
        {"C:\\QIRA", "/r/C/QIRA"},
        {"C:\\QIRA\\PDF", "/r/C/QIRA/PDF"},
        {"C:\\QIRA_ELE", "/r/C/QIRA_ELE"},
        {"C:\\1OLV", "/r/C/1OLV"},
        {"C:\\TELE", "/r/C/TELE"},
        {"C:\\TELE\\INVIATI", "/r/C/TELE/INVIATI"},
        {"C:\\QIRA\\QTERM.DAT", "/r/C/QIRA/QTERM.DAT"},
        // any drive, drive alone, drive-relative names
        {"A:", "/r/A"},
        {"D:\\X", "/r/D/X"},
        {"A:FILE", "/r/A/FILE"},
        {"A:\\", "/r/A"},
        {"C:QIRA\\PDF", "/r/C/QIRA/PDF"},
        // the drive letter is one folder whatever its case; the rest keeps its case
        {"c:\\Qira\\pdf", "/r/C/Qira/pdf"},
        // trailing, doubled and forward separators
        {"C:\\TELE\\", "/r/C/TELE"},
        {"C:\\\\TELE\\\\INVIATI\\\\", "/r/C/TELE/INVIATI"},
        {"C:/QIRA/PDF", "/r/C/QIRA/PDF"},
        // a folder without a drive is on the current drive, C:
        {"\\TELE\\INVIATI", "/r/C/TELE/INVIATI"},
        // folder prefix of the terminal configuration in front of a stem
        {"C:\\OLIO\\CISTER13.001", "/r/C/OLIO/CISTER13.001"},
        {"DATI\\MOREGO13.001", "DATI/MOREGO13.001"},
        // names in the working folder
        {"XML\\ULTIMO.XML", "XML/ULTIMO.XML"},
        {"LASER.PDF", "LASER.PDF"},
        {"XML\\", "XML"},
        // a Linux path stays as it is
        {"/home/olio/dati", "/home/olio/dati"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const fs::path mapped = map_windows_path(c.name);
        EXPECT_EQ(mapped, fs::path(c.expected)) << c.name;
        for (const auto& part : mapped) EXPECT_NE(part, "..") << c.name;
    }
}

TEST(Resolve, ExactNameWins) {
    TempFolder d("qira-paths");
    touch(d.path() / "INDFAT24.001");
    touch(d.path() / "indfat24.001");
    EXPECT_EQ(resolve((d.path() / "INDFAT24.001").string()), d.path() / "INDFAT24.001");
}

TEST(Resolve, FindsNameDifferingOnlyInCase) {
    TempFolder d("qira-paths");
    fs::create_directories(d.path() / "C" / "Qira" / "pdf");
    touch(d.path() / "C" / "Qira" / "pdf" / "Laser.pdf");
    EnvVar r("QIRA_ROOT", d.path().c_str());
    // the folders too may be in another case than the name asks
    EXPECT_EQ(resolve("C:\\QIRA\\PDF\\LASER.PDF"), d.path() / "C/Qira/pdf/Laser.pdf");
    // a new file keeps its name but lands in the folder that exists
    EXPECT_EQ(resolve("C:\\QIRA\\PDF\\NUOVO.PDF"), d.path() / "C/Qira/pdf/NUOVO.PDF");
    // nothing in either case: the name as mapped, nothing created
    EXPECT_EQ(resolve("C:\\TELE\\INVIATI\\X"), d.path() / "C/TELE/INVIATI/X");
    EXPECT_FALSE(fs::exists(d.path() / "C/TELE"));
}

TEST(Resolve, RelativeNameInWorkingFolder) {
    TempFolder d("qira-paths");
    fs::create_directories(d.path() / "xml");
    touch(d.path() / "xml" / "ultimo.xml");
    const fs::path before = fs::current_path();
    fs::current_path(d.path());
    const fs::path got = resolve("XML\\ULTIMO.XML");
    fs::current_path(before);
    EXPECT_EQ(got, fs::path("xml/ultimo.xml"));
}

TEST(Resolve, OnlyTheSameFolderIsSearched) {
    TempFolder d("qira-paths");
    fs::create_directories(d.path() / "ALTRO");
    touch(d.path() / "ALTRO" / "menu.001");
    EXPECT_EQ(resolve((d.path() / "MENU.001").string()), d.path() / "MENU.001");
}

TEST(MakeFolders, CreatesParentsAndAcceptsExisting) {
    TempFolder d("qira-paths");
    const fs::path folder = d.path() / "C" / "TELE" / "INVIATI";
    std::string message;
    EXPECT_TRUE(make_folders(folder, &message));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(make_folders(folder, &message));
}

TEST(MakeFolders, ReportsFailure) {
    TempFolder d("qira-paths");
    touch(d.path() / "TELE");
    std::string message;
    EXPECT_FALSE(make_folders(d.path() / "TELE" / "INVIATI", &message));
    EXPECT_NE(message.find("Impossibile creare la cartella"), std::string::npos) << message;
    EXPECT_FALSE(make_folders(d.path() / "TELE", &message));

    if (geteuid() != 0) {
        fs::create_directory(d.path() / "chiusa");
        fs::permissions(d.path() / "chiusa", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(make_folders(d.path() / "chiusa" / "QIRA"));
    }
}
