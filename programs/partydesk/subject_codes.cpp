#include "programs/partydesk/subject_codes.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/record.h"

namespace qira::partydesk {

std::map<long, std::string> matched_codes(archives::Archive& archive, long count, const SubjectFile& file) {
    const archives::FieldLayout& tax = archives::field_layout(archives::Party_slot, "party_tax_code");
    const archives::FieldLayout& vat = archives::field_layout(archives::Party_slot, "party_vat_no");
    const size_t length = archives::Party_length;
    // The identifiers as views into the archive read at one go.
    std::string run;
    archive.file(archives::Party_slot).get_run(1, count, run);
    std::unordered_map<std::string_view, long> first;
    first.reserve(static_cast<size_t>(count) * 2);
    for (long i = 0; i < count; ++i) {
        const std::string_view record(run.data() + static_cast<size_t>(i) * length, length);
        for (const archives::FieldLayout* f : {&tax, &vat}) {
            const std::string_view id = archives::trim_view(record.substr(f->offset, f->width));
            if (!id.empty() && id.front() != '\0') first.emplace(id, i + 1);  // a record never written has none
        }
    }
    std::map<long, std::string> codes;
    for (const Subject& s : file.subjects) {
        if (!usable(s)) continue;
        if (const auto found = first.find(s.fields[1]); found != first.end()) codes[found->second] = s.code;
    }
    return codes;
}

long store_codes(archives::Archive& archive, const std::map<long, std::string>& codes) {
    if (codes.empty()) return 0;
    const archives::FieldLayout& f = archives::field_layout(archives::PartyAdditional_slot, "registry_code");
    const size_t length = archives::PartyAdditional_length;
    // The stored codes read at one go; only the ones that differ are written.
    std::string run;
    archive.file(archives::PartyAdditional_slot).get_run(1, codes.rbegin()->first, run);
    long changed = 0;
    for (const auto& [record, code] : codes) {
        const std::string_view stored(run.data() + static_cast<size_t>(record - 1) * length + f.offset, f.width);
        if (archives::trim_view(stored) == code) continue;
        const std::string& value = code;  // a structured binding is not captured by older compilers
        archives::change_field(archive, archives::PartyAdditional_slot, record, "registry_code",
                               [&](std::string_view) { return value; });
        ++changed;
    }
    return changed;
}

}  // namespace qira::partydesk
