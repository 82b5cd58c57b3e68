/*
 * Opens the document files of another year through a separate archive, whose year code is
 * replaced, and reads the highest document number from it.
 */
#include "programs/DEROR/year_documents.h"

#include <filesystem>

#include "archives/layouts.h"
#include "stock/counters.h"

namespace qira::deror {

std::unique_ptr<archives::Archive> open_year_documents(const archives::Codes& codes, std::string_view year,
                                                       std::initializer_list<int> slots) {
    auto documents = std::make_unique<archives::Archive>(codes);
    documents->codes().year = std::string(year);
    // Every file is tested before the first is opened, so a missing one leaves none open.
    for (int slot : slots)
        if (!std::filesystem::exists(archives::file_name(slot, documents->codes()))) return nullptr;
    for (int slot : slots) documents->O(slot);
    return documents;
}

long year_document_count(archives::Archive& documents) {
    // The INDFAT slot must be among those opened; the number is the record's first five
    // characters.
    documents.get(archives::Indfat_slot, 1);
    return stock::whole(documents.buffer(archives::Indfat_slot).text(0, 5));
}

}  // namespace qira::deror
