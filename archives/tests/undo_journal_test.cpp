#include "archives/undo_journal.h"
#include "testsupport/work_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace qira::archives;
namespace fs = std::filesystem;

namespace {

Record filled(size_t length, char c) { return Record(std::string(length, c)); }

std::string file_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class UndoJournalTest : public ::testing::Test {
protected:
    qira::testsupport::TempFolder folder_{"qira-undo-journal"};
    const fs::path dir_ = folder_.path();
    const fs::path journal_ = dir_ / "WORK.JNL";
};

}  // namespace

// A piece of work stopped half way is taken back whole: records it changed,
// records it added past the end (the file cut back to its old length), a
// record changed twice, the blank records a write past the end skipped over.
TEST_F(UndoJournalTest, UndoTakesBackEveryWriteLastFirst) {
    DataFile counters(dir_ / "INDFAT", 10), lines(dir_ / "FATTUR", 4);
    counters.put(1, filled(10, '1'));
    lines.put(1, filled(4, 'a'));
    const std::string counters_before = file_bytes(dir_ / "INDFAT"), lines_before = file_bytes(dir_ / "FATTUR");
    {
        UndoJournal journal(journal_);
        counters.locked_update(1, [](Record& r) { r.set_text(0, 1, "2"); });
        counters.locked_update(1, [](Record& r) { r.set_text(1, 1, "3"); });
        lines.put_run(2, "bbbbcccc");
        lines.put(6, filled(4, 'd'));
        lines.put(1, filled(4, 'z'));
    }  // gone without commit: as if the process had stopped here
    ASSERT_TRUE(fs::exists(journal_));
    const Undo undo = undo_journal(journal_);
    EXPECT_TRUE(undo.found);
    EXPECT_EQ(undo.restored, 6);
    EXPECT_TRUE(undo.changed_since.empty());
    EXPECT_EQ(file_bytes(dir_ / "INDFAT"), counters_before);
    EXPECT_EQ(file_bytes(dir_ / "FATTUR"), lines_before);
    EXPECT_FALSE(fs::exists(journal_));
    EXPECT_FALSE(undo_journal(journal_).found);
}

// A record another terminal changed after the work wrote it keeps the other
// terminal's change, and is named; a committed journal leaves nothing to undo.
TEST_F(UndoJournalTest, ChangesMadeSinceAreKeptAndCommitLeavesNoJournal) {
    DataFile counters(dir_ / "INDFAT", 10);
    counters.put(1, filled(10, '1'));
    {
        UndoJournal journal(journal_);
        counters.put(1, filled(10, '2'));
        counters.put(2, filled(10, '2'));
    }
    counters.put(1, filled(10, '3'));  // the other terminal's later number
    const Undo undo = undo_journal(journal_);
    EXPECT_EQ(undo.restored, 1);
    ASSERT_EQ(undo.changed_since.size(), 1u);
    EXPECT_EQ(undo.changed_since[0], "INDFAT record 1");
    EXPECT_EQ(counters.get(1), filled(10, '3'));
    EXPECT_EQ(counters.get(2), Record(10));

    // Only the bytes the work changed go back: another field of the same
    // record that another terminal changed keeps its value.
    {
        UndoJournal journal(journal_);
        counters.locked_update(1, [](Record& r) { r.set_text(0, 1, "7"); });
    }
    counters.locked_update(1, [](Record& r) { r.set_text(5, 1, "8"); });
    EXPECT_EQ(undo_journal(journal_).restored, 1);
    EXPECT_EQ(counters.get(1), Record(std::string("3333383333")));

    {
        UndoJournal journal(journal_);
        counters.put(2, filled(10, '4'));
        journal.commit();
        counters.put(3, filled(10, '5'));  // after the commit: no longer kept
    }
    EXPECT_FALSE(fs::exists(journal_));
    EXPECT_EQ(counters.get(2), filled(10, '4'));
}

// A record another terminal added past the work's own keeps the file long:
// the work's record goes back to NUL, the other stays.
TEST_F(UndoJournalTest, RecordAddedSinceKeepsTheFileLong) {
    DataFile lines(dir_ / "FATTUR", 4), other(dir_ / "FATTUR", 4);
    lines.put(1, filled(4, 'a'));
    {
        UndoJournal journal(journal_);
        lines.put(2, filled(4, 'b'));
    }
    other.put(3, filled(4, 'c'));
    EXPECT_EQ(undo_journal(journal_).restored, 1);
    EXPECT_EQ(file_bytes(dir_ / "FATTUR"), "aaaa" + std::string(4, '\0') + "cccc");
}

// The entry being added when the process stopped is cut short or damaged:
// the entries before it still count, it and what follows do not; an entry
// naming a file outside the working folder is damage too.
TEST_F(UndoJournalTest, DamagedTailIsIgnored) {
    JournalEntry e{(dir_ / "F").string(), 2, 2, "ab", "cd"};
    const std::string one = journal_entry_bytes(e);
    e.offset = 4;
    const std::string two = journal_entry_bytes(e);
    ASSERT_EQ(read_journal(one + two).size(), 2u);
    EXPECT_EQ(read_journal(one + two.substr(0, two.size() - 1)).size(), 1u);
    std::string flipped = two;
    flipped[flipped.size() / 2] ^= 1;
    EXPECT_EQ(read_journal(one + flipped + one).size(), 1u);
    for (const std::string name : {"F", "/tmp/../etc/F", ""}) {
        e.file = name;
        EXPECT_TRUE(read_journal(journal_entry_bytes(e)).empty()) << name;
    }
    const std::vector<JournalEntry> back = read_journal(one);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].offset, 2u);
    EXPECT_EQ(back[0].replaced, "ab");
    EXPECT_EQ(back[0].written, "cd");
}

// A second program of the same terminal that starts while a work is running
// leaves that work's journal alone (its start-up recovery would otherwise
// take back writes still being made), and its own work over the same
// journal waits for the first one to end.
TEST_F(UndoJournalTest, AWorkStillRunningIsNeitherTakenBackNorWrittenInto) {
    DataFile lines(dir_ / "MOVBAN", 4);
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        {
            UndoJournal journal(journal_);
            DataFile mine(dir_ / "MOVBAN", 4);
            mine.put(1, filled(4, 'a'));
            char c = 'r';
            if (::write(ready[1], &c, 1) != 1 || ::read(go[0], &c, 1) != 1) ::_exit(2);
            mine.put(2, filled(4, 'b'));
            journal.commit();
        }
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    // The other program's start: nothing is taken back.
    EXPECT_FALSE(undo_journal(journal_).found);
    EXPECT_EQ(file_bytes(dir_ / "MOVBAN"), "aaaa");
    ASSERT_EQ(::write(go[1], &c, 1), 1);
    {
        UndoJournal second(journal_);  // waits for the first work's commit
        lines.put(3, filled(4, 'c'));
        second.commit();
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(file_bytes(dir_ / "MOVBAN"), "aaaabbbbcccc");
    EXPECT_FALSE(fs::exists(journal_));
}
