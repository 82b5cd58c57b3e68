#include "archives/datafile.h"

#include "archives/catalogue.h"
#include "testsupport/work_folder.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>

using namespace qira::archives;
namespace fs = std::filesystem;

namespace {

class DataFileTest : public ::testing::Test {
protected:
    fs::path file(const char* name) const { return dir_ / name; }
    static Record filled(size_t length, char c) { return Record(std::string(length, c)); }

    qira::testsupport::TempFolder folder_{"qira-datafile"};
    const fs::path dir_ = folder_.path();
};

}  // namespace

TEST_F(DataFileTest, MissingFileIsCreatedEmpty) {
    DataFile f(file("ARTICO24.DAT"), 1000);
    EXPECT_TRUE(fs::exists(file("ARTICO24.DAT")));
    EXPECT_EQ(f.count(), 0);
    EXPECT_EQ(f.get(1), Record(1000));
}

TEST_F(DataFileTest, AFileOfSecretsIsCreatedForItsOwnerOnly) {
    const mode_t mask = ::umask(022);
    for (const char* name : {"INVISI.DAT", "INDLK.DAT", "DIKTA.001", "DIKTA.DAT", "ALCLIE25.001", "ALFORN25.DAT",
                             "ARTICO25.001", "CLIENT25.001"}) {
        DataFile f(file(name), 10);
        struct stat st {};
        ASSERT_EQ(::stat(file(name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, holds_secrets(name) ? 0600u : 0644u) << name;
    }
    EXPECT_TRUE(holds_secrets("invisi.dat"));
    EXPECT_FALSE(holds_secrets("ARTICO25.001"));
    ::umask(mask);
}

TEST_F(DataFileTest, ReadingPastTheEndGivesABlankRecord) {
    DataFile f(file("F"), 20);
    for (long k = 1; k <= 3; ++k) f.put(k, filled(20, char('0' + k)));
    EXPECT_EQ(f.count(), 3);
    EXPECT_EQ(f.get(2), filled(20, '2'));
    EXPECT_EQ(f.get(500).bytes(), std::string(20, ' '));
    EXPECT_EQ(f.get(500), Record(20));
    EXPECT_EQ(f.get(500).number(0, 10), 0);
}

TEST_F(DataFileTest, WritingPastTheEndGrowsTheFileWithBlankRecordsInTheGap) {
    DataFile f(file("F"), 10);
    f.put(10, filled(10, 'x'));
    EXPECT_EQ(f.count(), 10);
    EXPECT_EQ(qira::testsupport::read_file(file("F")), std::string(90, ' ') + std::string(10, 'x'));  // as stored
    for (long k = 1; k <= 9; ++k) EXPECT_EQ(f.get(k), Record(10)) << k;
    // A short last record is made whole before the gap after it.
    std::ofstream(file("F"), std::ios::app) << "ab";
    f.put(13, filled(10, 'z'));
    EXPECT_EQ(qira::testsupport::read_file(file("F")).substr(100), "ab" + std::string(18, ' ') + std::string(10, 'z'));
}

// Two terminals writing past the end at once, each leaving gaps that the
// other fills: the blank records of one never cover the other's record.
TEST_F(DataFileTest, TwoProcessesGrowingTheFileAtOnceLoseNoRecord) {
    constexpr long records = 2000;
    DataFile(file("F"), 8);
    pid_t pids[2];
    for (int c = 0; c < 2; ++c) {
        pids[c] = fork();
        if (pids[c] == 0) {
            DataFile f(file("F"), 8);
            for (long k = 1 + c; k <= records; k += 2) f.put(k, filled(8, c ? 'b' : 'a'));
            _exit(0);
        }
    }
    for (const pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    DataFile f(file("F"), 8);
    for (long k = 1; k <= records; ++k) ASSERT_EQ(f.get(k), filled(8, k % 2 ? 'a' : 'b')) << "record " << k;
}

// A record never written (a gap the file grew over, all NUL) reads as the
// blank record whichever read takes it; one that holds anything else,
// NULs among it, reads as stored.
TEST_F(DataFileTest, RecordsNeverWrittenReadBlankAndWrittenOnesAsStored) {
    std::ofstream(file("F"), std::ios::binary)
        << std::string(8, 'a') << std::string(8, '\0') << std::string("b\0\0\0\0\0\0c", 8) << std::string(8, 'd');
    DataFile f(file("F"), 8);
    for (int pass = 0; pass < 20; ++pass) {  // before the file is mapped and after
        EXPECT_EQ(f.get(2).bytes(), std::string(8, ' ')) << pass;
        EXPECT_EQ(f.get(3).bytes(), std::string("b\0\0\0\0\0\0c", 8)) << pass;
        std::string run;
        f.get_run(1, 4, run);
        EXPECT_EQ(run, std::string(8, 'a') + std::string(8, ' ') + std::string("b\0\0\0\0\0\0c", 8) +
                           std::string(8, 'd'))
            << pass;
        char part[3];
        f.get_part(2, 2, 3, part);
        EXPECT_EQ(std::string(part, 3), "   ") << pass;
        f.get_part(3, 2, 3, part);
        EXPECT_EQ(std::string(part, 3), std::string(3, '\0')) << pass;
    }
}

TEST_F(DataFileTest, PartialLastRecordReadsWithBlanksAfterItsData) {
    std::ofstream(file("F"), std::ios::binary) << std::string(10, 'a') << "bcd";
    DataFile f(file("F"), 10);
    EXPECT_EQ(f.count(), 2);
    EXPECT_EQ(f.get(2).bytes(), "bcd       ");
    f.put(3, filled(10, 'z'));  // records keep their places after the short one
    EXPECT_EQ(fs::file_size(file("F")), 30u);
    EXPECT_EQ(f.get(1), filled(10, 'a'));
}

TEST_F(DataFileTest, GetIntoReusesTheCallersRecord) {
    DataFile f(file("F"), 8);
    f.put(1, filled(8, 'q'));
    Record r(3);
    f.get(1, r);
    EXPECT_EQ(r, filled(8, 'q'));
    f.get(2, r);
    EXPECT_EQ(r, Record(8));
}

TEST_F(DataFileTest, RunOfRecordsReadsAsTheRecordsOneByOne) {
    // A short last record and the end of the file inside the run read
    // blank, both before the file is mapped (the first reads) and after.
    std::ofstream(file("F"), std::ios::binary) << std::string(6, 'a') << std::string(6, 'b') << "cc";
    DataFile f(file("F"), 6);
    std::string expected;
    for (long k = 2; k <= 4; ++k) expected += f.get(k).bytes();
    EXPECT_EQ(expected, std::string(6, 'b') + "cc" + std::string(10, ' '));
    for (int pass = 0; pass < 20; ++pass) {
        std::string run = "left over";
        f.get_run(2, 3, run);
        EXPECT_EQ(run, expected) << pass;
    }
    std::string run = "left over";
    f.get_run(1, 0, run);
    EXPECT_EQ(run, "");
    EXPECT_THROW(f.get_run(0, 2, run), DataFileError);
    EXPECT_THROW(f.get_run(-1, 3, run), DataFileError);  // ends on record 1, starts before it
    EXPECT_THROW(f.get_run(2, LONG_MAX, run), DataFileError);
}

TEST_F(DataFileTest, PartOfARecordReadsItsBytesWithBlanksPastTheEnd) {
    std::ofstream(file("F"), std::ios::binary) << "abcdef" << "ghij";
    DataFile f(file("F"), 6);
    char part[4];
    for (int pass = 0; pass < 20; ++pass) {  // before the file is mapped and after
        f.get_part(2, 2, 4, part);
        EXPECT_EQ(std::string(part, 4), "ij  ") << pass;
    }
    f.get_part(1, 1, 3, part);
    EXPECT_EQ(std::string(part, 3), "bcd");
    EXPECT_THROW(f.get_part(1, 4, 3, part), DataFileError);  // beyond the record
    EXPECT_THROW(f.get_part(0, 0, 1, part), DataFileError);
}

TEST_F(DataFileTest, MissingFolderIsReportedAsSuch) {
    try {
        DataFile f(dir_ / "NOFOLDER" / "CLIENT24.DAT", 500);
        FAIL() << "opened in a missing folder";
    } catch (const DataFileError& e) {
        EXPECT_TRUE(e.missing_folder());
        EXPECT_EQ(e.path(), dir_ / "NOFOLDER" / "CLIENT24.DAT");
        EXPECT_NE(std::string(e.what()).find("NOFOLDER"), std::string::npos);
    }
}

TEST_F(DataFileTest, BadRecordNumbersAndSizesAreRefused) {
    DataFile f(file("F"), 10);
    EXPECT_THROW(f.get(0), DataFileError);
    EXPECT_THROW(f.put(-1, Record(10)), DataFileError);
    EXPECT_THROW(f.put(1, Record(9)), DataFileError);
    EXPECT_EQ(f.count(), 0);
    DataFile closed;
    EXPECT_THROW(closed.get(1), DataFileError);
}

TEST_F(DataFileTest, FailedWriteThrows) {
    DataFile full("/dev/full", 10);
    try {
        full.put(1, filled(10, 'x'));
        FAIL() << "a write to /dev/full succeeded";
    } catch (const DataFileError& e) {
        EXPECT_EQ(e.error_number(), ENOSPC);
        EXPECT_NE(std::string(e.what()).find("Scrittura non riuscita su /dev/full"),
                  std::string::npos);
    }
}

TEST_F(DataFileTest, ShortWriteThrows) {
    // A file-size limit in the middle of record 2 makes the kernel write only
    // part of it: that must not pass for success.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{150, 150};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            DataFile f(file("F"), 100);
            f.put(1, filled(100, 'a'));
            f.put(2, filled(100, 'b'));
        } catch (const DataFileError& e) {
            _exit(e.error_number() == EFBIG ? 0 : 2);
        }
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(DataFileTest, ReadOnlyFolderRefusesTheOpen) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    fs::create_directory(file("RO"));
    fs::permissions(file("RO"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(DataFile(file("RO") / "X", 10), DataFileError);
    fs::permissions(file("RO"), fs::perms::owner_all);
}

TEST_F(DataFileTest, MoveHandsTheFileOver) {
    DataFile a(file("F"), 4);
    a.put(1, Record(std::string("abcd")));
    DataFile b = std::move(a);
    EXPECT_FALSE(a.is_open());
    EXPECT_EQ(b.get(1).bytes(), "abcd");
}

TEST_F(DataFileTest, LockedUpdateNeverHandsOutTheSameNumberTwice) {
    constexpr int children = 4, rounds = 200;
    {
        DataFile f(file("INDFAT24.002"), 10);
        Record r(10);
        r.set_text(0, 10, "0");
        f.put(1, r);
    }
    pid_t pids[children];
    for (pid_t& pid : pids) {
        pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            DataFile f(file("INDFAT24.002"), 10);
            for (int i = 0; i < rounds; ++i)
                f.locked_update(1, [](Record& r) {
                    const int next = static_cast<int>(r.number(0, 10)) + 1;
                    usleep(10);  // widen the window a lost update would need
                    r.set_text(0, 10, std::to_string(next));
                });
            _exit(0);
        }
    }
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    DataFile f(file("INDFAT24.002"), 10);
    EXPECT_EQ(f.get(1).number(0, 10), children * rounds);
}

TEST_F(DataFileTest, ReadsSeeOtherWritersAndGrowth) {
    DataFile reader(file("F"), 100);
    DataFile writer(file("F"), 100);
    writer.put(1, filled(100, 'a'));
    // Read record by record, as a scan does, so the reader maps the file.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(reader.get(1), filled(100, 'a'));
    writer.put(1, filled(100, 'b'));
    EXPECT_EQ(reader.get(1), filled(100, 'b'));
    // Far past what the reader has mapped so far.
    writer.put(50000, filled(100, 'c'));
    EXPECT_EQ(reader.get(50000), filled(100, 'c'));
    EXPECT_EQ(reader.count(), 50000);
    reader.put(60000, filled(100, 'd'));
    EXPECT_EQ(reader.get(60000), filled(100, 'd'));
}

TEST_F(DataFileTest, FileCutShortUnderAReaderReadsAsNul) {
    DataFile f(file("F"), 100);
    for (long k = 1; k <= 200; ++k) f.put(k, filled(100, 'x'));
    for (long k = 1; k <= 200; ++k) EXPECT_EQ(f.get(k), filled(100, 'x'));  // now mapped
    ASSERT_EQ(::truncate(file("F").c_str(), 0), 0);  // another program empties it
    EXPECT_EQ(f.get(150), Record(100));
    EXPECT_EQ(f.count(), 0);
    f.put(2, filled(100, 'y'));
    EXPECT_EQ(f.get(2), filled(100, 'y'));
    EXPECT_EQ(f.get(1), Record(100));
}

// A scan looks at the records in place; a file cut short while it looks
// (another program empties part of it) gives the scan an undo and the run
// again as the file now holds it, even when the scan reads another mapped
// file meanwhile (its guard must not take the scan's away).
TEST_F(DataFileTest, ScanSeesTheRunInPlaceAndStartsOverWhenTheFileIsCutShort) {
    DataFile other(file("O"), 100);
    for (long k = 1; k <= 40; ++k) other.put(k, filled(100, 'o'));
    for (long k = 1; k <= 40; ++k) (void)other.get(k);  // mapped
    DataFile f(file("F"), 100);
    for (long k = 1; k <= 200; ++k) f.put(k, filled(100, 'x'));
    std::string spare, seen;
    int uses = 0, undos = 0;
    auto scan = [&](long first, long count, bool cut) {
        uses = undos = 0;
        f.scan_run(
            first, count, spare,
            [&](std::string_view run) {
                ++uses;
                if (cut && uses == 1) {
                    ASSERT_EQ(::truncate(file("F").c_str(), 50 * 100), 0);
                    EXPECT_EQ(other.get(7), filled(100, 'o'));
                }
                seen.assign(run.begin(), run.end());
            },
            [&] { ++undos; });
    };
    scan(1, 200, false);
    EXPECT_EQ(seen, std::string(200 * 100, 'x'));
    EXPECT_EQ(uses, 1);
    EXPECT_EQ(undos, 0);
    scan(199, 4, false);  // past the end: blank, as get_run reads it
    EXPECT_EQ(seen, std::string(200, 'x') + std::string(200, ' '));
    scan(1, 200, true);
    EXPECT_EQ(uses, 2);
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(seen, std::string(50 * 100, 'x') + std::string(150 * 100, ' '));
    scan(1, 0, false);
    EXPECT_EQ(uses, 0);
    EXPECT_THROW(scan(0, 2, false), DataFileError);
    EXPECT_THROW(scan(2, LONG_MAX, false), DataFileError);
}

// A crash handler installed after the first file was mapped (as the
// terminal's guard is) must not turn a file cut short into a crash.
TEST_F(DataFileTest, FileCutShortAfterAnotherBusHandlerCameStillReadsAsNul) {
    DataFile first(file("A"), 100);
    first.put(1, filled(100, 'a'));
    (void)first.get(1);
    struct sigaction foreign {}, saved {};
    foreign.sa_handler = [](int) { _exit(3); };
    sigemptyset(&foreign.sa_mask);
    sigaction(SIGBUS, &foreign, &saved);
    {
        DataFile f(file("F"), 100);
        for (long k = 1; k <= 200; ++k) f.put(k, filled(100, 'x'));
        for (long k = 1; k <= 200; ++k) EXPECT_EQ(f.get(k), filled(100, 'x'));
        ASSERT_EQ(::truncate(file("F").c_str(), 0), 0);
        EXPECT_EQ(f.get(150), Record(100));
    }
    sigaction(SIGBUS, &saved, nullptr);
}

namespace {

// Counts the writes the data files make, with the bytes they replace.
struct CountingObserver : WriteObserver {
    std::vector<std::pair<off_t, std::string>> writes;
    void before_write(const DataFile&, off_t offset, std::string_view replaced, std::string_view written) override {
        writes.emplace_back(offset, std::string(replaced) + ">" + std::string(written));
    }
};

// Whether another process finds bytes [offset, offset + size) of the file
// locked (a terminal's locked_update there would wait).
bool locked_for_others(const fs::path& path, off_t offset, off_t size) {
    const pid_t child = fork();
    if (child == 0) {
        const int fd = ::open(path.c_str(), O_RDWR);
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = offset;
        fl.l_len = size;
        _exit(fd >= 0 && ::fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// A run edited in place: one lock over its records while `change` works,
// only the bytes that differ written (each write alone, seen by the write
// observer), nothing at all when nothing differs.
TEST_F(DataFileTest, EditRunWritesOnlyTheFieldsThatChangeUnderOneLock) {
    DataFile f(file("F"), 10);
    for (long k = 1; k <= 5; ++k) f.put(k, filled(10, char('a' + k - 1)));
    CountingObserver seen;
    WriteObserver* before = set_write_observer(&seen);
    bool changed[3] = {};
    f.edit_run(2, 3, [&](DataFile::RunEdit& edit) {
        EXPECT_EQ(edit.records(), std::string(10, 'b') + std::string(10, 'c') + std::string(10, 'd'));
        EXPECT_FALSE(locked_for_others(file("F"), 0, 10));   // record 1 is outside the run
        EXPECT_TRUE(locked_for_others(file("F"), 10, 10));   // record 2
        EXPECT_TRUE(locked_for_others(file("F"), 38, 2));    // the end of record 4
        EXPECT_FALSE(locked_for_others(file("F"), 40, 10));  // record 5
        changed[0] = edit.write(3, "XY");                    // record 2
        changed[1] = edit.write(20, "dd");                   // record 4 as it is
        changed[2] = edit.write(29, "Z");                    // the last byte of record 4
        EXPECT_EQ(edit.records().substr(0, 10), "bbbXYbbbbb");  // a write shows at once
        EXPECT_THROW(edit.write(9, "QQ"), DataFileError);        // across two records
        EXPECT_THROW(edit.write(29, "QQ"), DataFileError);       // past the run
    });
    EXPECT_TRUE(changed[0]);
    EXPECT_FALSE(changed[1]);
    EXPECT_TRUE(changed[2]);
    EXPECT_FALSE(locked_for_others(file("F"), 0, 50));
    ASSERT_EQ(seen.writes.size(), 2u);
    EXPECT_EQ(seen.writes[0], std::make_pair(off_t{13}, std::string("bb>XY")));
    EXPECT_EQ(seen.writes[1], std::make_pair(off_t{39}, std::string("d>Z")));
    EXPECT_EQ(f.get(2), Record("bbbXYbbbbb"));
    EXPECT_EQ(f.get(3), filled(10, 'c'));
    EXPECT_EQ(f.get(4), Record("dddddddddZ"));
    seen.writes.clear();
    f.edit_run(1, 5, [&](DataFile::RunEdit& edit) { EXPECT_FALSE(edit.write(13, "XY")); });
    EXPECT_TRUE(seen.writes.empty());
    set_write_observer(before);
    EXPECT_THROW(f.edit_run(0, 2, [](DataFile::RunEdit&) {}), DataFileError);
    EXPECT_THROW(f.edit_run(2, LONG_MAX, [](DataFile::RunEdit&) {}), DataFileError);
}

// Past the end of the file the run reads blank and a write there writes
// its whole record, so the file ends at a record's end (as locked_update
// would leave it).
TEST_F(DataFileTest, EditRunPastTheEndWritesTheWholeRecord) {
    DataFile f(file("F"), 10);
    f.put(1, filled(10, 'a'));
    f.edit_run(1, 3, [&](DataFile::RunEdit& edit) {
        EXPECT_EQ(edit.records(), std::string(10, 'a') + std::string(20, ' '));
        EXPECT_TRUE(edit.write(1, "B"));
        EXPECT_TRUE(edit.write(22, "CC"));
    });
    EXPECT_EQ(fs::file_size(file("F")), 30u);
    EXPECT_EQ(f.get(1), Record("aBaaaaaaaa"));
    EXPECT_EQ(f.get(2), Record(10));
    EXPECT_EQ(f.get(3), Record("  CC      "));
}

// Another program cuts the file short while a run is edited in its mapping:
// no crash, and the edit ends with an error once `change` is done.
TEST_F(DataFileTest, EditRunOfAFileCutShortMeanwhileEndsWithAnError) {
    DataFile f(file("F"), 100);
    for (long k = 1; k <= 200; ++k) f.put(k, filled(100, 'x'));
    EXPECT_THROW(f.edit_run(1, 200,
                            [&](DataFile::RunEdit& edit) {
                                ASSERT_EQ(::truncate(file("F").c_str(), 10 * 100), 0);
                                EXPECT_EQ(edit.records()[150 * 100], '\0');
                                edit.write(150 * 100, "y");
                            }),
                 DataFileError);
    EXPECT_FALSE(locked_for_others(file("F"), 0, 200 * 100));
    EXPECT_EQ(fs::file_size(file("F")), 10u * 100);
}

namespace {

// Another process (forked) that writes `record` over record k of the file
// and ends; waited for.
void written_by_another_process(const fs::path& path, long k, const Record& record) {
    const pid_t child = fork();
    if (child == 0) {
        DataFile f(path, record.size());
        f.put(k, record);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace

// A scan of a file just opened reads ahead of itself; what it reads must
// still be the file as it is: after this process's own writes (through the
// same or another DataFile), after a lock, and a moment after another
// process's write. The last record, cut short, reads with blanks after it.
TEST_F(DataFileTest, ScanReadingAheadSeesTheFileAsItIs) {
    constexpr long records = 3000;
    {
        DataFile f(file("F"), 100);
        for (long k = 1; k <= records; ++k) f.put(k, filled(100, static_cast<char>('a' + k % 20)));
    }
    std::ofstream(file("F"), std::ios::app) << "tail";  // a part of a record at the end
    DataFile other(file("F"), 100);
    DataFile lock_file(file("L"), 10);
    DataFile f(file("F"), 100);
    ASSERT_EQ(f.count(), records + 1);
    Record r;
    for (long k = 1; k <= records + 1; ++k) {
        if (k == 500) other.put(501, filled(100, '1'));
        if (k == 900) f.put(902, filled(100, '2'));
        if (k == 1300) {
            written_by_another_process(file("F"), 1301, filled(100, '3'));
            const DataFile::RecordLock held = lock_file.hold_lock(1);  // as a counter step takes it
        }
        if (k == 2000) {
            written_by_another_process(file("F"), 2001, filled(100, '4'));
            usleep(100 * 1000);
        }
        f.get(k, r);
        const Record expected = k == 501    ? filled(100, '1')
                                : k == 902  ? filled(100, '2')
                                : k == 1301 ? filled(100, '3')
                                : k == 2001 ? filled(100, '4')
                                : k == records + 1
                                    ? Record(std::string("tail") + std::string(96, ' '))
                                    : filled(100, static_cast<char>('a' + k % 20));
        ASSERT_EQ(r, expected) << "record " << k;
    }
    // A scan that writes every record it reads reads what it wrote.
    for (long k = 1; k <= records; ++k) {
        f.get(k, r);
        if (k > 1) {
            ASSERT_EQ(r, filled(100, 'w')) << "record " << k;
        }
        f.put(k + 1, filled(100, 'w'));
    }
}

// A child of fork holds what its parent read ahead: the child must not give
// it out once the parent (or anyone) has written since.
TEST_F(DataFileTest, ForkedChildDoesNotKeepItsParentsReadAhead) {
    DataFile f(file("F"), 100);
    for (long k = 1; k <= 1000; ++k) f.put(k, filled(100, 'a'));
    DataFile scan(file("F"), 100);
    Record r;
    for (long k = 1; k <= 100; ++k) scan.get(k, r);  // reads ahead past 101
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    if (child == 0) {
        char c = 0;
        if (::read(go[0], &c, 1) != 1) _exit(2);
        usleep(100 * 1000);
        Record seen;
        scan.get(101, seen);
        _exit(seen == filled(100, 'b') ? 0 : 1);
    }
    f.put(101, filled(100, 'b'));
    ASSERT_EQ(::write(go[1], "x", 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child read the old record";
    ::close(go[0]);
    ::close(go[1]);
}
