// A save cut short leaves the document whole or absent: killed at each of
// its writes in turn, the next start takes back what it wrote; a write that
// fails takes it back at once and never reaches the print dialog.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>

#include "archives/undo_journal.h"
#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"

namespace qira::documents {
namespace {

using namespace desk_testing;

void company(DocdeskFolder& folder) {
    company_with_documents(folder, 1);
    folder.write_article(12, {"Olio extravergine 1 l", 10, 22, 6, 100});
    folder.write_article(13, {"Olive verdi", 4, 10, 0, 100});
    archives::Pagame three;
    three.pay_description = "Bonifico 30/60/90";
    three.pay_basis = "F";
    three.pay_instalments = num(3);
    for (int i = 0; i < 3; ++i) three.pay_days[static_cast<size_t>(i)] = num(static_cast<float>(30 * (i + 1)));
    folder.put(13, 2, three, archives::W_13);
    folder.close();
}

// An invoice of two lines paid in three instalments: counters, header,
// lines, party, articles and schedule all written.
std::vector<Event> invoice() {
    return to_the_party() + typed("1") + enters(3) + enters(1) + typed("2") + enters(3) + typed("0") + enters(1) +
           typed("10") + typed("12") + enters(9) + typed("12.5") + typed("13") + enters(9) + keys({Key::F9});
}

// The process stops dead at its n-th data-file write, before making it.
class KillAtWrite : public archives::WriteObserver {
public:
    explicit KillAtWrite(long n) : left_(n) {}
    void before_write(const archives::DataFile&, off_t, std::string_view, std::string_view) override {
        if (--left_ == 0) ::kill(::getpid(), SIGKILL);
    }

private:
    long left_;
};

// Every write to ARTICO fails, as on a read-only file or a full disk.
class ArticlesRefused : public archives::WriteObserver {
public:
    void before_write(const archives::DataFile& file, off_t, std::string_view, std::string_view) override {
        if (file.path().filename().string().starts_with("ARTICO"))
            throw archives::DataFileError("Scrittura non riuscita su ARTICO25.001: file di sola lettura",
                                          file.path(), EROFS, false);
    }
};

// The folder's files with the NUL bytes and blanks at their ends left out:
// a record taken back past the old end reads as it did before it was
// written, and so does the blank record a start writes where none was.
std::map<std::string, std::string> contents(const DocdeskFolder& folder) {
    std::map<std::string, std::string> files = testsupport::folder_files(folder.work());
    for (auto& [name, bytes] : files) bytes.erase(bytes.find_last_not_of(std::string_view(" \0", 2)) + 1);
    return files;
}

// The files that `a` and `b` hold differently.
std::set<std::string> differing(const std::map<std::string, std::string>& a,
                                const std::map<std::string, std::string>& b) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes) names.insert(name);
    for (const auto& [name, bytes] : b)
        if (!a.count(name)) names.insert(name);
    return names;
}

bool same_files(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b,
                const std::set<std::string>& names) {
    for (const std::string& name : names) {
        const auto x = a.find(name), y = b.find(name);
        const std::string none;
        if ((x == a.end() ? none : x->second) != (y == b.end() ? none : y->second)) return false;
    }
    return true;
}

TEST(SaveCrash, KilledAtEachWriteTheNextStartShowsTheDocumentWholeOrAbsent) {
    // What the save changes, from a run that ends.
    std::map<std::string, std::string> before, saved;
    {
        DocdeskFolder folder("save-crash-reference");
        company(folder);
        before = contents(folder);
        HeaderRun run(invoice());
        saved = contents(folder);
    }
    std::set<std::string> footprint = differing(before, saved);
    for (const char* name : {"INDFAT25.001", "INTFAT25.001", "FATTUR25.001", "CLIENT25.001", "ARTICO25.001"})
        ASSERT_TRUE(footprint.count(name)) << name;

    long whole = 0, absent = 0;
    for (long n = 1;; ++n) {
        DocdeskFolder folder("save-crash");
        company(folder);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            KillAtWrite killer(n);
            archives::set_write_observer(&killer);
            HeaderRun run(invoice());
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "write " << n;

        // The next start, before anything else, sets the folder right and
        // says so.
        const std::filesystem::path journal = folder.work() / "DOCDESK7.JNL";
        const bool cut_short = std::filesystem::exists(journal);
        HeaderRun next(enters(1));
        if (cut_short) {
            EXPECT_TRUE(testsupport::ever_shown(*next.backend, "Un salvataggio interrotto")) << "write " << n;
        }
        EXPECT_FALSE(std::filesystem::exists(journal)) << "write " << n;
        const std::map<std::string, std::string> now = contents(folder);
        const bool is_whole = same_files(now, saved, footprint);
        const bool is_absent = same_files(now, before, footprint);
        EXPECT_TRUE(is_whole || is_absent) << "killed before write " << n << ": "
                                           << [&] {
                                                  std::string names;
                                                  for (const std::string& f : differing(now, before))
                                                      if (footprint.count(f)) names += f + " ";
                                                  return names;
                                              }();
        whole += is_whole;
        absent += is_absent && !is_whole;
        if (!killed) break;
        ASSERT_LT(n, 2000) << "the save never ended";
    }
    EXPECT_GE(absent, 10);  // the kills inside the save were taken back
    EXPECT_GT(whole, 0);    // and the run that ended kept its document
}

TEST(SaveCrash, FailedWriteIsSaidTakenBackAndNeverReachesThePrintDialog) {
    DocdeskFolder folder("save-refused");
    company(folder);
    const auto before = contents(folder);
    ArticlesRefused refuse;
    archives::WriteObserver* previous = archives::set_write_observer(&refuse);
    HeaderRun run(invoice());
    archives::set_write_observer(previous);
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Documento non salvato"));
    EXPECT_FALSE(testsupport::ever_shown(*run.backend, "[S/N/P/E/A/X/V/M/F]: "));
    const auto after = contents(folder);
    for (const char* name : {"INDFAT25.001", "INTFAT25.001", "FATTUR25.001", "CLIENT25.001", "ARTICO25.001"})
        EXPECT_TRUE(same_files(after, before, {name})) << name;
    EXPECT_FALSE(std::filesystem::exists(folder.work() / "DOCDESK7.JNL"));
}

}  // namespace
}  // namespace qira::documents
