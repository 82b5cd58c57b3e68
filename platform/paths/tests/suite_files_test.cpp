#include <gtest/gtest.h>

#include "platform/paths/suite_files.h"
#include "testsupport/work_folder.h"

namespace qira::paths {
namespace {

namespace fs = std::filesystem;

// A working folder and a data folder of the suite beside it.
class SuiteFiles : public ::testing::Test {
protected:
    SuiteFiles() { fs::create_directories(data); }
    testsupport::WorkFolder work{"qira-suite-files"};
    fs::path data = work.path() / "share";
    testsupport::EnvVar data_dir{"QIRA_DATA_DIR", data.c_str()};
};

TEST_F(SuiteFiles, TheFirmsOwnCopyComesFirst) {
    testsupport::write_file(data / "FATTURA.PDF", "suite");
    testsupport::write_file("FATTURA.PDF", "firm");
    EXPECT_EQ(delivered_file("FATTURA.PDF"), fs::path("FATTURA.PDF"));
    EXPECT_EQ(testsupport::read_file(data / "FATTURA.PDF"), "suite");
}

TEST_F(SuiteFiles, WithoutOneTheSuitesCopy) {
    testsupport::write_file(data / "CODFILE", "suite");
    EXPECT_EQ(delivered_file("CODFILE"), data / "CODFILE");
    // An empty copy is no firm's table (an older version made it by opening
    // a missing one).
    testsupport::write_file("CODFILE", "");
    EXPECT_EQ(delivered_file("CODFILE"), data / "CODFILE");
    // The folder given is where the firm's copy is looked for.
    fs::create_directories("sub");
    EXPECT_EQ(delivered_file("CODFILE", "sub"), data / "CODFILE");
    testsupport::write_file("sub/CODFILE", "firm");
    EXPECT_EQ(delivered_file("CODFILE", "sub"), fs::path("sub") / "CODFILE");
}

TEST_F(SuiteFiles, NeitherNamesTheWorkingFolder) {
    EXPECT_EQ(delivered_file("BUONOC.PDF"), fs::path("BUONOC.PDF"));
    // A name with a folder is the firm's choice: only mapped.
    testsupport::write_file(data / "PASS.PDF", "suite");
    EXPECT_EQ(delivered_file("MODULI\\PASS.PDF"), fs::path("MODULI/PASS.PDF"));
}

TEST(SuiteDataFolder, BesideTheProgramsFolder) {
    testsupport::EnvVar unset("QIRA_DATA_DIR", nullptr);
    EXPECT_EQ(suite_data_folder(), own_folder().parent_path() / "share" / "qira");
}

}  // namespace
}  // namespace qira::paths
