// duedesk's save journal on any bytes, as a damaged work file would hold
// them: read and, when it reads, the stopped save finished in a scratch
// folder. No fault, and a journal that reads names only records and totals
// the counters and layouts hold.
#include <fstream>
#include <stdexcept>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "fuzz/fuzz_support.h"
#include "programs/duedesk/journal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = (qira::fuzz::scratch_folder() / "DUEDESK.JRN").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << qira::fuzz::as_text(data, size);
    }
    try {
        auto journal = qira::duedesk::load_journal(path);
        if (!journal) return 0;
        qira::fuzz::require(journal->record >= 1 && journal->record <= 99999, "an instalment record of five digits");
        qira::fuzz::require(journal->bytes.size() == qira::archives::Scaatt_length, "a whole instalment record");
        if (journal->changes.size() > 8) return 0;  // one input's work kept small
        qira::archives::Archive archive;
        qira::archives::Codes codes;
        codes.year = "24";
        codes.company = codes.archive = "001";
        archive.codes() = codes;
        archive.set_party_type(journal->side);
        archive.set_stem(qira::archives::Scaatt_slot, journal->side == 1 ? "SCAATT" : "SCAPAS");
        for (int slot : {qira::archives::Scaatt_slot, qira::archives::Party_slot, qira::archives::Casban_slot})
            archive.O(slot);
        qira::duedesk::run_journal(archive, *journal, path);
        archive.close_all();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
