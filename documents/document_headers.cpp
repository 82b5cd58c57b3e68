#include "documents/document_headers.h"

#include <algorithm>
#include <memory>

#include "archives/document_lines.h"
#include "documents/document_totals.h"
#include "documents/line_table.h"

namespace qira::documents {

namespace {

// A line record never written (NUL bytes) or blanked; the whole-record
// compares come first, as most empty slots are one or the other.
bool is_empty_slot(std::string_view bytes) {
    static const std::string nuls(archives::Fattur_length, '\0'), blanks(archives::Fattur_length, ' ');
    if (bytes.empty() || (bytes[0] != '\0' && bytes[0] != ' ')) return false;
    if (bytes == std::string_view(nuls).substr(0, bytes.size()) || bytes == std::string_view(blanks).substr(0, bytes.size()))
        return true;
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0' || c == ' '; });
}

}  // namespace

void read_headers(archives::Archive& archive, long n, archives::Intfat& intfat, archives::Tipfat& tipfat,
                  archives::Datfat& datfat) {
    archive.get(archives::Intfat_slot, n);
    archives::L_12(archive.buffer(archives::Intfat_slot), intfat);
    archive.get(archives::Tipfat_slot, n);
    archives::L_9(archive.buffer(archives::Tipfat_slot), tipfat);
    archive.get(archives::Datfat_slot, n);
    archives::L_14(archive.buffer(archives::Datfat_slot), datfat);
}

DocumentTotals stored_totals(archives::Archive& archive, long n, const archives::Intfat& intfat,
                             const archives::Tipfat& tipfat, const archives::Datfat& datfat, StoredLines* given) {
    // One table kept clean between calls (a table of 100 slots costs more
    // to build than most documents' lines to read): the slots used are
    // cleared again before returning. On the heap, made at the first call:
    // as a thread's own storage it would be cleared at every program start.
    struct Scratch {
        LineTable table;
        LineSlot blank;
    };
    thread_local std::unique_ptr<Scratch> made;
    if (!made) {
        made = std::make_unique<Scratch>();
        clear_line_table(made->table);
        made->blank = made->table[0];
    }
    LineTable& scratch = made->table;
    const LineSlot& blank = made->blank;
    LineTable& lines = given ? given->slots : scratch;
    if (given) std::fill(lines.begin(), lines.begin() + given->last, blank);
    // The 100 line records in one read: the scans over every document
    // (the balance check, the document list) read them all.
    const size_t length = archives::Fattur_length;
    std::string run;
    archive.file(archives::Fattur_slot).get_run(archives::document_line_record(n, 1), archives::lines_per_document, run);
    int last = 0;  // the last slot that holds anything: those after it add nothing
    for (int k = 1; k <= archives::lines_per_document; ++k) {
        const std::string_view bytes = std::string_view(run).substr(static_cast<size_t>(k - 1) * length, length);
        // A slot never written (NUL bytes) or blanked adds nothing: left
        // as the cleared slot it reads as, without converting it.
        if (is_empty_slot(bytes)) continue;
        last = k;
        LineSlot& slot = lines[static_cast<size_t>(k - 1)];
        archives::L_18(archives::Record(std::string(bytes)), slot.fattur);
        archive.get(archives::Fatdor_slot, archives::document_line_record(n, k));
        archives::L_19(archive.buffer(archives::Fatdor_slot), slot.fatdor);
    }
    TotalsHeader header;
    header.doc_type = tipfat.doc_type;
    header.doc_variant = intfat.doc_variant;
    header.withholding_rate = intfat.withholding_rate.value;
    header.withholding_base = intfat.withholding_base.value;
    header.rounding = datfat.doc_rounding.value;
    const DocumentTotals totals = compute_totals(header, lines, last);
    if (given) given->last = last;
    else std::fill(lines.begin(), lines.begin() + last, blank);
    return totals;
}

double stored_to_pay(archives::Archive& archive, long n, const archives::Intfat& intfat,
                    const archives::Tipfat& tipfat, const archives::Datfat& datfat) {
    return stored_totals(archive, n, intfat, tipfat, datfat).to_pay;
}

}  // namespace qira::documents
