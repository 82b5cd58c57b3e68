/*
 * Builds, in one pass over the code table, a map from trimmed operation code to the fields it
 * admits, which find then looks up without touching the archive.
 */
#include "oilregister/code_rules.h"

#include <algorithm>

#include "archives/record.h"
#include "oilregister/operation_codes.h"

namespace qira::oilregister {

CodeRules CodeRules::read(archives::Archive& archive) {
    CodeRules rules;
    const long count = std::min(code_count(archive), archive.file(kCodeSlot).count());
    for (long k = 1; k <= count; ++k) {
        const archives::Codope rule = read_code(archive, k);
        const std::string code = archives::trim(rule.operation_code);
        // Blank records are skipped; records repeating a code add to the same set.
        if (code.empty()) continue;
        AdmittedFields& admitted = rules.rules_[code];
        // Entry number 0 means no field. Numbers must stay below 50, or bitset's set throws.
        for (const auto* list : {&rule.mandatory_fields, &rule.optional_fields})
            for (const archives::Num& entry : *list)
                if (const long n = field_entry_number(entry.text)) admitted.set(static_cast<size_t>(n));
    }
    return rules;
}

const AdmittedFields* CodeRules::find(std::string_view code) const {
    const auto it = rules_.find(archives::trim(code));
    return it == rules_.end() ? nullptr : &it->second;
}

}  // namespace qira::oilregister
