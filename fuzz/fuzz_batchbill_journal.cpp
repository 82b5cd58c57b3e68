// batchbill's run journal on any bytes, as a damaged work file would hold
// them: read and, when it reads, the stopped invoice finished or undone in
// a scratch folder. No fault, and a journal that reads names only records
// and customers the counters can hold.
#include <fstream>
#include <stdexcept>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "fuzz/fuzz_support.h"
#include "programs/batchbill/journal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = (qira::fuzz::scratch_folder() / "BATCHBILL.JNL").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << qira::fuzz::as_text(data, size);
    }
    try {
        const auto journal = qira::batchbill::load_journal(path);
        if (!journal) return 0;
        qira::fuzz::require(journal->record >= 1 && journal->record <= 99999, "a document record of five digits");
        qira::fuzz::require(journal->notes.size() <= size, "no more notes than the bytes hold");
        if (journal->notes.size() > 20) return 0;  // one input's work kept small
        qira::archives::Archive archive;
        qira::archives::Codes codes;
        codes.year = "24";
        codes.company = codes.archive = "001";
        archive.codes() = codes;
        archive.set_party_type(1);
        for (int slot : {qira::archives::Intfat_slot, qira::archives::Datfat_slot, qira::archives::Tipfat_slot,
                         qira::archives::Fattur_slot, qira::archives::Fatdor_slot, qira::archives::Party_slot})
            archive.O(slot);
        qira::batchbill::recover(archive, path);
        archive.close_all();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
