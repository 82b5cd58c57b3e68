/*
 * Runs update_shared_tanks on a temporary company folder and compares the resulting files byte for
 * byte. The fixture stores three tanks through the archive, then each test calls the update and
 * reads the tank file and its counter file back directly, so the expected strings also pin field
 * positions and padding.
 */
#include <gtest/gtest.h>

#include <string>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "launcher/mainhub/tank_update.h"
#include "testsupport/company.h"
#include "testsupport/work_folder.h"

namespace qira::mainhub {
namespace {

namespace fs = std::filesystem;
using testsupport::read_file;
using testsupport::write_file;

class TankUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        // Year and company are set before any record is stored: they form the file name endings,
        // as in CISTER25.001.
        archive_.codes().year = "25";
        archive_.codes().company = "001";
        fs::create_directories(folders_.root() / "C" / "OLIO");
        // Three stored tanks of category 1 with no marks.
        testsupport::Company company(archive_);
        for (int t = 1; t <= 3; ++t) {
            archives::Cister tank;
            tank.tank_description = "Silos " + std::to_string(t) + " vecchio";
            tank.tank_capacity = archives::number_field(1000);
            tank.tank_category = archives::number_field(1);
            tank.tank_organic = tank.tank_cold_extracted = tank.tank_pdo = tank.tank_pgi = "N";
            company.tank(t, tank);
        }
        archive_.close_all();
    }
    // Records are 200 bytes with nothing between them, so tank 4 starts at byte 600; substr throws
    // if the file ends before that.
    std::string tank(int n) const { return read_file("CISTER25.001").substr(static_cast<size_t>(n - 1) * 200, 200); }

    testsupport::WorkAndRoot folders_{"qira-tanks"};
    archives::Archive archive_;
};

TEST_F(TankUpdate, NewTanksCreatedCountedAndMarksFollowTheList) {
    // Tanks 1 to 3 exist, so 4 and 5 are appended and the counter goes from 3 to 5.
    write_file(folders_.root() / "C" / "OLIO" / "CISTQ",
               "1,3,S,N,N,N,5000,Silos uno,S1\r\n"
               "2, 1 ,N,N,N,N,5000,Silos due,S2\r\n"
               "corta,2\r\n"
               "4,2,S,S,N,N,8000,Silos quattro,S4\r\n"
               "5,7,N,N,S,N,9000,Silos cinque,S5\r\n");
    update_shared_tanks(archive_, "C:\\OLIO");
    EXPECT_EQ(read_file("INCIST25.001").substr(0, 5), "5    ");
    // A stored tank: category and flags from the list, the rest kept.
    EXPECT_EQ(tank(1).substr(0, 40), "Silos 1 vecchio               1000      ");
    // The category takes two bytes from 146, the four flags follow, and the code starts at 152.
    EXPECT_EQ(tank(1).substr(146, 6), "3 SNNN");
    EXPECT_EQ(tank(2).substr(146, 6), "1 NNNN");
    // The short line leaves its tank as it was.
    EXPECT_EQ(tank(3).substr(146, 6), "1 NNNN");
    EXPECT_EQ(tank(3).substr(0, 15), "Silos 3 vecchio");
    // New tanks get the description, capacity and code too.
    EXPECT_EQ(tank(4).substr(0, 40), "Silos quattro                 8000      ");
    EXPECT_EQ(tank(4).substr(146, 16), "2 SSNNS4        ");
    EXPECT_EQ(tank(5).substr(146, 8), "7 NNSNS5");
}

TEST_F(TankUpdate, MissingListChangesNothing) {
    const std::string before = read_file("CISTER25.001");
    // The folder exists but holds no CISTQ, and the counter must keep the fixture's 3.
    update_shared_tanks(archive_, "C:\\OLIO\\");
    EXPECT_EQ(read_file("CISTER25.001"), before);
    EXPECT_EQ(read_file("INCIST25.001"), "3         ");
}

}  // namespace
}  // namespace qira::mainhub
