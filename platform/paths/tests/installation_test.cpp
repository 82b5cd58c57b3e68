/*
 * Runs the lookups against a real file in a temporary root, changing its mode between calls to
 * show that each call checks the permissions anew.
 */
#include "platform/paths/installation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "testsupport/work_folder.h"

namespace {

using qira::testsupport::EnvVar;
using qira::testsupport::TempFolder;
using namespace qira::paths;

TEST(InstallationSetting, ReadFromTheOwnersFileOnly) {
    TempFolder root;
    EnvVar r("QIRA_ROOT", root.path().c_str());
    EXPECT_FALSE(installation_setting("a").value);  // no file

    const auto file = root / "installation.conf";
    // One line ends in CR LF and one has an empty value, which must come back as "" and not as a
    // missing setting.
    TempFolder::write(file, "a=x y\r\nb=\ncodice=Z9!\n");
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(installation_setting("codice").value, "Z9!");
    EXPECT_EQ(installation_setting("a").value, "x y");
    EXPECT_EQ(installation_setting("b").value, "");
    // A mere prefix of "codice" must not match.
    EXPECT_FALSE(installation_setting("cod").value);

    ::chmod(file.c_str(), 0644);
    const InstallationSetting refused = installation_setting("codice");
    EXPECT_FALSE(refused.value);
    EXPECT_NE(refused.problem.find("chmod 600"), std::string::npos);
    EXPECT_NE(installation_problem().find("installation.conf non usate"), std::string::npos);
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(installation_problem(), "");
}

}  // namespace
