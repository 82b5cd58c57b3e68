// What the targets over record files share: a record cut from the input,
// and the input laid out as a company's files in the scratch folder.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "archives/catalogue.h"
#include "archives/record.h"
#include "fuzz/fuzz_support.h"

namespace qira::fuzz {

// A record of `length` bytes holding the input from `from` on; what the
// input does not reach stays blank, as in a new record.
inline archives::Record record_from(std::string_view input, size_t length, size_t from = 0) {
    archives::Record record(length);
    if (from < input.size())
        std::copy_n(input.begin() + static_cast<long>(from), std::min(input.size() - from, length),
                    record.bytes().begin());
    return record;
}

// The codes of the company whose files the targets write: year 25,
// company and archive 001.
inline archives::Codes scratch_company() {
    archives::Codes codes;
    codes.year = "25";
    codes.company = codes.archive = "001";
    return codes;
}

// The input cut at "||" into one piece for each of `slots`, each written
// as that slot's file of the scratch company; the pieces, in that order.
inline std::vector<std::string_view> write_files(std::string_view input, std::span<const int> slots) {
    const std::vector<std::string_view> files = pieces(input, slots.size());
    for (size_t k = 0; k < slots.size(); ++k)
        write_bytes(scratch_folder() / archives::file_name(slots[k], scratch_company()), files[k]);
    return files;
}

}  // namespace qira::fuzz
