/*
 * Checks that a restore either brings back the whole backed-up year, with bytes, modes and dates,
 * or leaves the working folder as it was, even when the process is killed midway. The fixture
 * writes a year, backs it up and records that state as after, then changes some files and records
 * before; the restore tests compare the folder with these two snapshots. A restore cut short is
 * settled from its journal RIPRIST.JNL, by a direct call in one test and by the program's next
 * start in another. The last test covers the settings file at the installation root.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "archives/file_switch.h"
#include "launcher/updater/tests/update_site.h"
#include "launcher/updater/unpack.h"
#include "programs/textdeck/year_archives.h"
#include "textdeck_fixture.h"

namespace qira::textdeck::testing {
namespace {

namespace fs = std::filesystem;

const YearNames k001{"25", "001", "001", "2425"};

struct FileState {
    std::string bytes;
    mode_t mode;
    time_t mtime;
    // Snapshots are compared as whole maps, so a missing or an extra file is a difference too, as
    // well as a changed byte, mode or date.
    bool operator==(const FileState&) const = default;
};
using Folder = std::map<std::string, FileState>;

// Every entry of the working folder (the backup's folder A/ aside).
Folder snapshot() {
    Folder f;
    for (const auto& entry : fs::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (name == "A") continue;
        struct stat st {};
        ::lstat(entry.path().c_str(), &st);
        // lstat does not follow links, so a symbolic link is recorded as "(not a file)" and not as
        // the file it points to. The mask 07777 keeps the set-id and sticky bits besides the
        // permissions.
        f[name] = {S_ISREG(st.st_mode) ? read_file(entry.path()) : "(not a file)", st.st_mode & 07777,
                   st.st_mtim.tv_sec};
    }
    return f;
}

// Fixes mode and modification time, the latter to a whole second, so that snapshots do not depend
// on the clock or the umask.
void stamp(const std::string& name, mode_t mode, time_t mtime) {
    ::chmod(name.c_str(), mode);
    const struct timespec when[2] = {{mtime, 0}, {mtime, 0}};
    ::utimensat(AT_FDCWD, name.c_str(), when, 0);
}

void file(const std::string& name, const std::string& bytes, mode_t mode, time_t mtime) {
    write_file(name, bytes);
    // The stamp comes after the write, which would itself move the modification time.
    stamp(name, mode, mtime);
}

// A company's year: two articles, the program passwords, the company
// record, the settings, each with its own mode and date.
void company_year(testsupport::RecordFolder& folders) {
    folders.article(1, {.description = "OLIO EVO 1 L", .price = 8.5, .vat = 4})
        .article(2, {.description = "OLIO EVO 5 L", .price = 40, .vat = 4})
        .fields(archives::Indlk_slot, 1, {{"password_required", "S"}, {"password1", "1234567890"}})
        .firm()
        .settings();
    // The files are closed before they are stamped, so that no later write by the archive moves
    // the dates.
    folders.archive().close_all();
    stamp("ARTICO25.001", 0644, 1735000000);
    stamp("INDART25.001", 0644, 1735000100);
    stamp("INDLK.DAT", 0600, 1735000200);
    stamp("DIKTA.001", 0600, 1735000300);
    stamp("PARAM.001", 0640, 1735000400);
}

// Work done since the backup: an article more, the passwords changed.
void work_since_backup(testsupport::RecordFolder& folders) {
    // DIKTA.001 and PARAM.001 are left alone here. Run again on a restored folder, this gives the
    // same bytes, modes and dates, which lets the kill test return to before after each round.
    folders.article(3, {.description = "OLIO EVO 0,5 L", .price = 5, .vat = 4})
        .fields(archives::Indlk_slot, 1, {{"password1", "0000000000"}});
    folders.archive().close_all();
    stamp("ARTICO25.001", 0644, 1736000000);
    stamp("INDART25.001", 0644, 1736000000);
    stamp("INDLK.DAT", 0600, 1736000000);
}

// The last member of switching is a function called at the steps of the restore; it is empty by
// default, and the kill test passes one.
updater::Unpacked restore(const updater::Switching& switching = {"RIPRIST.JNL", "0", {}}) {
    return restore_backup("A/DAT.ZIP", fs::current_path(), k001, switching);
}

struct RestoreTest : TextDeckTest {
    Folder before, after;
    void SetUp() override {
        TextDeckTest::SetUp();
        company_year(folders);
        std::string error;
        fs::create_directories("A");
        ASSERT_TRUE(write_backup(fs::current_path(), backup_members(fs::current_path(), k001), error)) << error;
        // snapshot leaves out the folder A, so once moved there the backup itself does not count
        // as a difference.
        fs::rename("DAT.ZIP", "A/DAT.ZIP");
        // Taken before the later work: this is what the folder must equal after a full restore.
        after = snapshot();
        work_since_backup(folders);
        before = snapshot();
    }
};

TEST_F(RestoreTest, TheBackupComesBackWithItsModesAndDates) {
    folders.firm({.name = "OLEIFICIO NUOVO SRL"});
    folders.archive().close_all();
    stamp("DIKTA.001", 0644, 1736000000);  // made readable by others since
    const updater::Unpacked u = restore();
    ASSERT_TRUE(u.ok) << u.reason;
    // Equality with after also shows that no journal or half-written new file was left behind.
    EXPECT_EQ(snapshot(), after);
    struct stat st {};
    ASSERT_EQ(::stat("DIKTA.001", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Crafted with Python's zipfile, which writes any file type and a name twice.
void crafted(const std::vector<std::tuple<std::string, std::string, int>>& members) {
    std::string script =
        "import sys, zipfile\nz = zipfile.ZipFile('A/DAT.ZIP', 'w')\nimport warnings\n"
        "warnings.simplefilter('ignore')\n";
    // Names and bytes are pasted into single-quoted Python strings without escaping, so they must
    // hold no quote, backslash or line break.
    for (const auto& [name, bytes, mode] : members) {
        // System 3 marks the entry as made on Unix, which puts the file mode, type bits included,
        // in the upper 16 bits of external_attr.
        script += "i = zipfile.ZipInfo('" + name + "')\ni.create_system = 3\n";
        script += "i.external_attr = " + std::to_string(mode) + " << 16\n";
        script += "z.writestr(i, '" + bytes + "')\n";
    }
    script += "z.close()\n";
    ASSERT_TRUE(updater::testing::tool({"python3", "-c", script}));
}

TEST_F(RestoreTest, ACraftedBackupIsRefusedBeforeAnyFileChanges) {
    // 1000 bytes are a length accepted for ARTICO25.001, while the "12345" of the last case is
    // not, so each case has a single reason for refusal.
    const std::string articles(1000, 'X');
    const int file_mode = S_IFREG | 0644;
    // In each case a good member comes before the bad one. A restore that wrote members as it read
    // them would already have changed a file when it met the bad one.
    const struct {
        std::vector<std::tuple<std::string, std::string, int>> members;
        std::string why;
    } cases[] = {
        {{{"PARAM.001", std::string(302, 'Q'), file_mode}, {"PARAM.001", std::string(302, 'R'), file_mode}},
         "due volte: PARAM.001"},
        {{{"ARTICO25.001", articles, file_mode}, {"INDART25.001", "", S_IFIFO | 0644}},
         "non e' un file"},
        {{{"ARTICO25.001", articles, file_mode}, {"INDLK.DAT", "/etc/passwd", S_IFLNK | 0777}},
         "non e' un file"},
        {{{"PARAM.001", std::string(302, 'Q'), file_mode}, {"ARTICO25.001", "12345", file_mode}},
         "lunghezza errata: ARTICO25.001"},
    };
    for (const auto& c : cases) {
        crafted(c.members);
        const updater::Unpacked u = restore();
        EXPECT_FALSE(u.ok);
        EXPECT_NE(u.reason.find(c.why), std::string::npos) << u.reason;
        EXPECT_EQ(snapshot(), before) << c.why;
    }
}

TEST_F(RestoreTest, KilledAtEachStepTheNextStartLeavesTheFolderAsBeforeOrAsTheBackup) {
    int outcomes[2] = {0, 0};  // as before, as the backup
    // The kill moves one step later each round, and the loop ends with the first child that gets
    // through the restore alive.
    for (int kill_at = 1;; ++kill_at) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The count lives in the child, so each round starts again from zero.
            int steps = 0;
            restore({"RIPRIST.JNL", "0", [&] {
                         // SIGKILL cannot be caught, so no destructor or clean-up runs, as in a
                         // real sudden stop.
                         if (++steps == kill_at) ::raise(SIGKILL);
                     }});
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        const bool killed = WIFSIGNALED(status);
        const archives::Settled settled = archives::settle_switch(fs::current_path(), "RIPRIST.JNL");
        if (!killed) {
            // A restore that ran to its end leaves no journal to settle.
            EXPECT_FALSE(settled.found);
        }
        const Folder now = snapshot();
        ASSERT_TRUE(now == before || now == after) << "killed at step " << kill_at;
        // The comparison is the index: false (0) counts a folder as before, true (1) one as the
        // backup.
        ++outcomes[now == after];
        if (!killed) break;
        // Back to the work since the backup for the next round.
        work_since_backup(folders);
        // These two files are the same in both snapshots, so their state in after also serves for
        // before.
        for (const char* name : {"DIKTA.001", "PARAM.001"}) {
            const FileState& s = after.at(name);
            file(name, s.bytes, s.mode, s.mtime);
        }
        ASSERT_EQ(snapshot(), before);
    }
    // Killed while the files were written, the restore is taken back; once
    // they were whole, completed. The last round ran to the end.
    EXPECT_GE(outcomes[0], 5);
    EXPECT_GE(outcomes[1], 5);
}

TEST_F(TextDeckTest, TheNextStartCompletesARestoreCutShortAndSaysSo) {
    // The folder as a kill leaves it once the new files are whole: the old file, the new one
    // beside it, and a journal line with the target, a tab and the new name. The next start puts
    // the N bytes in place of the O bytes.
    write_file("PARAM.001", std::string(302, 'O'));
    write_file("PARAM.001.0.nuovo", std::string(302, 'N'));
    write_file("RIPRIST.JNL", "S\nPARAM.001\tPARAM.001.0.nuovo\n");
    // Enter is for the notice, Esc leaves the menu.
    console::ScriptedBackend& shown = run({key(Key::Enter), key(Key::Esc)});
    EXPECT_TRUE(testsupport::ever_shown(shown, "Ripristino interrotto: completato ora, 1"));
    EXPECT_EQ(read_file("PARAM.001"), std::string(302, 'N'));
    EXPECT_FALSE(fs::exists("RIPRIST.JNL"));
    EXPECT_FALSE(fs::exists("PARAM.001.0.nuovo"));
}

TEST_F(TextDeckTest, AnInstallationFileOthersMayReadIsRefusedAndSaidOnce) {
    const fs::path conf = folders.root() / "installation.conf";
    write_file(conf, "textdeck.intermediary_code=ABC\n");
    ::chmod(conf.c_str(), 0644);
    console::ScriptedBackend& shown = run({key(Key::Enter), key(Key::Esc)});
    EXPECT_TRUE(testsupport::ever_shown(shown, "Impostazioni di installation.conf non usate"));
}

}  // namespace
}  // namespace qira::textdeck::testing
