// The operation-code rules read once for an export run: for each code, the
// union of the fields its table records require or admit.
#pragma once

#include <bitset>
#include <map>
#include <string>
#include <string_view>

#include "archives/archive.h"

namespace qira::oilregister {

using AdmittedFields = std::bitset<50>;

class CodeRules {
public:
    // Every record of CODOPE.DAT, up to its count and its last record.
    static CodeRules read(archives::Archive& archive);
    // The fields the trimmed code admits; null when the table has no record of it.
    const AdmittedFields* find(std::string_view code) const;

private:
    std::map<std::string, AdmittedFields, std::less<>> rules_;
};

}  // namespace qira::oilregister
