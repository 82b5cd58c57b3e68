// duedesk's new instalments and the document program's schedules saved at
// once from two processes on the same folder: every instalment takes its
// own record, none is overwritten, and the count ends equal to them all.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

#include "archives/numtext.h"
#include "documents/payment_schedule.h"
#include "documents/record_fields.h"
#include "testsupport/records.h"

namespace qira::duedesk {
namespace {

// Each process saves 40 times, but a document has two instalments: 40 records from the child and
// 80 from the parent, 120 in all.
constexpr int kEach = 40;

void open_schedule(archives::Archive& archive) {
    archive.set_stem(archives::Scaatt_slot, "SCAATT");
    archive.O(archives::Scaatt_slot);
}

TEST(DueConcurrent, NewInstalmentsAndDocumentSchedulesTakeDistinctRecords) {
    testsupport::RecordFolder folder("duedesk-concurrent", "25");
    open_schedule(folder.archive());
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The duedesk side: a new instalment's number under the counter's
        // lock at its save, then its record.
        archives::Archive own;
        // The child works on an archive of its own, because files inherited through fork share
        // their position with the parent's. The copied codes make both processes name the same
        // files.
        own.codes() = folder.archive().codes();
        open_schedule(own);
        int status = 0;
        // A failure in the child reaches the test only as its exit status, so exceptions are
        // turned into 1 here.
        try {
            for (int k = 0; k < kEach; ++k) {
                const long record = documents::reserve_instalments(own, false, 1);
                own.buffer(archives::Scaatt_slot) = archives::Record(std::string(archives::Scaatt_length, ' '));
                documents::set_field(own.buffer(archives::Scaatt_slot), archives::Scaatt_slot, "inst_doc_ref",
                                     "DUEDESK " + std::to_string(k));
                own.put(archives::Scaatt_slot, record);
            }
        } catch (...) {
            status = 1;
        }
        own.close_all();
        // Leaves without the destructors and exit handlers copied from the parent, and keeps the
        // child out of the checks below.
        _exit(status);
    }
    documents::PaymentTerm term;
    term.description = "RB 30/60";
    term.basis = 'F';
    term.instalments = 2;
    term.days = {30, 60};
    for (int k = 0; k < kEach; ++k)
        documents::r58000(folder.archive(), {"FT", std::to_string(100 + k), "150325", 1}, term,
                          documents::schedule_instalments(term, "150325", 100));
    int status = -1;
    // The file is complete only once the child has ended, so the wait comes before any reading.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const std::string bytes = testsupport::read_file(folder.work() / "SCAATT25.001");
    // Two saves sharing a number would leave fewer than 120 records.
    ASSERT_EQ(bytes.size(), 3u * kEach * archives::Scaatt_length);
    // The position is added to each reference, so the sets count records even where references are
    // equal.
    std::set<std::string> duedesk, documents;
    for (size_t r = 0; r < 3u * kEach; ++r) {
        const std::string ref = archives::trim(bytes.substr(r * archives::Scaatt_length + 18, 20));
        ASSERT_FALSE(ref.empty()) << "record " << r + 1 << " left blank";
        (ref.rfind("DUEDESK", 0) == 0 ? duedesk : documents).insert(ref + "/" + std::to_string(r));
    }
    EXPECT_EQ(duedesk.size(), static_cast<size_t>(kEach));
    EXPECT_EQ(documents.size(), 2u * kEach);
    // Record 1 counts the receivables, the side both processes wrote to.
    folder.archive().O(archives::Indsca_slot);
    folder.archive().get(archives::Indsca_slot, 1);
    EXPECT_EQ(archives::whole(folder.archive().buffer(archives::Indsca_slot).text(0, 5)), 3 * kEach);
}

}  // namespace
}  // namespace qira::duedesk
