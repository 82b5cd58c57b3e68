// The assemblies of an assembled article (PRASSE, a block of 2000 records per
// article) and the serial numbers of their components (MATAR, in blocks of
// the same size): which are still free, the text lines that name the
// components of a chosen one on a document, and whether another document
// sold it meanwhile.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "archives/archive.h"

namespace qira::documents {

inline constexpr long assembly_block = 2000;

// Record o (1 to 2000) of article a's block.
inline long assembly_record(long article, long offset) { return (article - 1) * assembly_block + offset; }

struct FreeAssembly {
    long offset = 0;   // within the article's block
    std::string row;   // the pick list's row
};

// The free assemblies of the article in record order: a first component
// and no mark of a sale. Each row: the first ten characters of each
// component's second code and the offset as "#####".
std::vector<FreeAssembly> free_assemblies(archives::Archive& archive, long article);

// The lines that name the components of assembly record r ("-" +
// description + " (Matr: " + serial + ")"), one for each component above 0.
std::vector<std::string> assembly_component_lines(archives::Archive& archive, long record);

// Whether assembly record r was sold meanwhile by a document other than the
// one of `type` and `number` (re-read under the record's lock: another
// terminal may have chosen the same assembly).
bool assembly_sold_elsewhere(archives::Archive& archive, long record, std::string_view type,
                             std::string_view number);

}  // namespace qira::documents
