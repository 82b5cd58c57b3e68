/*
 * Adds up line_qty per payment term, sales apart from purchases. The document count from INDFAT
 * bounds a pass over TIPFAT, whose type and payment code pick the total, and each matching
 * document's lines are then read from FATTUR in one block.
 */
#include "programs/setupdesk/payment_totals.h"

#include "archives/counters.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"

namespace qira::setupdesk {

namespace {

constexpr long kLines = 100;

// The slot closed whatever happens to the read.
struct Closing {
    // Declared right after its slot is opened, so every way out of the scope, an exception
    // included, closes it.
    archives::Archive& archive;
    int slot;
    ~Closing() { archive.close(slot); }
};

}  // namespace

PaymentTotals TOTPAG(archives::Archive& archive, long term_count) {
    PaymentTotals totals;
    // One place more than the terms: index 0 gathers documents without a term, and term n sits at
    // index n.
    totals.sales.assign(static_cast<size_t>(term_count + 1), 0.0);
    totals.purchases.assign(static_cast<size_t>(term_count + 1), 0.0);

    archive.O(archives::Indfat_slot);
    archives::Indfat counters;
    {
        Closing closing{archive, archives::Indfat_slot};
        archive.get(archives::Indfat_slot, 1);
        archives::L_11(archive.buffer(archives::Indfat_slot), counters);
    }
    const long documents = archives::whole(counters.doc_count);

    archive.O(archives::Tipfat_slot);
    Closing close_types{archive, archives::Tipfat_slot};
    archive.O(archives::Fattur_slot);
    Closing close_lines{archive, archives::Fattur_slot};
    archives::DataFile& lines = archive.file(archives::Fattur_slot);
    const archives::FieldLayout& qty = archives::field_layout(archives::Fattur_slot, "line_qty");
    const size_t length = lines.record_length();
    std::string run;
    archives::Tipfat type;
    for (long d = 1; d <= documents; ++d) {
        archive.get(archives::Tipfat_slot, d);
        archives::L_9(archive.buffer(archives::Tipfat_slot), type);
        const bool sale = type.doc_type == "FT";
        const bool purchase = type.doc_type == "AU" || type.doc_type == "FR";
        if (!sale && !purchase) continue;
        const double term = archives::read_number(type.doc_payment_code);
        // A code beyond the last term is skipped, as it would index past the vectors; a code read
        // as 0 passes and counts at index 0.
        if (term < 0 || term > static_cast<double>(term_count)) continue;
        // Fetches the document's 100 line records at once into run, whose storage is reused. Line
        // k's quantity starts at k * length + qty.offset, so the third line (k = 2) begins two
        // record lengths in.
        lines.get_run(archives::document_line_record(d, 1), kLines, run);
        double sum = 0;
        for (long k = 0; k < kLines; ++k)
            sum += archives::read_number(std::string_view(run).substr(static_cast<size_t>(k) * length + qty.offset,
                                                                      qty.width));
        (sale ? totals.sales : totals.purchases)[static_cast<size_t>(term)] += sum;
    }
    return totals;
}

}  // namespace qira::setupdesk
