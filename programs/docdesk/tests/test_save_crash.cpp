// A save cut short leaves the document whole or absent: killed at each of
// its writes in turn, the next start takes back what it wrote; a write that
// fails takes it back at once and never reaches the print dialog.
#include <gtest/gtest.h>

#include <set>

#include "archives/undo_journal.h"
#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"
#include "testsupport/kill_at_write.h"

namespace qira::documents {
namespace {

using namespace desk_testing;

// An invoice of two lines paid in three instalments: counters, header,
// lines, party, articles and schedule all written.
std::vector<Event> invoice() {
    return to_the_party() + typed("1") + enters(3) + enters(1) + typed("2") + enters(3) + typed("0") + enters(1) +
           typed("10") + typed("12") + enters(9) + typed("12.5") + typed("13") + enters(9) + keys({Key::F9});
}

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
        company_for_saves(folder);
        before = contents(folder);
        HeaderRun run(invoice());
        saved = contents(folder);
    }
    std::set<std::string> footprint = testsupport::differing_files(before, saved);
    for (const char* name : {"INDFAT25.001", "INTFAT25.001", "FATTUR25.001", "CLIENT25.001", "ARTICO25.001"})
        ASSERT_TRUE(footprint.count(name)) << name;

    long whole = 0, absent = 0;
    for (long n = 1;; ++n) {
        DocdeskFolder folder("save-crash");
        company_for_saves(folder);
        const bool killed = testsupport::killed_at_write(n, [] { HeaderRun run(invoice()); });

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
                                                  for (const std::string& f : testsupport::differing_files(now, before))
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
    company_for_saves(folder);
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
