/*
 * Exercises the replacing and copying of files on a real temporary folder, checking contents,
 * permissions and dates, and what is left on disk after a refusal. The obstacles are real links
 * and folders placed at the source or at the work name.
 */
#include "platform/paths/work_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "testsupport/work_folder.h"

namespace {

using qira::testsupport::TempFolder;
using namespace qira::paths;
namespace fs = std::filesystem;

TEST(WorkFile, ALinkAtTheWorkNameIsReplacedNeverWrittenThrough) {
    TempFolder t;
    TempFolder::write(t / "outside.txt", "keep");
    fs::create_symlink(t / "outside.txt", t / "LIST.TXT.1.part");
    std::string error;
    ASSERT_TRUE(replace_file(t / "LIST.TXT", t / "LIST.TXT.1.part", "new list", 0600, error)) << error;
    EXPECT_EQ(qira::testsupport::read_file(t / "outside.txt"), "keep");
    EXPECT_EQ(qira::testsupport::read_file(t / "LIST.TXT"), "new list");
    // symlink_status looks at the name itself, so even a link with a missing target would be
    // noticed here.
    EXPECT_FALSE(fs::exists(fs::symlink_status(t / "LIST.TXT.1.part")));
    struct stat st {};
    ASSERT_EQ(::stat((t / "LIST.TXT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(WorkFile, ACopyKeepsModeAndDateAndRefusesALinkOrAFolder) {
    TempFolder t;
    TempFolder::write(t / "INDLK.DAT", "secret");
    ::chmod((t / "INDLK.DAT").c_str(), 0600);
    // A fixed past date, so that a copy merely stamped with the current time would fail the check
    // below.
    const struct timespec when[2] = {{1700000000, 0}, {1700000000, 0}};
    ::utimensat(AT_FDCWD, (t / "INDLK.DAT").c_str(), when, 0);
    std::string error;
    ASSERT_TRUE(copy_file(t / "INDLK.DAT", t / "COPY.DAT", t / "COPY.DAT.copia", error)) << error;
    struct stat st {};
    ASSERT_EQ(::stat((t / "COPY.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_mtim.tv_sec, 1700000000);
    EXPECT_EQ(qira::testsupport::read_file(t / "COPY.DAT"), "secret");

    fs::create_symlink(t / "INDLK.DAT", t / "LINK.DAT");
    fs::create_directory(t / "FOLDER");
    // Three different refusals: the link fails at open because of O_NOFOLLOW, the folder opens but
    // is no regular file, and the missing name gives ENOENT. All come before the work file is
    // created.
    for (const char* from : {"LINK.DAT", "FOLDER", "MISSING.DAT"}) {
        EXPECT_FALSE(copy_file(t / from, t / "OTHER.DAT", t / "OTHER.DAT.copia", error)) << from;
        EXPECT_NE(error.find(from), std::string::npos);
        EXPECT_FALSE(fs::exists(t / "OTHER.DAT"));
        EXPECT_FALSE(fs::exists(t / "OTHER.DAT.copia"));
    }
}

TEST(WorkFile, AFailedWriteLeavesTheTargetAndNoWorkFile) {
    TempFolder t;
    TempFolder::write(t / "A.TXT", "before");
    // With a folder at the work name, create_work_file fails at its unlink, so the target is never
    // reached.
    fs::create_directory(t / "A.TXT.part");
    ::mkdir((t / "A.TXT.part" / "x").c_str(), 0700);  // a folder that unlink cannot take away
    std::string error;
    EXPECT_FALSE(replace_file(t / "A.TXT", t / "A.TXT.part", "after", error));
    EXPECT_NE(error.find("A.TXT"), std::string::npos);
    EXPECT_EQ(qira::testsupport::read_file(t / "A.TXT"), "before");
}

}  // namespace
