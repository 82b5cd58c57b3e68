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
    const long first = codes.begin()->first, last = codes.rbegin()->first;
    long changed = 0;
    // One lock over the records from the first matched to the last: each
    // code is compared with what the record holds under it, and only the
    // ones that differ are written, each field alone.
    archive.file(archives::PartyAdditional_slot).edit_run(first, last - first + 1, [&](archives::DataFile::RunEdit& edit) {
        for (const auto& [record, code] : codes) {
            const size_t at = static_cast<size_t>(record - first) * length + f.offset;
            if (archives::trim_view(edit.records().substr(at, f.width)) == code) continue;
            if (edit.write(at, archives::fit(code, f.width))) ++changed;
        }
    });
    return changed;
}

}  // namespace qira::partydesk
