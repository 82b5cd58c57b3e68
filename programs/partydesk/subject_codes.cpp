#include "programs/partydesk/subject_codes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/record.h"

namespace qira::partydesk {

namespace {

// A fiscal identifier's hash: its bytes eight at a time, mixed.
uint64_t id_hash(std::string_view id) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ id.size();
    for (size_t at = 0; at < id.size(); at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, id.data() + at, std::min<size_t>(8, id.size() - at));
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    return h;
}

// The subjects' fiscal identifiers in a flat table of hashes, each with
// the last subject that has it (the one whose code wins) and the first
// party that claimed it.
class SubjectIndex {
public:
    explicit SubjectIndex(const SubjectFile& file) : file_(file) {
        size_t size = 16;
        while (size < 2 * file.subjects.size()) size *= 2;
        slots_.resize(size);
        for (size_t i = 0; i < file.subjects.size(); ++i) {
            const Subject& s = file.subjects[i];
            if (!usable(s)) continue;
            const uint64_t hash = id_hash(s.fields[1]);
            Slot& slot = slots_[slot_of(s.fields[1], hash)];
            slot.hash = hash;
            slot.subject = static_cast<long>(i);
        }
    }
    // The subject whose code the party of record `record` gets for `id`, or
    // -1: none has it, or an earlier party claimed it.
    long claim(std::string_view id, long record) {
        Slot& slot = slots_[slot_of(id, id_hash(id))];
        if (slot.subject < 0 || (slot.party != 0 && slot.party != record)) return -1;
        slot.party = record;
        return slot.subject;
    }

private:
    struct Slot {
        uint64_t hash = 0;
        long subject = -1;  // -1: an empty slot
        long party = 0;     // 0: not claimed yet
    };
    size_t slot_of(std::string_view id, uint64_t hash) const {
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.subject < 0 ||
                (s.hash == hash && file_.subjects[static_cast<size_t>(s.subject)].fields[1] == id))
                return i;
        }
    }
    const SubjectFile& file_;
    std::vector<Slot> slots_;
};

}  // namespace

MatchedCodes matched_codes(archives::Archive& archive, long count, const SubjectFile& file) {
    const archives::FieldLayout& tax = archives::field_layout(archives::Party_slot, "party_tax_code");
    const archives::FieldLayout& vat = archives::field_layout(archives::Party_slot, "party_vat_no");
    const size_t length = archives::Party_length;
    MatchedCodes codes;
    // The parties in record order, seen in place, each identifier looked up
    // among the subjects': the first party with an identifier claims it,
    // and a party found by two takes the code of the later subject.
    std::string spare;
    archive.file(archives::Party_slot).scan_run(
        1, count, spare,
        [&](std::string_view run) {
            SubjectIndex subjects(file);
            constexpr long ahead = 8;  // records whose identifiers are asked of the memory early
            for (long i = 0; i < count; ++i) {
                if (i + ahead < count) {
                    const char* later = run.data() + static_cast<size_t>(i + ahead) * length;
                    __builtin_prefetch(later + tax.offset);
                    __builtin_prefetch(later + vat.offset + vat.width - 1);
                }
                const std::string_view record = run.substr(static_cast<size_t>(i) * length, length);
                long best = -1;
                for (const archives::FieldLayout* f : {&tax, &vat}) {
                    const std::string_view id = archives::trim_view(record.substr(f->offset, f->width));
                    if (!id.empty() && id.front() != '\0')  // a record never written has none
                        best = std::max(best, subjects.claim(id, i + 1));
                }
                if (best >= 0) codes.emplace_back(i + 1, file.subjects[static_cast<size_t>(best)].code);
            }
        },
        [&] { codes.clear(); });
    return codes;
}

long store_codes(archives::Archive& archive, const MatchedCodes& codes) {
    if (codes.empty()) return 0;
    const archives::FieldLayout& f = archives::field_layout(archives::PartyAdditional_slot, "registry_code");
    const size_t length = archives::PartyAdditional_length;
    const long first = codes.front().first, last = codes.back().first;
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
