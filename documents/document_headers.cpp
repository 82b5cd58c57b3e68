#include "documents/document_headers.h"

#include "archives/document_lines.h"
#include "documents/document_totals.h"
#include "documents/line_table.h"

namespace qira::documents {

void read_headers(archives::Archive& archive, long n, archives::Intfat& intfat, archives::Tipfat& tipfat,
                  archives::Datfat& datfat) {
    archive.get(archives::Intfat_slot, n);
    archives::L_12(archive.buffer(archives::Intfat_slot), intfat);
    archive.get(archives::Tipfat_slot, n);
    archives::L_9(archive.buffer(archives::Tipfat_slot), tipfat);
    archive.get(archives::Datfat_slot, n);
    archives::L_14(archive.buffer(archives::Datfat_slot), datfat);
}

float stored_to_pay(archives::Archive& archive, long n, const archives::Intfat& intfat,
                    const archives::Tipfat& tipfat, const archives::Datfat& datfat) {
    LineTable lines;
    clear_line_table(lines);
    for (int k = 1; k <= archives::lines_per_document; ++k) {
        const long record = archives::document_line_record(n, k);
        archive.get(archives::Fattur_slot, record);
        const archives::Record& line = archive.buffer(archives::Fattur_slot);
        // A slot never written (NUL bytes) or blanked adds nothing: left
        // as the cleared slot it reads as, without converting it.
        const std::string_view bytes = line.text(0, line.size());
        if (bytes.find_first_not_of(std::string_view("\0 ", 2)) == std::string_view::npos) continue;
        archives::L_18(line, lines[static_cast<size_t>(k - 1)].fattur);
        archive.get(archives::Fatdor_slot, record);
        archives::L_19(archive.buffer(archives::Fatdor_slot), lines[static_cast<size_t>(k - 1)].fatdor);
    }
    TotalsHeader header;
    header.doc_type = tipfat.doc_type;
    header.doc_variant = intfat.doc_variant;
    header.withholding_rate = intfat.withholding_rate.value;
    header.withholding_base = intfat.withholding_base.value;
    header.rounding = datfat.doc_rounding.value;
    return compute_totals(header, lines, archives::lines_per_document).to_pay;
}

}  // namespace qira::documents
