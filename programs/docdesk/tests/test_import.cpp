// F7 on the type of a new document: a document of an earlier year brought
// into the entry screen with a blank number and date; a year without files
// beeps and creates none; the earlier year's files are only read.
#include <gtest/gtest.h>

#include <filesystem>

#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"

namespace qira::documents {
namespace {

namespace fs = std::filesystem;
using namespace desk_testing;

TEST(Import, ADocumentOfLastYearComesWithoutNumberAndDate) {
    DocdeskFolder folder("import");
    company_with_documents(folder, 1);
    // 2024: document 1, an FT of two lines.
    folder.archive().codes().year = "24";
    folder.write_counters(counters(1));
    folder.write_document(1, "FT", 77, "101024", 1,
                          {{3, 10, "22", 0, 0, "Olio del 2024"}, {1, 5, "10", 0, 0, "Olive del 2024"}});
    folder.close();
    folder.archive().codes().year = "25";
    const auto before = testsupport::folder_files(folder.work());

    long asked_count = 0;
    // A new document (Enter at the prompt), F7; 23 has no files and beeps,
    // 24 is taken; the search stands in by choosing document 1.
    HeaderRun run(enters(1) + keys({Key::F7}) + typed("23") + typed("24") + keys({Key::Esc, Key::Esc}),
                  [&](QuietDesk& desk) {
                      desk.import_search = [&](long count) {
                          asked_count = count;
                          return 1L;
                      };
                  });
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Anno 2025", 10));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Anno Precedente: 24", 12));
    EXPECT_EQ(run.beeps(), 1u);
    EXPECT_EQ(asked_count, 1);
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Olio del 2024"));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Olive del 2024"));
    EXPECT_FALSE(testsupport::ever_shown(*run.backend, "10/10/24", 4));  // the date is blank
    // Nothing written, no file of 2023 made, the 2024 files as they were.
    // (the start of the program creates the files it keeps open that a
    // fresh folder lacks; those are not the import's)
    const auto after = testsupport::folder_files(folder.work());
    for (const auto& [name, bytes] : after) {
        EXPECT_EQ(name.find("23."), std::string::npos) << name;
        if (before.count(name)) {
            EXPECT_TRUE(before.at(name) == bytes) << name;
        }
    }
}

}  // namespace
}  // namespace qira::documents
