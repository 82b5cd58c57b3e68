// The party program's readers of its files: the archive mode of the menu
// hand-over record, and the lookup of a typed text over the party records
// as stored. The first 16 bytes are the typed text, the next 4 the mode
// field, the rest party records of 500 bytes.
#include <algorithm>
#include <string>

#include "archives/layouts.h"
#include "fuzz/fuzz_support.h"
#include "programs/partydesk/archive_mode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira;
    const std::string_view bytes = fuzz::as_text(data, size);
    const std::string_view typed = bytes.substr(0, std::min<size_t>(16, bytes.size()));
    const std::string_view mode = bytes.size() > 16 ? bytes.substr(16, 4) : std::string_view{};
    const std::string_view records = bytes.size() > 20 ? bytes.substr(20) : std::string_view{};

    const partydesk::ArchiveMode m = partydesk::archive_mode(mode);
    fuzz::require(m.party_type >= 1 && m.party_type <= 3, "an archive mode names one of three archives");
    fuzz::require(m.title.size() == 9 && m.word.size() == 9, "titles are nine characters");

    const long count = static_cast<long>((records.size() + archives::Party_length - 1) / archives::Party_length);
    const long found = partydesk::CCLI(typed, count, [&](long k) {
        std::string record(records.substr(static_cast<size_t>(k - 1) * archives::Party_length, archives::Party_length));
        record.resize(archives::Party_length, '\0');
        archives::Party party;
        archives::L_2(archives::Record(record), party);
        return party;
    });
    fuzz::require(found == -1 || (found >= 1 && found <= count), "the lookup gives a record of the archive or -1");
    return 0;
}
