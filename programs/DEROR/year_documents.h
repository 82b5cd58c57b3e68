// The document files of another year code, read without touching the
// program's own: an archive of their own, opened only when every file asked
// for exists (a year without documents yet gets no empty files).
#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>

#include "archives/archive.h"

namespace qira::deror {

// The slots of year `year` with the program's other codes; none when one
// of their files is missing.
std::unique_ptr<archives::Archive> open_year_documents(const archives::Codes& codes, std::string_view year,
                                                       std::initializer_list<int> slots);

// The highest document number of such a year (INDFAT record 1).
long year_document_count(archives::Archive& documents);

}  // namespace qira::deror
